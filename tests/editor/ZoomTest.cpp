// The zoom view: opened from a rack panel and from the bay with a live copy at the device's
// aspect, closed by a plain Escape or a press beside the faceplate (and its close handler may
// destroy the overlay it belongs to), replaced by a new request, kept at the window's size.

#include "ContentFixture.h"
#include "harness/Harness.h"
#include "panels/console/SslGCompModulePanel.h"
#include "panels/console/SslKnob.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveLockedZone.h"

#include <gtest/gtest.h>

namespace
{

using Rect = juce::Rectangle<int>;
using kol::test::ContentWindow;

TEST (RackZoom, OpensFromARackPanelAndFromTheBayAtTheDevicesAspect)
{
    ContentWindow window;
    auto& e = *window.editor;
    kol::test::Mouse mouse (e);

    // The default chain's Pultec EQP-1A stands in the rack.
    auto* eq = window.content().eqPanel;
    ASSERT_TRUE (eq->isVisible());
    auto* rackFaceplate = eq->faceplate.get();
    mouse.click (window.centreOf (*eq));
    ASSERT_NE (e.zoomOverlay, nullptr);
    EXPECT_EQ (e.zoomOverlay->getParentComponent(), &e);
    EXPECT_EQ (e.zoomOverlay->getBounds(), e.getLocalBounds());
    EXPECT_EQ (e.zoomOverlay->content->getBounds(), Rect (40, 426, 1170, 323));
    EXPECT_EQ (e.zoomOverlay->presetMenu.deviceName, "Pultec EQP-1A");
    EXPECT_EQ (e.zoomOverlay->presetMenu.parts, (kol::ui::PresetParts { { "eq.pultec", "Pultec EQP-1A" } }));
    EXPECT_EQ (eq->faceplate.get(), rackFaceplate) << "the rack's own faceplate stays in place";
    for (auto* child : e.getChildren())
    {
        // The tooltip window and the framework's corner resizer stay on top of everything.
        if (child != e.zoomOverlay.get() && !child->isAlwaysOnTop())
        {
            EXPECT_LT (e.getIndexOfChildComponent (child), e.getIndexOfChildComponent (e.zoomOverlay.get()));
        }
    }

    mouse.click ({ 10.0f, 10.0f });
    ASSERT_EQ (e.zoomOverlay, nullptr);

    // The bay's Neve 1073: a tall device, limited by the height.
    auto& neve = *window.bay().modules[0];
    mouse.click (window.centreOf (neve));
    ASSERT_NE (e.zoomOverlay, nullptr);
    EXPECT_EQ (e.zoomOverlay->content->getBounds(), Rect (505, 40, 240, 1096));
    EXPECT_EQ (e.zoomOverlay->presetMenu.deviceName, "Neve 1073");
    EXPECT_EQ (e.zoomOverlay->presetMenu.parts, (kol::ui::PresetParts { { "preamp.neve1073", "Preamp" } }));
    EXPECT_NE (e.zoomOverlay->content.get(), &neve);

    // The window keeps the view at its size and fits the faceplate again.
    e.setSize (1400, 1000);
    EXPECT_EQ (e.zoomOverlay->getBounds(), Rect (0, 0, 1400, 1000));
    EXPECT_EQ (e.zoomOverlay->content->getBounds(), ZoomOverlay::contentBounds (1400, 1000, 1.15f / 5.25f));
}

TEST (RackZoom, ClosesOnAPlainEscapeAndOnAnyPressBesideTheFaceplate)
{
    ContentWindow window;
    auto& e = *window.editor;
    kol::test::Mouse mouse (e);
    const auto open = [&]
    {
        window.bay().glasses[2]->onClick();
        return e.zoomOverlay.get();
    };

    auto* overlay = open();
    ASSERT_NE (overlay, nullptr);
    const auto content = overlay->content->getBounds();
    EXPECT_FALSE (
        overlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (
        overlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE (overlay->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (e.zoomOverlay.get(), overlay);
    EXPECT_TRUE (overlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (e.zoomOverlay, nullptr);
    EXPECT_EQ (e.getIndexOfChildComponent (overlay), -1);

    // A press on the faceplate is the faceplate's own.
    open();
    mouse.click (content.getCentre().toFloat());
    EXPECT_NE (e.zoomOverlay, nullptr);

    for (const auto buttons : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier,
             juce::ModifierKeys::middleButtonModifier })
    {
        open();
        ASSERT_NE (e.zoomOverlay, nullptr);
        mouse.click ({ float (content.getX() - 5), float (content.getCentreY()) }, buttons);
        EXPECT_EQ (e.zoomOverlay, nullptr) << int (buttons);
    }
}

TEST (RackZoom, TheCloseHandlerMayDestroyTheOverlayThatHoldsIt)
{
    // The window's handler removes and deletes the overlay from inside the overlay's own key and
    // mouse handling; the handler's own state must still be there while it runs.
    juce::Component window;
    window.setSize (400, 300);
    auto overlay = std::make_unique<ZoomOverlay> (std::make_unique<juce::Component>(), 2.0f);
    window.addAndMakeVisible (*overlay);
    overlay->setBounds (window.getLocalBounds());

    int closes = 0;
    const auto closer = [&overlay, &closes, after = juce::String ("closed")]
    {
        overlay.reset();
        closes += after.length();
    };
    overlay->onClose = closer;
    EXPECT_TRUE (overlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (overlay, nullptr);
    EXPECT_EQ (closes, 6);

    overlay = std::make_unique<ZoomOverlay> (std::make_unique<juce::Component>(), 2.0f);
    window.addAndMakeVisible (*overlay);
    overlay->setBounds (window.getLocalBounds());
    overlay->onClose = closer;
    {
        kol::test::Mouse mouse (window);
        mouse.click ({ 5.0f, 5.0f });
    }
    EXPECT_EQ (overlay, nullptr);
    EXPECT_EQ (closes, 12);
}

TEST (RackZoom, ANewRequestReplacesTheOpenViewAndNoHandlerMeansNoView)
{
    ContentWindow window;
    auto& e = *window.editor;
    window.bay().glasses[0]->onClick();
    juce::Component::SafePointer<juce::Component> first (e.zoomOverlay.get());
    window.content().eqPanel->glass->onClick();
    EXPECT_EQ (first, nullptr);
    ASSERT_NE (e.zoomOverlay, nullptr);
    EXPECT_EQ (e.zoomOverlay->presetMenu.deviceName, "Pultec EQP-1A");
    int overlays = 0;
    for (auto* child : e.getChildren())
        overlays += dynamic_cast<ZoomOverlay*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (overlays, 1);
    e.zoomOverlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));

    // Without the window's handler a request builds nothing that stays.
    window.content().onZoom = nullptr;
    window.content().eqPanel->glass->onClick();
    window.bay().glasses[2]->onClick();
    EXPECT_EQ (e.zoomOverlay, nullptr);

    // A panel without a zoom request handler ignores its glass.
    auto* eq = window.content().eqPanel;
    eq->onZoomRequested = nullptr;
    eq->glass->onClick();
    EXPECT_EQ (e.zoomOverlay, nullptr);
}

TEST (RackZoom, TheFaceplateInTheViewStaysBoundWhileTheBaysGlassSwallowsTheDrag)
{
    ContentWindow window;
    auto& e = *window.editor;
    kol::test::Mouse mouse (e);
    auto& bayComp = *window.bay().modules[2];
    ASSERT_NE (dynamic_cast<SslGCompModulePanel*> (&bayComp), nullptr);
    const auto untouched = kol::test::valuesWithPrefix (*window.rack, "comp.sslg.");

    // In the bay a drag over a knob only opens the view: the glass takes it.
    auto* bayKnob = kol::test::findAll<SslKnob> (bayComp).front();
    const auto bayCentre = window.pointIn (*bayKnob, bayKnob->centre());
    mouse.dragArc (bayCentre, bayKnob->knobRadius() * 0.8f, 200.0f, 300.0f);
    EXPECT_EQ (kol::test::valuesWithPrefix (*window.rack, "comp.sslg."), untouched);
    ASSERT_NE (e.zoomOverlay, nullptr);

    // In the view the same knob turns its parameter.
    auto& copy = *e.zoomOverlay->content;
    auto* knob = kol::test::findAll<SslKnob> (copy).front();
    const auto centre = window.pointIn (*knob, knob->centre());
    mouse.dragArc (centre, knob->knobRadius() * 0.8f, 200.0f, 300.0f);
    EXPECT_NE (kol::test::valuesWithPrefix (*window.rack, "comp.sslg."), untouched);
    EXPECT_NE (e.zoomOverlay, nullptr) << "a drag on the faceplate does not close the view";
    // The rack's own faceplate follows the parameter the copy moved (the copy keeps its finer value).
    EXPECT_NEAR (kol::test::findAll<SslKnob> (bayComp).front()->getValue(), knob->getValue(), 0.05f);
}

TEST (RackZoom, LockedZonesInTheViewSwallowTheirClicks)
{
    ContentWindow window;
    auto& e = *window.editor;
    kol::test::Mouse mouse (e);
    // The default chain's Neve 1073 has its equaliser half locked.
    window.bay().glasses[0]->onClick();
    ASSERT_NE (e.zoomOverlay, nullptr);
    const auto zones = kol::test::findAll<NeveLockedZone> (*e.zoomOverlay->content);
    ASSERT_FALSE (zones.empty());

    const auto before = kol::test::valuesWithPrefix (*window.rack, "eq.neve1073.");
    for (auto* zone : zones)
    {
        mouse.click (window.centreOf (*zone));
        mouse.wheelUp (window.centreOf (*zone), 2);
    }
    EXPECT_EQ (kol::test::valuesWithPrefix (*window.rack, "eq.neve1073."), before);
    EXPECT_NE (e.zoomOverlay, nullptr);
}

TEST (RackZoom, TheNeve1073PreampKeepsItsHighPassLiveForTheNeve1073FilterModel)
{
    ContentWindow window;
    auto& e = *window.editor;
    kol::test::Mouse mouse (e);
    for (const float filter : { 0.0f, 2.0f })
    {
        SCOPED_TRACE (filter);
        window.route (kol::test::emptyChain);
        window.route ({ { "routing.preampModel", 0 }, { "routing.eqModel", 1 }, { "routing.filterModel", filter } });
        EXPECT_EQ (window.bay().filterUnit, nullptr) << "the preamp's own section serves the filter";
        window.bay().glasses[0]->onClick();
        ASSERT_NE (e.zoomOverlay, nullptr);

        // Turn every switch of the copy one way, then the other (one of them is at an end stop).
        const float before = window.plain ("eq.neve1073.hpfHz");
        bool moved = false;
        for (auto* control : kol::test::findAll<NeveBlueSwitch> (*e.zoomOverlay->content))
        {
            mouse.wheelUp (window.centreOf (*control), 2);
            moved = moved || window.plain ("eq.neve1073.hpfHz") != before;
            mouse.wheelDown (window.centreOf (*control), 4);
            moved = moved || window.plain ("eq.neve1073.hpfHz") != before;
        }
        EXPECT_EQ (moved, filter == 2.0f);
        e.zoomOverlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }
}

} // namespace
