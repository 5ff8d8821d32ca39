/*
 * Paints the still face and the moving needle of a VU meter from one dial geometry. Face and
 * needle both turn dB into positions through the dial's scale about the same pivot, so the needle
 * lines up with the ticks at whatever size the dial has.
 */
#include "panels/classic/VuDial.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Text.h"

namespace
{
constexpr float marks[] = { -20.0f, -10.0f, -7.0f, -5.0f, -3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f };
const juce::PathStrokeType::JointStyle mitred = juce::PathStrokeType::mitered;
} // namespace

void paintVuDial (juce::Graphics& g, const VuDial& dial, const VuDialLook& look)
{
    g.setColour (look.dark);
    g.strokePath (dial.scale.arc (dial.pivot, dial.radius, -20.0f, 0.0f, 40),
        juce::PathStrokeType (look.darkArcWidth, mitred, juce::PathStrokeType::butt));
    // Starts at the 0 dB point where the dark arc stops; with butt ends neither stroke runs on
    // past the seam.
    g.setColour (look.red);
    g.strokePath (dial.scale.arc (dial.pivot, dial.radius, 0.0f, 3.0f, 40),
        juce::PathStrokeType (look.redArcWidth, mitred, juce::PathStrokeType::butt));
    for (const auto dB : marks)
    {
        const auto colour = dB >= 0.0f ? look.red : look.dark;
        g.setColour (colour);
        g.drawLine (dial.scale.tick (dial.pivot, dB, look.tickInner, look.tickOuter), look.tickWidth);
        // The marks are whole numbers, so int() loses nothing; 1 and 2 stay unsigned and just the
        // last mark gets a plus.
        const auto label = dB >= 3.0f ? juce::String ("+3") : juce::String (int (dB));
        n73::text (g, label, dial.scale.pointAt (dial.pivot, dB, look.numberRadius), look.numberSize, 1.0f,
            juce::Justification::centred, colour);
    }
}

void paintVuNeedle (juce::Graphics& g, const VuDial& dial, float dB, float length, float u, juce::Colour colour)
{
    const auto tip = dial.scale.pointAt (dial.pivot, dB, length);
    const auto drop = vuNeedleShape (dial, length, u).shadowOffset;
    g.setColour (n73::argb (0x5a280a).withAlpha (0.3f));
    g.drawLine ({ dial.pivot + drop, tip + drop }, 0.4f * u);
    g.setColour (colour);
    g.drawLine ({ dial.pivot, tip }, 0.3f * u);
}

NeedleShape vuNeedleShape (const VuDial& dial, float length, float u)
{
    // The width repeats the shadow stroke in paintVuNeedle, the wider of its two lines, so change
    // both together; the offset is read from here.
    return { dial.pivot, length, 0.4f * u, { 0.3f * u, 0.4f * u } };
}
