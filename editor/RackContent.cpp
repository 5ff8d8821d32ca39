// The rack content: the bay, the stage panels that follow the routing models, their layout in
// the rack frame and the tape room, and the zoom requests handed to the window.

#include "editor/RackContent.h"

#include "core/rack/KolvariumProcessor.h"
#include "editor/ModuleBay.h"
#include "editor/RackPainters.h"
#include "panels/kit/FixUtf8.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/PlatePainters.h"

#include <cmath>

using kol::ChainStage;

namespace
{

const juce::Colour titleColour { 0xfff0d9a0u };

/** The tape room without its name: wood, brass, the dark well and a wooden shelf. */
void paintTapeRoom (juce::Graphics& g, juce::Rectangle<float> room)
{
    // The well starts 28 below the room's top and stops 16 above its bottom, where the shelf
    // begins; 28 + 16 is the 44 taken off the height.
    const float x = room.getX(), y = room.getY(), w = room.getWidth(), h = room.getHeight();
    const juce::Rectangle<float> well { x + 14.0f, y + 28.0f, w - 28.0f, h - 44.0f };
    n73::wood (g, room, 810, 3.0f);
    n73::brass (g, { x + 8.0f, y + 24.0f, w - 16.0f, 2.0f });
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff0e0e0fu), juce::Colour (0xff040405u), well));
    g.fillRect (well);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRect (x + 14.0f, y + 28.0f, w - 28.0f, 3.0f);
    n73::wood (g, { x + 4.0f, y + h - 16.0f, w - 8.0f, 13.0f }, 811, 2.0f);
}

/** The 19-inch rack frame: wooden cheeks round a dark inside with two perforated rails. */
void paintRackFrame (juce::Graphics& g, juce::Rectangle<float> frame)
{
    const float x = frame.getX(), y = frame.getY(), w = frame.getWidth(), h = frame.getHeight();
    g.setColour (juce::Colour (0xff080809u));
    g.fillRect (frame);
    n73::wood (g, { x, y, w, 14.0f }, 801, 2.0f);
    n73::wood (g, { x, y + h - 14.0f, w, 14.0f }, 802, 2.0f);
    n73::wood (g, { x, y, 14.0f, h }, 803, 2.0f);
    n73::wood (g, { x + w - 14.0f, y, 14.0f, h }, 804, 2.0f);
    g.setColour (juce::Colour (0xff0a0a0bu));
    g.fillRect (x + 14.0f, y + 14.0f, w - 28.0f, h - 28.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRect (x + 14.0f, y + 14.0f, w - 28.0f, 3.0f);
    for (const float rail : { x + 14.0f, x + w - 30.0f })
        kol::ui::rackRail (g, rail, y + 14.0f, h - 28.0f, juce::Colour (0xff1a1a1cu), y + 22.0f, y + h - 20.0f);
}

} // namespace

//==============================================================================
KolvariumEditor::RackContent::PresetListener::PresetListener (
    juce::Component& faceplate, const juce::String& deviceName, const kol::ui::PresetParts& parts)
    : target (&faceplate)
{
    // The menu gets its device name and parts before it starts listening, so no click can reach it
    // half set up. The false limits it to events on the faceplate itself, leaving out those of
    // nested children.
    menu.deviceName = deviceName;
    menu.parts = parts;
    faceplate.addMouseListener (&menu, false);
}

KolvariumEditor::RackContent::PresetListener::~PresetListener()
{
    // The faceplate belongs to a panel or a zoom view and may have died first. The safe pointer is
    // then null and there is nothing to detach from; otherwise the listener has to go before the
    // menu it points to.
    if (auto* faceplate = target.getComponent())
        faceplate->removeMouseListener (&menu);
}

//==============================================================================
KolvariumEditor::RackContent::RackContent (KolvariumProcessor& processor, juce::LookAndFeel& lnf)
    : apvts (processor.apvts)
    , lookAndFeel (lnf)
    , sources (kol::ui::FaceplateSources::of (processor, lnf))
    , routing (processor.apvts)
{
    // The bay has to exist before syncModelPanels runs at the end of this constructor, since that
    // method and the layout both use it without a null check.
    bay = std::make_unique<ModuleBay> (sources);
    bay->syncModels();
    bay->onZoom = [this] (std::unique_ptr<juce::Component> faceplate, float aspect, const juce::String& name,
                      const kol::ui::PresetParts& parts)
    {
        // Tested when the zoom is asked for, not when the callback is built, because the window
        // sets onZoom only after construction. Without a handler the new faceplate is simply
        // destroyed.
        if (onZoom)
            onZoom (std::move (faceplate), aspect, name, parts);
    };
    addAndMakeVisible (*bay);

    // The order of these calls is the order of the panels from top to bottom in the rack; the tape
    // panel is the exception, as it gets a room below the frame. The height hints given here last
    // only until rebuildStage replaces them.
    filterPanel = addPanel ("FILTER  -  KOLVA KF-1", 150);
    populateFilter (routing.of (ChainStage::filter));

    preampPanel = addPanel ("PREAMP", 0);
    eqPanel = addPanel ("EQ", 226);
    compPanel = addPanel ("COMPRESSOR", 226);
    tapePanel = addPanel ("TAPE", 226);
    exciterPanel = addPanel ("EXCITER", 130);
    limiterPanel = addPanel ("LIMITER", 0);

    // The shown models start at -1, so this first run builds each remaining stage whose parameter
    // holds a real model; the filter, populated above, is skipped while its model is unchanged.
    syncModelPanels();
}

// Members die in reverse order of declaration: the preset listeners go before the panels and so
// detach from faceplates that still exist.
KolvariumEditor::RackContent::~RackContent() = default;

// Grows panels, heightHints and aspects together, because one index serves all three. The returned
// pointer stays valid when the vector reallocates, since the vector owns the panel through a
// unique_ptr.
Panel* KolvariumEditor::RackContent::addPanel (const juce::String& title, int heightHint)
{
    auto panel = std::make_unique<Panel>();
    panel->titleLabel.setText (fixUtf8 (title), juce::dontSendNotification);
    panel->titleLabel.setFont (n73::font (13.0f));
    panel->titleLabel.setColour (juce::Label::textColourId, titleColour);
    panel->titleLabel.setJustificationType (juce::Justification::centredLeft);
    panel->setLookAndFeel (&lookAndFeel);
    panel->onZoomRequested = [this] (Panel& requester) { forwardZoom (requester); };

    auto* added = panel.get();
    panels.push_back (std::move (panel));
    heightHints.push_back (heightHint);
    aspects.push_back (0.0f);
    addAndMakeVisible (*added);
    return added;
}

//==============================================================================
namespace
{
using Content = KolvariumEditor::RackContent;

/** Each stage's panel and shown model, in the order of kol::ChainStage. */
constexpr Panel* Content::*stagePanels[] { &Content::filterPanel, &Content::preampPanel, &Content::eqPanel,
    &Content::compPanel, &Content::tapePanel, &Content::exciterPanel, &Content::limiterPanel };
constexpr int Content::*stageModels[] { &Content::shownFilterModel, &Content::shownPreampModel, &Content::shownEqModel,
    &Content::shownCompModel, &Content::shownTapeModel, &Content::shownExciterModel, &Content::shownLimiterModel };
} // namespace

Panel*& KolvariumEditor::RackContent::panelOf (ChainStage stage)
{
    // The stage's numeric value is the index, so both arrays must follow any change in the order
    // of kol::ChainStage; nothing checks the range here.
    return this->*stagePanels[size_t (stage)];
}

int& KolvariumEditor::RackContent::shownModelOf (ChainStage stage)
{
    return this->*stageModels[size_t (stage)];
}

// An unknown or null panel gives panels.size(), one past the last index. Callers have to test for
// it before they index the parallel vectors.
size_t KolvariumEditor::RackContent::indexOf (const Panel* panel) const
{
    for (size_t k = 0; k < panels.size(); ++k)
        if (panels[k].get() == panel)
            return k;
    return panels.size();
}

void KolvariumEditor::RackContent::syncModelPanels()
{
    // The bay is updated first because the layout below asks it for its content height, which
    // places everything under it.
    bay->syncModels();

    bool rebuilt = false;
    for (const auto stage : { ChainStage::preamp, ChainStage::eq, ChainStage::comp, ChainStage::tape,
             ChainStage::filter, ChainStage::limiter, ChainStage::exciter })
    {
        const int model = routing.of (stage);
        if (model == shownModelOf (stage))
            continue;
        rebuildStage (stage, model);
        rebuilt = true;
    }
    // Called directly because the component's own size has not changed, so JUCE would not call it.
    // One layout at the end covers any number of rebuilt stages.
    if (rebuilt)
        resized();
}

// Like the other populate methods, this rebuilds even when the model is already shown, and it does
// not lay the rack out. The caller has to follow it with resized for a changed height to take
// effect.
void KolvariumEditor::RackContent::populateFilter (int model)
{
    rebuildStage (ChainStage::filter, model);
}

void KolvariumEditor::RackContent::populateEq (int model)
{
    rebuildStage (ChainStage::eq, model);
}

void KolvariumEditor::RackContent::populateComp (int model)
{
    rebuildStage (ChainStage::comp, model);
}

void KolvariumEditor::RackContent::populateTape (int model)
{
    rebuildStage (ChainStage::tape, model);
}

void KolvariumEditor::RackContent::populateExciter (int model)
{
    rebuildStage (ChainStage::exciter, model);
}

void KolvariumEditor::RackContent::populateLimiter (int model)
{
    rebuildStage (ChainStage::limiter, model);
}

void KolvariumEditor::RackContent::rebuildStage (ChainStage stage, int model)
{
    auto* panel = panelOf (stage);
    const size_t k = indexOf (panel);
    if (panel == nullptr || k >= panels.size())
        return;

    // The model is noted even when the rack has no faceplate for it; otherwise each sync would
    // find a difference and rebuild the stage again.
    shownModelOf (stage) = model;
    panel->clearControls();
    if (const auto title = kol::ui::rackStageTitle (stage, model); title.isNotEmpty())
        panel->setTitle (title);

    // No row means that the rack does not show this model. The hint of 0 then makes layoutFor
    // leave the panel's bounds empty, and resized hides it.
    const auto* row = kol::ui::rackFaceplateFor (stage, model);
    heightHints[k] = row != nullptr ? row->heightHint : 0;
    aspects[k] = row != nullptr ? row->rackAspect : 0.0f;
    if (row != nullptr)
    {
        panel->setFaceplate (buildFaceplate (*row));
        // The factory builds a second faceplate for the zoom, so the one in the rack stays where
        // it is. It keeps the row's address, which is valid because the rows live in a constant
        // table for the whole run.
        panel->setZoomable ([this, row] { return buildFaceplate (*row); }, row->zoomAspect, row->deviceName,
            { { row->prefix, row->deviceName } });
    }
    panel->layoutChildren();
}

std::unique_ptr<juce::Component> KolvariumEditor::RackContent::buildFaceplate (const kol::ui::RackFaceplate& row)
{
    // The menus of faceplates that are gone (replaced, or closed zoom copies) go with them.
    presetListeners.erase (std::remove_if (presetListeners.begin(), presetListeners.end(),
                               [] (const auto& listener) { return listener->target == nullptr; }),
        presetListeners.end());

    // The caller owns the faceplate, while presetListeners owns its menu and watches the faceplate
    // through a safe pointer. That is how the clean-up above can tell which menus have outlived
    // their target.
    auto faceplate = row.make (sources);
    presetListeners.push_back (std::make_unique<PresetListener> (
        *faceplate, row.deviceName, kol::ui::PresetParts { { row.prefix, row.deviceName } }));
    return faceplate;
}

void KolvariumEditor::RackContent::forwardZoom (Panel& panel)
{
    // Checked before the factory runs, so no faceplate is built without a receiver. A panel
    // without a preset menu still zooms, with an empty name and no parts.
    if (!onZoom || !panel.zoomFactory)
        return;
    juce::String name;
    kol::ui::PresetParts parts;
    if (panel.presetMenu != nullptr)
    {
        name = panel.presetMenu->deviceName;
        parts = panel.presetMenu->parts;
    }
    onZoom (panel.zoomFactory(), panel.zoomAspect, name, parts);
}

//==============================================================================
KolvariumEditor::RackContent::Layout KolvariumEditor::RackContent::layoutFor (int width) const
{
    Layout layout;
    const float w = float (width);

    const float bayHeight = bay->contentHeight (w - 12.0f);
    // b is the top of the rack frame. A bay content height of 300 gives b = 323 and a bay from 2
    // to 317, which leaves 6 pixels above the frame.
    const int b = int (std::ceil (bayHeight + 23.0f));
    layout.bay = { 6, 2, width - 12, b - 8 };

    std::array<int, 7> heights {};
    int stack = 0;
    const size_t tape = indexOf (tapePanel);
    for (size_t k = 0; k < panels.size() && k < heights.size(); ++k)
    {
        if (heightHints[k] <= 0)
            continue;
        // With an aspect the height follows the panel width: at a width of 1000 an aspect of
        // 5.457831 gives 960 / 5.457831, rounded to 176. Without one the height is fixed, so a
        // hint of 170 gives 136.
        const int p = aspects[k] > 0.0f ? int (std::lroundf ((w - 40.0f) / aspects[k])) : heightHints[k] - 34;
        heights[k] = std::max (0, p);
        if (k != tape)
            stack += heights[k];
    }

    int y = b;
    if (stack > 0)
    {
        // The 40 is 20 pixels above and 20 below the stacked panels. After the loop and the
        // closing step y equals the frame's bottom, b + stack + 40; with no stack it stays at b.
        layout.rackFrame = { 6, b, width - 12, stack + 40 };
        y = b + 20;
        for (size_t k = 0; k < panels.size() && k < heights.size(); ++k)
            if (k != tape && heights[k] > 0)
            {
                layout.panels[k] = { 20, y, width - 40, heights[k] };
                y += heights[k];
            }
        y += 20;
    }

    if (tape < heights.size() && heights[tape] > 0)
    {
        // The panel sits 28 below the room's top, level with the well that paintTapeRoom draws,
        // and 14 above its bottom, which makes the 42. A panel of 626 gives a room of 668.
        layout.roomH = heights[tape] + 42;
        layout.tapeRoom = { 6, y + 8, width - 12, layout.roomH };
        layout.panels[tape] = { 20, y + 36, width - 40, heights[tape] };
    }

    // Repeats the sums above and adds a margin of 14 at the bottom. With b = 323, a stack of 176
    // and a room of 668 it is 323 + 14 + 216 + 676 = 1229.
    layout.requiredHeight = b + 14 + (stack > 0 ? stack + 40 : 0) + (layout.roomH > 0 ? layout.roomH + 8 : 0);
    return layout;
}

int KolvariumEditor::RackContent::roomH() const
{
    return layoutFor (getWidth()).roomH;
}

int KolvariumEditor::RackContent::requiredHeight() const
{
    return layoutFor (getWidth()).requiredHeight;
}

void KolvariumEditor::RackContent::resized()
{
    const auto layout = layoutFor (getWidth());
    bay->setBounds (layout.bay);
    rackFrame = layout.rackFrame;
    tapeRoom = layout.tapeRoom;
    for (size_t k = 0; k < panels.size() && k < layout.panels.size(); ++k)
    {
        // Empty bounds mark a hidden panel. It keeps its former bounds and is only made invisible,
        // so its children are not laid out for a size of zero.
        const bool shown = !layout.panels[k].isEmpty();
        if (shown)
            panels[k]->setBounds (layout.panels[k]);
        panels[k]->setVisible (shown);
    }
    repaint();
}

void KolvariumEditor::RackContent::paint (juce::Graphics& g)
{
    // The surfaces are rendered in bands on several threads; the room's name is drawn over them.
    if (tapeRoom.getWidth() > 0 && tapeRoom.getHeight() > 0)
    {
        roomSurface.drawInStripes (g, tapeRoom.toFloat(), paintTapeRoom, kol::ui::surfaceStripes());
        g.setColour (titleColour);
        g.setFont (n73::font (11.0f));
        g.drawText ("TAPE ROOM", tapeRoom.withTrimmedLeft (14).withTrimmedTop (4).withSize (160, 18),
            juce::Justification::centredLeft, true);
    }
    if (rackFrame.getWidth() >= 1 && rackFrame.getHeight() >= 1)
        frameSurface.drawInStripes (g, rackFrame.toFloat(), paintRackFrame, kol::ui::surfaceStripes());
}

void KolvariumEditor::RackContent::paintOverChildren (juce::Graphics& g)
{
    for (const auto& panel : panels)
    {
        // The tape panel lies outside the rack frame, and the limiter's model 3, the dbx 160 row
        // of the rack table, is shown without ear screws.
        if (!panel->isVisible() || panel.get() == tapePanel || (panel.get() == limiterPanel && shownLimiterModel == 3))
            continue;
        kol::ui::earScrews (g, panel->getBounds());
    }
}
