/*
 * Draws a VU meter's face and needle with an angle law that is linear in amplitude, not in dB.
 * Arcs, ticks, numbers and needle get their places from the same conversion of dB to an angle and
 * then to a point about the pivot, so a change to that law moves them together. The face has to be
 * painted before the needle, or its ticks and numbers would cover it.
 */
#include "panels/classic/VuScale.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/Text.h"

#include <cmath>

namespace
{
constexpr float plusThreeLinear = 1.4125f;
constexpr float marks[] = { -20.0f, -10.0f, -7.0f, -5.0f, -3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f };

void strokeArc (juce::Graphics& g, const VuScale& scale, float fromDb, float toDb, float width, juce::Colour colour)
{
    juce::Path arc;
    // The 41 points include both ends, so the dark and red arcs meet at 0 dB. Even dB steps crowd
    // the points at the quiet end; from −20 to 0 dB, i = 20 gives −10 dB.
    for (int i = 0; i <= 40; ++i)
    {
        const auto p = scale.at (fromDb + float (i) * (toDb - fromDb) / 40.0f, scale.radius);
        if (i == 0)
            arc.startNewSubPath (p);
        else
            arc.lineTo (p);
    }
    g.setColour (colour);
    g.strokePath (arc, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace

float VuScale::angle (float dB) const
{
    // At 0 dB the amplitude is 1, giving 0.708·sweepRad − offsetRad; at −20 dB it is 0.1, giving
    // 0.071·sweepRad − offsetRad. Nothing is clamped, so a level above +3 dB lands beyond the
    // sweep.
    return std::pow (10.0f, dB / 20.0f) / plusThreeLinear * sweepRad - offsetRad;
}

juce::Point<float> VuScale::at (float dB, float distance) const
{
    return apiPointOnCircle (pivot, angle (dB), distance);
}

void paintVuScale (juce::Graphics& g, const VuScale& scale, const VuScaleLook& look)
{
    strokeArc (g, scale, -20.0f, 0.0f, look.darkArcWidth, look.dark);
    strokeArc (g, scale, 0.0f, 3.0f, look.redArcWidth, look.red);
    for (const auto dB : marks)
    {
        const auto colour = dB >= 0.0f ? look.red : look.dark;
        g.setColour (colour);
        g.drawLine ({ scale.at (dB, look.tickInner), scale.at (dB, look.tickOuter) }, look.tickWidth);
        const auto label = dB >= 3.0f ? juce::String ("+3") : juce::String (int (dB));
        n73::text (
            g, label, scale.at (dB, look.numberRadius), look.numberSize, 1.0f, juce::Justification::centred, colour);
    }
}

void paintVuNeedle (juce::Graphics& g, const VuScale& scale, float dB, float length, float u, juce::Colour colour)
{
    const auto tip = scale.at (dB, length);
    // The same shift at both ends keeps the shadow parallel to the needle.
    const juce::Point<float> drop { 0.3f * u, 0.4f * u };
    g.setColour (n73::argb (0x5a280a).withAlpha (0.3f));
    g.drawLine ({ scale.pivot + drop, tip + drop }, 0.4f * u);
    g.setColour (colour);
    g.drawLine ({ scale.pivot, tip }, 0.3f * u);
}
