/*
 * Lays out and paints a two-section filter plate whose keys, knobs and slope switches are bound to
 * tree parameters in the constructor. After that the controls and their attachments exchange
 * values without help from the panel, which handles geometry and printing alone. resized places
 * the controls, and paint reads their bounds back to set the small legends above them, so those
 * follow a layout change by themselves. The two section titles use fixed fractions of the width
 * instead.
 */
#include "panels/console/rack/KolvaFilterPanel.h"

#include "core/ParamIds.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/TreeParam.h"

namespace
{
const juce::StringArray slopeLabels { "6", "12", "18", "24", "36", "48" };
const juce::Colour slopeKnob { 0xff3c3e42u };
const juce::Colour legendColour { 0xccd6d4c8u };
const juce::Colour titleColour { 0xffd6d4c8u };
const juce::Colour edge { 0xff121316u };

/** Truncation toward zero of a float product, as the layout is written. */
int trunc (float v)
{
    // Terms are truncated one by one before they are combined, which can differ by a pixel from
    // truncating the sum. With a width of 602 and a height of 102, the key's left edge is 102 − 13
    // = 89, while 102.34 − 13.6 = 88.74 would give 88.
    return int (v);
}
} // namespace

KolvaFilterPanel::KolvaFilterPanel (juce::AudioProcessorValueTreeState& tree)
    : hpfKey ("HPF", false)
    , lpfKey ("LPF", false)
    , inKey ("IN", true)
    , hpfKnob (tree, kol::id::filterHpfHz)
    , lpfKnob (tree, kol::id::filterLpfHz)
    , hpfSlopeSwitch (treeParam (tree, kol::id::filterHpfSlope), slopeLabels, slopeKnob)
    , lpfSlopeSwitch (treeParam (tree, kol::id::filterLpfSlope), slopeLabels, slopeKnob)
{
    for (auto* c : std::initializer_list<juce::Component*> {
             &hpfKey, &hpfKnob, &hpfSlopeSwitch, &lpfKey, &lpfKnob, &lpfSlopeSwitch, &inKey })
        addAndMakeVisible (c);

    // Both attachment members are declared after the keys, so they are destroyed first and do not
    // outlive the buttons they refer to.
    bypassAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::filterBypass), inKey);
    keyAttachments.add (new juce::ButtonParameterAttachment (treeParam (tree, kol::id::filterHpfOn), hpfKey));
    keyAttachments.add (new juce::ButtonParameterAttachment (treeParam (tree, kol::id::filterLpfOn), lpfKey));
}

KolvaFilterPanel::~KolvaFilterPanel() = default;

void KolvaFilterPanel::resized()
{
    const auto W = float (getWidth()), H = float (getHeight());
    const auto u = H / 150.0f;
    const auto cy = trunc (0.55f * H);
    const auto section
        = [&] (NeveEqButton& key, KolvaKnob& knob, NeveBlueSwitch& slope, float keyX, float knobX, float slopeX)
    {
        // The three controls share cy but not their middles. At height 300, u is 2 and cy is 165:
        // the key spans 125 to 157, the knob 109 to 221 and the slope switch 113 to 189.
        key.setBounds (
            trunc (keyX * W) - trunc (20.0f * u), cy - trunc (20.0f * u), trunc (40.0f * u), trunc (16.0f * u));
        knob.setBounds (
            trunc (knobX * W) - trunc (26.0f * u), cy - trunc (28.0f * u), trunc (52.0f * u), trunc (56.0f * u));
        slope.setBounds (
            trunc (slopeX * W) - trunc (19.0f * u), cy - trunc (26.0f * u), trunc (38.0f * u), trunc (38.0f * u));
    };
    section (hpfKey, hpfKnob, hpfSlopeSwitch, 0.17f, 0.27f, 0.38f);
    section (lpfKey, lpfKnob, lpfSlopeSwitch, 0.67f, 0.77f, 0.88f);
    inKey.setBounds (getWidth() - trunc (54.0f * u), trunc (7.0f * u), trunc (44.0f * u), trunc (14.0f * u));
}

void KolvaFilterPanel::legend (juce::Graphics& g, const juce::String& text, int centreX, int top) const
{
    const auto d = float (getHeight()) / 200.0f;
    g.setColour (legendColour);
    g.setFont (n73::font (6.5f * d));
    g.drawFittedText (text, { centreX - trunc (34.0f * d), top, trunc (68.0f * d), trunc (9.0f * d) },
        juce::Justification::centred, 1);
}

void KolvaFilterPanel::paint (juce::Graphics& g)
{
    const auto W = float (getWidth()), H = float (getHeight());
    const auto d = H / 200.0f;

    g.setColour (juce::Colour (0xff222428u));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    g.setColour (edge);
    // The half-pixel inset puts the one-pixel stroke on whole pixels along the edge. The max calls
    // keep the size from going negative while the panel has little or no area.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (0.0f, W - 1.0f), std::max (0.0f, H - 1.0f), 3.0f, 1.0f);
    g.setColour (n73::shape::white (0.05f));
    g.drawRoundedRectangle (2.0f, 2.0f, std::max (0.0f, W - 4.0f), std::max (0.0f, H - 4.0f), 2.5f, 0.8f);

    g.setColour (juce::Colour (0xffe8a33du));
    g.fillRoundedRectangle (6.0f * d, 7.0f * d, 52.0f * d, 13.0f * d, 2.0f * d);
    g.setColour (juce::Colour (0xff1e1c14u));
    g.setFont (n73::font (8.5f * d));
    g.drawFittedText ("KOLVA", { trunc (6.0f * d), trunc (7.0f * d), trunc (52.0f * d), trunc (13.0f * d) },
        juce::Justification::centred, 1);

    g.setColour (titleColour.withAlpha (0.85f));
    g.setFont (n73::font (9.0f * d));
    g.drawFittedText ("KF-1  PRECISION FILTER",
        { trunc (64.0f * d), trunc (8.0f * d), trunc (160.0f * d), trunc (11.0f * d) },
        juce::Justification::centredLeft, 1);
    // Drawn in the title colour still set from above, so a colour change placed in between would
    // also recolour this rule.
    g.fillRect (trunc (8.0f * d), trunc (30.0f * d), getWidth() - trunc (16.0f * d), 1);

    g.setColour (edge);
    g.drawLine (0.52f * W, 8.0f * d, 0.52f * W, H - 8.0f * d, 1.0f);

    // The fractions 0.27 and 0.77 repeat the knob columns from resized and must change with them.
    legend (g, "HIGH PASS", trunc (0.27f * W), trunc (22.0f * d));
    legend (g, "LOW PASS", trunc (0.77f * W), trunc (22.0f * d));
    // The legend box starts 10 units above the control and is 9 high, which leaves about one unit
    // of space. Height 200 makes d = 1: a control at y = 80 gets its legend from 70 to 79.
    const auto over = [&] (const juce::Component& c, const char* text)
    { legend (g, text, c.getX() + c.getWidth() / 2, c.getY() - trunc (10.0f * d)); };
    over (hpfKey, "ON");
    over (hpfKnob, "FREQ");
    over (hpfSlopeSwitch, "SLOPE");
    over (lpfKey, "ON");
    over (lpfKnob, "FREQ");
    over (lpfSlopeSwitch, "SLOPE");
}
