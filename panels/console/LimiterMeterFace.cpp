/*
 * Draws a needle meter in two layers: meterDial paints bezel, window, scale and caption,
 * meterNeedle the needle and the glass, and meterFace runs both in that order. Both layers derive
 * their geometry from the same area through meterWindow and meterPivot, so they line up even when
 * drawn at different times.
 */
#include "panels/console/LimiterMeterFace.h"

#include "panels/kit/Geometry.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/Text.h"

namespace limui
{

namespace
{
constexpr float labelAlpha = float (0xf2) / 255.0f;

float angleOf (float fraction, float startDeg, float endDeg)
{
    return startDeg + fraction * (endDeg - startDeg);
}
} // namespace

juce::Rectangle<float> meterWindow (juce::Rectangle<float> area)
{
    const auto i = 0.07f * area.getHeight();
    return { area.getX() + i, area.getY() + i, std::max (0.0f, area.getWidth() - 2.0f * i),
        std::max (0.0f, area.getHeight() - 2.0f * i) };
}

juce::Rectangle<int> meterWindowArea (juce::Rectangle<float> area)
{
    // The clip in meterNeedle rounds position and width separately, so its right edge can pass the
    // window's by up to a pixel; rounding outward and adding a pixel covers that.
    return meterWindow (area).getSmallestIntegerContainer().expanded (1);
}

juce::Point<float> meterPivot (juce::Rectangle<float> area)
{
    const auto w = meterWindow (area);
    // In a window 100 high the pivot lies 135 below the top edge, so the dial's arc of radius 120
    // peaks 15 below that edge.
    return { w.getCentreX(), w.getY() + 1.35f * w.getHeight() };
}

float needleDeg (float value, float startDeg, float endDeg)
{
    // Written as a negation so that NaN, which fails every ordered comparison, stops here instead
    // of reaching the angle.
    if (!(value >= 0.0f))
        return startDeg;
    // On a scale from -40 to 40 degrees, 0.25 gives -40 + 0.25 * 80 = -20, and 1.3 is held at 40.
    return angleOf (std::min (value, 1.0f), startDeg, endDeg);
}

void meterDial (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour face, juce::Colour ink, Marks marks,
    const juce::String& caption, float startDeg, float endDeg)
{
    g.setColour (juce::Colour (0xff0e0e0fu));
    g.fillRoundedRectangle (area, 0.06f * area.getHeight());

    const auto window = meterWindow (area);
    const auto ih = window.getHeight();
    g.setGradientFill (
        juce::ColourGradient::vertical (face.brighter (0.1f), window.getY(), face.darker (0.2f), window.getBottom()));
    g.fillRect (window);

    const auto p = meterPivot (area);
    const auto radius = 1.2f * ih;
    const auto stroke = 0.015f * ih;
    // Each tick takes the colour left behind by the label before it; the first one the arc's.
    auto tickColour = ink.withAlpha (0.85f);
    n73::shape::arc (g, p, radius, startDeg, endDeg, stroke, tickColour);

    const auto s = 0.11f * ih;
    for (const auto& [fraction, label] : marks)
    {
        const auto a = angleOf (fraction, startDeg, endDeg) * n73::radPerDeg;
        n73::shape::spoke (g, p, radius, 0.93f * radius, a, stroke, tickColour);
        n73::text (g, label, apiPointOnCircle (p, a, 0.8f * radius), s, labelAlpha, juce::Justification::centred, ink);
        tickColour = ink.withAlpha (labelAlpha);
    }

    n73::text (g, caption, { p.x, window.getY() + 0.62f * ih }, 0.1f * ih, 1.0f, juce::Justification::centred, ink);
}

juce::Colour needleColour (juce::Colour face, juce::Colour ink)
{
    return face.getPerceivedBrightness() > 0.5f ? juce::Colour (0xff141414u) : ink;
}

void meterNeedle (
    juce::Graphics& g, juce::Rectangle<float> area, float value, float startDeg, float endDeg, juce::Colour needle)
{
    const auto window = meterWindow (area);
    const auto ih = window.getHeight();
    const auto p = meterPivot (area);
    {
        // The spoke starts at the pivot, outside the window, so the clip hides its lower part. The
        // scope ends before the glass, which needs no clip because its rectangle lies inside the
        // window.
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (juce::roundToInt (window.getX()), juce::roundToInt (window.getY()),
            juce::roundToInt (window.getWidth()), juce::roundToInt (ih));
        n73::shape::spoke (
            g, p, 0.0f, 0.97f * 1.2f * ih, needleDeg (value, startDeg, endDeg) * n73::radPerDeg, 0.02f * ih, needle);
    }
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.fillRect (window.getX() + 0.3f * window.getWidth(), window.getY(), 0.7f * window.getWidth(), 0.45f * ih);
}

void meterFace (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour face, juce::Colour ink, Marks marks,
    float value, const juce::String& caption, float startDeg, float endDeg)
{
    meterDial (g, area, face, ink, marks, caption, startDeg, endDeg);
    meterNeedle (g, area, value, startDeg, endDeg, needleColour (face, ink));
}

} // namespace limui
