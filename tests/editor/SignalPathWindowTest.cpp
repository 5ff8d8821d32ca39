// The strip and the routing overlay in the rack window: where they sit, the overlay opened from
// ROUTING and closed again, the node menus opening inside the window, the window's tick, and
// renders of the strip band and the open overlay.

#include "RackWindowFixture.h"
#include "core/ParamIds.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace
{

using namespace kol::routing;

// Converts the middle of c's own bounds into root's coordinates, whatever the nesting between
// them, because the mouse helper is built on the window and takes its points there.
juce::Point<float> centreIn (juce::Component& root, juce::Component& c)
{
    return root.getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
}

TEST (SignalPathWindow, StripFillsItsBandBesideThePathKey)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    ASSERT_NE (e.signalStrip, nullptr);
    auto& strip = *e.signalStrip;
    // The strip ends 88 px short of the 1250 px window, which leaves room for the PATH key at x
    // 1162.
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 56, 1162, 60));
    EXPECT_EQ (strip.routingButton.getBounds(), juce::Rectangle<int> (1064, 17, 84, 26));
    EXPECT_EQ (strip.columnPitch(), 105);
    for (const auto& node : strip.nodes)
        EXPECT_EQ (node->getBounds().getHeight(), 54);
    // Nodes are looked up by stage, not by position. The preamp stands in column 2, at 104 + 210 =
    // 314, and a node is 12 px narrower than the pitch: 105 - 12 = 93.
    EXPECT_EQ (strip.nodes[preamp]->getBounds(), juce::Rectangle<int> (104 + 2 * 105, 2, 93, 54));
    EXPECT_EQ (e.routingOverlay->getBounds(), e.getLocalBounds());
    EXPECT_FALSE (e.routingOverlay->isVisible());

    // The strip keeps its 88 px margin (1000 - 88 = 912) while the pitch shrinks. The limiter
    // follows the five movable stages in column 7, at 104 + 539 = 643, and is 77 - 12 = 65 px
    // wide.
    e.setSize (1000, 880);
    EXPECT_EQ (strip.getWidth(), 912);
    EXPECT_EQ (strip.columnPitch(), 77);
    EXPECT_EQ (strip.limiterNode->getBounds(), juce::Rectangle<int> (104 + 7 * 77, 2, 65, 54));
    EXPECT_EQ (e.routingOverlay->getBounds(), e.getLocalBounds());
}

TEST (SignalPathWindow, RoutingOpensTheOverlayInFrontAndItClosesAgain)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    auto& overlay = *e.routingOverlay;
    kol::test::Mouse mouse (e);

    // A failed ASSERT in here only leaves the lambda; the calling test goes on with its next line.
    const auto open = [&]
    {
        mouse.click (centreIn (e, e.signalStrip->routingButton));
        ASSERT_TRUE (overlay.isVisible());
        for (auto* child : e.getChildren())
        {
            // JUCE keeps always-on-top children above ordinary ones, so they may rightly stand in
            // front of the overlay.
            if (child == &overlay || child->isAlwaysOnTop())
                continue;
            // A higher child index is nearer the front.
            EXPECT_LT (e.getIndexOfChildComponent (child), e.getIndexOfChildComponent (&overlay))
                << "in front of " << child->getName();
        }
        EXPECT_TRUE (overlay.hasKeyboardFocus (true));
    };

    open();
    // A drop on the overlay reaches the processor's parameter, over every other child.
    kol::test::GestureCounter gestures (*window.rack);
    auto& preampCard = *overlay.cards[2];
    // A card's bounds are relative to its parent. They also serve as window points because the
    // overlay covers the editor from its origin.
    const auto from = preampCard.getBounds().getTopLeft().toFloat() + juce::Point<float> (30.0f, 30.0f);
    mouse.press (from);
    mouse.dragTo (from + juce::Point<float> (120.0f, 0.0f));
    mouse.dragTo (from + juce::Point<float> (240.0f, 0.0f));
    mouse.release();
    EXPECT_EQ (window.plain (kol::id::routingOrder), 30.0f);
    // Two drag steps and a release still make one gesture with one value change, so a host sees a
    // single edit.
    EXPECT_EQ (gestures.of (kol::id::routingOrder), (kol::test::GestureCounts { 1, 1, 1 }));

    // JUCE drops repaints of an invisible component, so the editor has to be visible before the
    // probe can record anything.
    e.setVisible (true);
    kol::test::RepaintProbe probe (e);
    EXPECT_TRUE (overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (probe.unionArea().contains (e.signalStrip->getBounds())) << "the strip is repainted";
    probe.release();

    open();
    mouse.click ({ 20.0f, 200.0f }); // on the veil, outside the panel
    EXPECT_FALSE (overlay.isVisible());

    open();
    mouse.click (centreIn (e, overlay.closeButton));
    EXPECT_FALSE (overlay.isVisible());

    // The strip follows the drop at the next tick.
    kol::test::tick (e);
    EXPECT_EQ (e.signalStrip->order, overlay.order);
}

TEST (SignalPathWindow, NodeMenusOpenInsideTheWindowAndWriteTheModel)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    kol::test::Mouse mouse (e);
    auto& node = *e.signalStrip->nodes[compressor];

    mouse.rightClick (centreIn (e, node));
    EXPECT_EQ (kol::test::openMenuIn (e), nullptr) << "the first right click jumps";
    // The second right click on the same node is the one that opens the menu.
    mouse.rightClick (centreIn (e, node));
    auto* menu = kol::test::openMenuIn (e);
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (&menu->getLookAndFeel(), static_cast<juce::LookAndFeel*> (&e.rackLnf));

    // The ticked model is SSL 4000 G Bus (item 1); two steps down is Empty (item 3).
    for (int i = 0; i < 3; ++i)
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    // Nothing is highlighted at first, so the three presses land on items 1, 2 and 3. Return then
    // picks item 3.
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The menu hands over its result asynchronously, so the message loop has to run before the
    // parameter can be checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (kol::test::openMenuIn (e), nullptr);
    // Menu items count from 1 and the parameter from 0, so item 3 writes 2.
    EXPECT_EQ (window.plain (kol::id::routingCompModel), 2.0f);

    // The menu writes only the parameter; the node takes its new label and loses its bypass at the
    // tick.
    kol::test::tick (e);
    EXPECT_EQ (node.label, "Empty");
    EXPECT_FALSE (node.hasBypass);

    auto& limiter = *e.signalStrip->limiterNode;
    mouse.rightClick (centreIn (e, limiter));
    mouse.rightClick (centreIn (e, limiter));
    menu = kol::test::openMenuIn (e);
    ASSERT_NE (menu, nullptr);
    // Returns true only if a menu was open, so this also proves that there was one to dismiss.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (window.plain (kol::id::routingLimiterModel), 0.0f) << "dismissed: nothing";
}

TEST (SignalPathWindow, ARightClickOnANodeScrollsTheRackToItsFaceplate)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    window.set (kol::id::routingLimiterModel, 4.0f); // the dbx 160X has a faceplate in the rack
    kol::test::tick (e);
    // Each jump starts from the same offset of 100, so the position read back depends on the jump
    // alone and not on the one before it.
    const auto scrolledTo = [&] (auto jump)
    {
        e.rackViewport.setViewPosition (0, 100);
        jump();
        return e.rackViewport.getViewPositionY();
    };
    // Direct jumps supply the reference positions that the right clicks below have to reach.
    const int eqTop = scrolledTo ([&] { e.jumpToStage (equaliser); });
    const int limiterTop = scrolledTo ([&] { e.jumpToFixedStage (1); });
    // A stage without a faceplate scrolls to 0, so a positive position shows that a real faceplate
    // was found.
    ASSERT_GT (eqTop, 0);
    ASSERT_GT (limiterTop, 0);

    kol::test::Mouse mouse (e);
    EXPECT_EQ (scrolledTo ([&] { mouse.rightClick (centreIn (e, *e.signalStrip->nodes[equaliser])); }), eqTop);
    // This is the first right click on the limiter, so it jumps too and opens no menu.
    EXPECT_EQ (scrolledTo ([&] { mouse.rightClick (centreIn (e, *e.signalStrip->limiterNode)); }), limiterTop);
}

TEST (SignalPathWindow, TheWindowsTickBringsHostChangesToTheStrip)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    auto& strip = *e.signalStrip;
    window.set (kol::id::routingOrder, 119.0f);
    window.set (kol::id::routingTapeModel, 1.0f);
    window.set ("limiter.modern.bypass", 1.0f);
    // Setting parameters leaves the strip alone; it reads them at the tick.
    EXPECT_EQ (strip.order, kol::ui::defaultPathOrder);

    kol::test::tick (e);
    // Five stages have 120 orders, numbered from 0, so 119 is the last of them.
    EXPECT_EQ (strip.order, (kol::ui::PathOrder { exciter, tape, compressor, equaliser, preamp }));
    // The first stage of the order stands in column 2, where the preamp was before.
    EXPECT_EQ (strip.nodes[exciter]->getX(), 104 + 2 * 105);
    EXPECT_EQ (strip.nodes[tape]->label, "Empty");
    EXPECT_TRUE (strip.limiterNode->bypassed);
    EXPECT_EQ (e.routingOverlay->order, strip.order);
}

TEST (SignalPathWindow, RenderStripBandAndOverlay)
{
    // An empty File means that no output folder was given. The test only writes images and checks
    // nothing, so it is skipped.
    if (kol::test::renderDir() == juce::File())
        GTEST_SKIP() << "KOL_RENDER_DIR is not set";

    kol::test::RackWindow window;
    auto& e = *window.editor;
    window.set (kol::id::routingOrder, 30.0f);
    window.set (kol::id::routingPreampModel, 2.0f);
    window.set (kol::id::routingCompModel, 5.0f);
    window.set ("comp.la2a.bypass", 1.0f);
    window.set (kol::id::routingLimiterModel, 3.0f);
    kol::test::tick (e);

    // The band whole, and in halves so that the 2x render can be looked at closely.
    const auto band = [&] (int from)
    {
        // The returned painter outlives this call, so it has to copy from; a reference would
        // dangle.
        return [&e, from] (juce::Graphics& g)
        {
            // Moves the origin so that window point (from, 56), the top of the strip band, lands
            // at the image's top left corner.
            g.setOrigin (-from, -56);
            e.paintEntireComponent (g, false);
        };
    };
    kol::test::renderPainterPng ("strip-band", 1250, 60, band (0));
    kol::test::renderPainterPng ("strip-band-left", 625, 60, band (0));
    kol::test::renderPainterPng ("strip-band-right", 625, 60, band (625));
    // The pressed look is set by hand, without a mouse, and taken back after the render so that
    // the later images don't show it.
    e.signalStrip->nodes[tape]->pressed = true;
    e.signalStrip->nodes[tape]->repaint();
    kol::test::renderPainterPng ("strip-band-pressed", 625, 60, band (625));
    e.signalStrip->nodes[tape]->pressed = false;

    e.showRoutingOverlay();
    kol::test::renderPng (e, "routing-overlay");
    {
        kol::test::Mouse mouse (e);
        auto& card = *e.routingOverlay->cards[5];
        const auto from = card.getBounds().getTopLeft().toFloat() + juce::Point<float> (30.0f, 30.0f);
        mouse.press (from);
        mouse.dragTo (from - juce::Point<float> (160.0f, 0.0f));
        // Rendered before the release, while the card is still held 160 px to the left of its
        // place.
        kol::test::renderPng (e, "routing-overlay-drag");
        mouse.release();
    }
    // The smallest size the window's corner allows.
    e.setSize (1000, 880);
    kol::test::renderPng (e, "routing-overlay-min");
}

} // namespace
