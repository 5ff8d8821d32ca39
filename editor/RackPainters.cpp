/*
 * Draws hardware that several rack parts share straight into the caller's Graphics, in its
 * coordinates. Apart from that, surfaceStripes turns the machine's core count into a number of
 * bands.
 */
#include "editor/RackPainters.h"

#include "panels/kit/PlatePainters.h"

#include <thread>

namespace kol::ui
{

void rackRail (juce::Graphics& g, float x, float top, float height, juce::Colour bar, float holesFrom, float holesBelow)
{
    g.setColour (bar);
    g.fillRect (x, top, 16.0f, height);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillRect (x, top, 1.0f, height);
    // Only a hole's top edge is tested, so the last hole may reach past holesBelow: from 10 to 40,
    // holes start at 10, 24 and 38, and the last ends at 46.
    for (float hy = holesFrom; hy < holesBelow; hy += 14.0f)
    {
        g.setColour (juce::Colour (0xff060607u));
        g.fillRect (x + 4.0f, hy, 8.0f, 8.0f);
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        g.fillRect (x + 4.0f, hy + 8.0f, 8.0f, 1.0f);
    }
}

void earScrews (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    const auto b = bounds.toFloat();
    const float k = b.getWidth() / 19.0f;
    const float r = std::clamp (0.17f * k, 3.2f, 6.0f);
    for (const float x : { b.getX() + 8.0f, b.getRight() - 8.0f })
        for (const float y : { b.getY() + 0.25f * k, b.getBottom() - 0.25f * k })
            n73::screw (g, { x, y }, r);
}

int surfaceStripes()
{
    // Asked once: the system answers from its files, which a paint should not read.
    static const int stripes = int (std::clamp (std::thread::hardware_concurrency(), 1u, 8u));
    return stripes;
}

} // namespace kol::ui
