/*
 * Paints a latching toggle as a bezel, a nut and a bat lever, keeping no state beyond the button's
 * own toggle state. Each paint reads leverDeg() once and builds every lever shape from that angle
 * in multiples of the bezel radius, so the picture scales with the box.
 */
#include "panels/console/PultecKeySwitch.h"

#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"

#include <cmath>

using n73::shape::black;
using n73::shape::white;

PultecKeySwitch::PultecKeySwitch (const juce::String& name)
    : juce::Button (name)
{
    setClickingTogglesState (true);
}

PultecKeySwitch::~PultecKeySwitch() = default;

void PultecKeySwitch::paintButton (juce::Graphics& g, bool, bool)
{
    const juce::Point<float> c (float (getWidth()) / 2.0f, float (getHeight()) / 2.0f);
    // The lever ends 2.4 radii out, so a square box would cut it off: a box 50 wide and 100 tall
    // gives r = 15 and a tip 36 px from the centre.
    const auto r = 0.3f * float (std::min (getWidth(), getHeight()));

    n73::shadow (g, c, r);
    g.setGradientFill (n73::shape::linear (juce::Colour (0xfff0f2f4u), n73::shape::at (c, r, -0.7f, -0.7f),
        juce::Colour (0xff54565au), n73::shape::at (c, r, 0.8f, 0.9f)));
    n73::shape::disc (g, c, r);
    for (int k = 0; k < 6; ++k)
    {
        const auto deg = 60.0f * float (k);
        // Spokes nearest 315°, the upper left, are lit most: 300° gives b ≈ 0.98, 120° about 0.02.
        const auto b = 0.5f + 0.5f * std::cos ((deg - 315.0f) * n73::radPerDeg);
        const auto colour = k % 2 == 0 ? white ((0.3f + 0.7f * b) * 0.4f) : black ((0.4f + 0.6f * (1.0f - b)) * 0.4f);
        n73::shape::spoke (g, c, 0.5f * r, 0.98f * r, deg * n73::radPerDeg, 0.06f * r, colour);
    }
    n73::shape::disc (g, c, 0.5f * r, juce::Colour (0xff121214u));

    const auto a = leverDeg() * n73::radPerDeg;
    const auto p1 = apiPointOnCircle (c, a, 1.2f * r);
    const auto p2 = apiPointOnCircle (c, a, 2.4f * r);
    const juce::Point<float> offset (0.12f * r, 0.2f * r);

    g.setColour (black (0.4f));
    g.drawLine ({ c + offset, p1 + offset }, 0.42f * r);
    g.setColour (juce::Colour (0xffbabec2u));
    g.drawLine ({ c, p1 }, 0.34f * r);

    // The grip follows the shaft so that it covers the joint at p1.
    g.setColour (black (0.4f));
    g.drawLine ({ p1 + offset, p2 + offset }, 0.7f * r);
    g.setGradientFill (n73::shape::linear (
        juce::Colour (0xff464648u), { p1.x - 0.4f * r, p1.y }, juce::Colour (0xff040405u), { p1.x + 0.4f * r, p1.y }));
    g.drawLine ({ p1, p2 }, 0.66f * r);

    g.setColour (white (0.3f));
    g.drawLine ({ { p1.x - 0.16f * r, p1.y }, { p2.x - 0.16f * r, p2.y } }, 0.12f * r);
}
