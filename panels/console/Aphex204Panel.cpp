/*
 * Shows the unit as a cached still picture with a few live controls on top. The constructor ties
 * six knobs and one key to tree parameters, resized places them, and paint replays paintPlate
 * through the cache. The engraving and the painted second channel take their columns from pitch,
 * channelLeft and knobCentre, while paintPlate also reads the bounds of the live knobs and the
 * key, so resized has to run before the plate is drawn. Value changes are handled inside
 * AphexKnob; the plate does not follow them.
 */
#include "panels/console/Aphex204Panel.h"

#include "core/ParamIds.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/TreeParam.h"

namespace
{
// Indexed by knob position 0 to 5 for both channels; the order must match the knobs array in
// resized, or a legend stands over the wrong control.
const char* const positionLegends[] = { "DRIVE", "TUNE", "MIX", "TUNE", "HARMONICS", "MIX" };

/** The integer rectangle of four truncated coordinates. */
juce::Rectangle<int> truncated (float x, float y, float w, float h)
{
    // Position and size are cut separately, so the right edge can fall a pixel short: x = 10.6 and
    // w = 5.6 end at 10 + 5 = 15, not 16.
    return { int (x), int (y), int (w), int (h) };
}
} // namespace

Aphex204Panel::Aphex204Panel (juce::AudioProcessorValueTreeState& tree)
    : bbDrive (treeParam (tree, kol::id::exciterBbDrive), 0.0f, 100.0f)
    , bbTune (treeParam (tree, kol::id::exciterBbTuneHz), 50.0f, 190.0f)
    , bbMix (treeParam (tree, kol::id::exciterBbMix), 0.0f, 100.0f)
    , tune (treeParam (tree, kol::id::exciterTuneHz), 800.0f, 6000.0f)
    , harmonics (treeParam (tree, kol::id::exciterHarmonics), 0.0f, 100.0f)
    , mix (treeParam (tree, kol::id::exciterMix), 0.0f, 100.0f)
    , process ("PROCESS", true)
    , channel2Zone ("Kanal 2: unser Modell verarbeitet stereo verlinkt  -  die Regler von Kanal 1 gelten fuer beide "
                    "Seiten.")
{
    // Adding a child hands over no ownership here: all eight are members of the panel.
    for (auto* c : std::initializer_list<juce::Component*> {
             &bbDrive, &bbTune, &bbMix, &tune, &harmonics, &mix, &process, &channel2Zone })
        addAndMakeVisible (c);
    // The attachment is declared after the button in the class, so it is destroyed first and can
    // still unhook itself from a living button.
    bypassAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::exciterBypass), process);
}

Aphex204Panel::~Aphex204Panel() = default;

juce::Point<float> Aphex204Panel::knobCentre (int channel, int j) const
{
    // At 1400 x 128, position 0 of channel 1 lies at 217 + 0.5 * 95.2 = 264.6 across and 80.64
    // down.
    return { channelLeft (channel) + (float (j) + 0.5f) * pitch(), 63.0f * float (getHeight()) / 100.0f };
}

void Aphex204Panel::resized()
{
    const auto w = float (getWidth()), h = float (getHeight()), u = h / 100.0f;
    // The box is 2.6 times the nominal radius of 24 u, because AphexKnob draws itself at 0.38 of
    // its box: at height 128 the side is 79 and the radius 30.0, close to the 30.7 used for the
    // painted knobs of channel 2.
    const auto side = int (u * 24.0f * 2.6f);
    const auto half = side / 2;
    AphexKnob* const knobs[] = { &bbDrive, &bbTune, &bbMix, &tune, &harmonics, &mix };
    // These are knobCentre's columns for channel 1, with the centre cut to a whole pixel before
    // half the side comes off: 264.6 gives a left edge of 264 - 39 = 225.
    for (int j = 0; j < 6; ++j)
        knobs[j]->setBounds (
            int (channelLeft (1) + (float (j) + 0.5f) * pitch()) - half, int (63.0f * u) - half, side, side);
    process.setBounds (truncated (0.545f * w, 63.0f * u - 8.0f * u, 16.0f * u, 16.0f * u));
    // The zone runs from 0.575 to 0.995 of the width, which encloses channel 2's six columns
    // (0.585 to 0.993).
    channel2Zone.setBounds (truncated (0.575f * w, 2.0f * u, 0.42f * w, h - 4.0f * u));
}

void Aphex204Panel::etched (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float size,
    juce::Justification justification) const
{
    g.setFont (n73::font (float (getHeight()) / 100.0f * size));
    g.setColour (n73::shape::white (0.45f));
    // The light copy goes down first, so that the ink covers all of it but the lower rim.
    g.drawText (text, area.translated (0, 1), justification, true);
    g.setColour (juce::Colour (0xff3a3c3eu));
    g.drawText (text, area, justification, true);
}

void Aphex204Panel::paint (juce::Graphics& g)
{
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
}

void Aphex204Panel::paintPlate (juce::Graphics& g) const
{
    const auto b = getLocalBounds().toFloat();
    const auto w = b.getWidth(), h = b.getHeight(), u = h / 100.0f;
    const auto p = pitch();
    const auto centred = juce::Justification::centred;
    const auto leftCentred = juce::Justification::centredLeft;

    g.setGradientFill (
        n73::shape::linear (juce::Colour (0xffd2d4d2u), b.getTopLeft(), juce::Colour (0xffaeb1aeu), b.getBottomLeft()));
    g.fillRoundedRectangle (b, 3.0f);

    // The fixed seed gives the same grain whenever the cache has to redraw the plate at the same
    // size.
    juce::Random brushing (42);
    if (int (w) > 2)
    {
        g.setColour (n73::shape::white (0.05f));
        for (int i = 0; i < int (w) / 3; ++i)
        {
            const auto x = b.getX() + brushing.nextFloat() * w;
            g.drawLine (x, b.getY() + 2.0f, x, b.getY() + b.getHeight() - 2.0f, 0.5f);
        }
    }

    g.setColour (juce::Colour (0xff787a78u));
    // The half-pixel inset puts the 1 px stroke on whole pixels, and the lower limit of 0 keeps
    // the size from going negative on an empty panel.
    g.drawRoundedRectangle (
        b.getX() + 0.5f, b.getY() + 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f), 3.0f, 1.0f);

    g.setColour (juce::Colour (0xff1e2022u));
    g.fillRoundedRectangle (18.0f * u, 7.0f * u, 56.0f * u, 15.0f * u, 2.0f * u);
    g.setColour (juce::Colours::white);
    g.setFont (n73::font (9.0f * u));
    g.drawFittedText ("APHEX", truncated (18.0f * u, 8.0f * u, 56.0f * u, 13.0f * u), centred, 1);

    etched (g, "204", truncated (18.0f * u, 23.0f * u, 56.0f * u, 20.0f * u), 15.0f, centred);
    etched (g, "AURAL EXCITER AND", truncated (20.0f * u, 43.0f * u, 80.0f * u, 7.0f * u), 4.5f, leftCentred);
    etched (g, "OPTICAL BIG BOTTOM", truncated (20.0f * u, 50.0f * u, 80.0f * u, 7.0f * u), 4.5f, leftCentred);

    g.setColour (juce::Colour (0xff1e2022u));
    g.fillEllipse (20.0f * u, 82.0f * u, 13.0f * u, 13.0f * u);
    g.setColour (juce::Colour (0xff46484au));
    g.fillEllipse (22.0f * u, 84.0f * u, 9.0f * u, 9.0f * u);
    g.setColour (juce::Colour (0xffc83c32u));
    g.fillEllipse (36.0f * u, 86.0f * u, 5.0f * u, 5.0f * u);
    etched (g, "POWER", truncated (44.0f * u, 84.0f * u, 40.0f * u, 8.0f * u), 5.0f, leftCentred);

    for (const auto channel : { 1, 2 })
    {
        const auto X = channelLeft (channel);
        // The six columns span 6 p, so 3 p is the channel's middle; 1.5 p and 4.5 p below are the
        // middles of its left and right three knobs.
        etched (g, channel == 1 ? "CHANNEL 1" : "CHANNEL 2",
            { int (X + 3.0f * p) - int (50.0f * u), int (4.0f * u), int (100.0f * u), int (8.0f * u) }, 5.5f, centred);
        etched (g, "BIG BOTTOM",
            { int (X + 1.5f * p) - int (50.0f * u), int (14.0f * u), int (100.0f * u), int (8.0f * u) }, 5.0f, centred);
        etched (g, "AURAL EXCITER",
            { int (X + 4.5f * p) - int (50.0f * u), int (14.0f * u), int (100.0f * u), int (8.0f * u) }, 5.0f, centred);
        g.setColour (juce::Colour (0xff6e706eu).withAlpha (0.7f));
        g.drawLine (X + 0.2f * p, 24.0f * u, X + 5.8f * p, 24.0f * u, 0.8f * u);

        for (int j = 0; j < 6; ++j)
        {
            const auto c = knobCentre (channel, j);
            // Channel 2 has no live knobs: they are painted here at the scale's start, 225°, and
            // faded to 0.55.
            if (channel == 2)
                AphexKnob::drawKnob (g, c, 24.0f * u, 225.0f * n73::radPerDeg, 0.55f);
            etched (g, positionLegends[j],
                { int (c.x) - int (30.0f * u), int (30.0f * u), int (60.0f * u), int (8.0f * u) }, 5.0f, centred);
        }
    }

    // The live knobs' end legends and soft shadows reach past their boxes, which clip them; the
    // plate carries what lies outside, drawn from each knob's own coordinates so the parts join.
    for (const auto* knob : { &bbDrive, &bbTune, &bbMix, &tune, &harmonics, &mix })
    {
        // The saved state undoes the clip and the origin after each knob. The clip must be cut
        // before the origin moves, as the bounds are in panel coordinates. The pointer ends at
        // 0.92 radii, well inside the box's half side of about 1.32, so the angle held in the
        // cached plate does not show.
        const juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (knob->getBounds());
        g.setOrigin (knob->getPosition());
        AphexKnob::drawKnob (g, knob->centre(), knob->knobRadius(), knob->pointerAngle(), 1.0f);
    }

    const auto keyLeft = float (process.getX());
    for (int k = 0; k < 2; ++k)
    {
        // The first key shares the live button's place, 63 u - 8 u = 55 u down; the second, 20 u
        // to the right, is paint without a button.
        const auto x = keyLeft + 20.0f * u * float (k), y = 55.0f * u;
        g.setColour (juce::Colour (0xff3c3e3cu));
        g.fillRoundedRectangle (x, y, 16.0f * u, 16.0f * u, 2.0f * u);
        g.setColour (juce::Colour (k == 0 ? 0xff46d26eu : 0xff38503eu));
        g.fillRoundedRectangle (x + 2.0f * u, y + 2.0f * u, 12.0f * u, 12.0f * u, 1.5f * u);
    }
    // Starting 20 u left of the key with a width of 56 u centres both captions 8 u into it, on the
    // middle of the 16 u key.
    const auto left = process.getX() - int (20.0f * u);
    etched (g, "PROCESS", { left, int (63.0f * u - 22.0f * u), int (56.0f * u), int (8.0f * u) }, 5.0f, centred);
    etched (g, "IN/OUT", { left, int (63.0f * u + 10.0f * u), int (56.0f * u), int (8.0f * u) }, 5.0f, centred);
}
