/*
 * Gives console faceplates their shared parameter binding, pixel layout and plate drawing.
 * Geometry is mostly given in u, a hundredth of the plate height, so plates scale with their
 * height while bevel lines stay 1 px wide. The strip functions each paint one layer and leave the
 * stacking to the caller; filterStripPlate paints its whole plate in one call, reusing specks and
 * engrave.
 */
#include "panels/console/SslPlate.h"

#include "panels/kit/Colours.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/Text.h"

#include <cmath>
#include <stdexcept>

namespace ssl
{

juce::RangedAudioParameter& param (juce::AudioProcessorValueTreeState& apvts, const juce::String& id)
{
    if (auto* p = apvts.getParameter (id))
        return *p;
    throw std::invalid_argument ("no parameter " + id.toStdString());
}

void bindKeys (juce::AudioProcessorValueTreeState& apvts,
    juce::OwnedArray<juce::ButtonParameterAttachment>& attachments,
    std::initializer_list<std::pair<juce::Button*, const char*>> keys)
{
    // The array owns the attachments, and each one refers to its key and unregisters from it when
    // destroyed, so the keys must outlive the array's contents. An unknown ID throws from param,
    // leaving the earlier keys bound.
    for (const auto& [key, id] : keys)
        attachments.add (new juce::ButtonParameterAttachment (param (apvts, id), *key));
}

juce::Rectangle<int> rounded (float x, float y, float w, float h)
{
    // Position and size round separately, so equal sizes stay equal wherever they land, but the
    // right edge may differ from its own rounding: x = 10.4 and w = 20.4 give 10 and 20, ending at
    // 30 rather than 31.
    return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h) };
}

juce::Rectangle<float> inset (juce::Rectangle<float> r, float d)
{
    return { r.getX() + d, r.getY() + d, std::max (0.0f, r.getWidth() - 2.0f * d),
        std::max (0.0f, r.getHeight() - 2.0f * d) };
}

juce::Rectangle<int> knobSquare (float cx, float cy, float side)
{
    // Truncates before halving: cx = 40.7 and side = 25.9 give s = 25 and a left edge of 40 - 12 =
    // 28, so the square spans 28 to 53.
    const auto s = int (side);
    return { int (cx) - s / 2, int (cy) - s / 2, s, s };
}

void engrave (juce::Graphics& g, const juce::String& text, juce::Point<float> anchor, float size, float alpha)
{
    n73::text (g, text, anchor, size, alpha, juce::Justification::centred, n73::ink);
}

void specks (juce::Graphics& g, float w, float h, int seed, float alpha)
{
    // A fresh generator per call makes the grain depend on the seed and size alone; one kept
    // between calls would make it shimmer at each repaint.
    juce::Random random (seed);
    const auto white = juce::Colours::white.withAlpha (alpha);
    const auto black = juce::Colours::black.withAlpha (alpha);
    const auto n = int (h * w / 55.0f);
    for (int i = 0; i < n; ++i)
    {
        g.setColour (random.nextBool() ? white : black);
        // y and x are drawn in separate statements because C++ leaves the evaluation order of
        // function arguments open, and swapping the draws would change the grain.
        const auto y = random.nextFloat() * h;
        const auto x = random.nextFloat() * w;
        g.fillRect (x, y, 1.0f, 1.0f);
    }
}

void stripPlate (juce::Graphics& g, juce::Rectangle<int> bounds, int seed)
{
    // Only the size of bounds is used; the plate is drawn from the origin of g.
    const auto w = float (bounds.getWidth()), h = float (bounds.getHeight());
    const juce::Rectangle<float> b (1.0f, 1.0f, std::max (0.0f, w - 2.0f), std::max (0.0f, h - 2.0f));
    g.setGradientFill (juce::ColourGradient::horizontal (
        juce::Colour (0xff626466u), b.getX(), juce::Colour (0xff545658u), b.getRight()));
    g.fillRoundedRectangle (b, 2.0f);
    specks (g, b.getWidth(), b.getHeight(), seed, 0.04f);

    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.fillRect (2.0f, 2.0f, b.getWidth() - 2.0f, 1.0f);
    g.fillRect (2.0f, 2.0f, 1.0f, b.getHeight() - 2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The plate ends at h - 1 and the outline covers its last pixel, so the bevel line at h - 3
    // lies just inside the outline.
    g.fillRect (2.0f, h - 3.0f, b.getWidth() - 2.0f, 1.0f);
    g.fillRect (w - 3.0f, 2.0f, 1.0f, b.getHeight() - 2.0f);

    g.setColour (juce::Colour (0xff18191bu));
    g.drawRoundedRectangle (b.reduced (0.5f), 2.0f, 1.0f);
}

void stripBottom (juce::Graphics& g, juce::Rectangle<int> bounds, float u)
{
    const auto w = float (bounds.getWidth()), h = float (bounds.getHeight());
    const auto innerW = std::max (0.0f, w - 2.0f), innerH = std::max (0.0f, h - 2.0f);
    const auto top = 88.4f * u;
    g.setColour (juce::Colour (0xff222325u));
    // Ends at h - 2, clear of the outline. For h = 500 and u = 5 it starts at 442 and is 498 - 442
    // = 56 px high.
    g.fillRect (2.0f, top, innerW - 2.0f, innerH - top);
}

void stripScrews (juce::Graphics& g, float width, float u)
{
    for (const auto& [fx, fy] : { std::pair { 0.12f, 1.8f }, { 0.88f, 1.8f }, { 0.08f, 97.6f }, { 0.92f, 97.6f } })
        n73::screw (g, { fx * width, fy * u }, 0.95f * u);
}

void divider (juce::Graphics& g, const std::vector<juce::Point<float>>& points, float u, juce::Colour ink)
{
    // front() on an empty vector is undefined, so no points means nothing is drawn.
    if (points.empty())
        return;
    juce::Path path;
    path.startNewSubPath (points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo (points[i]);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.strokePath (path, juce::PathStrokeType (0.3f * u), juce::AffineTransform::translation (0.0f, 0.3f * u));
    g.setColour (ink.withAlpha (0.88f));
    g.strokePath (path, juce::PathStrokeType (0.26f * u));
}

void filterStripPlate (juce::Graphics& g, juce::Rectangle<float> b, const juce::ColourGradient& fill, int seed,
    juce::Colour outline, const juce::String& title)
{
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    // The grain, screws and lettering are placed from the origin of g, so they line up with the
    // plate when b starts at (0, 0).
    const auto u = h / 100.0f;
    g.setGradientFill (fill);
    g.fillRoundedRectangle (b, u);
    specks (g, w, h, seed, 0.04f);

    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.fillRect (x + 1.0f, y + 1.0f, w - 2.0f, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRect (x + 1.0f, y + h - 2.0f, w - 2.0f, 1.0f);

    g.setColour (outline);
    g.drawRoundedRectangle ({ x + 0.5f, y + 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f) }, u, 1.0f);

    for (const auto& [fx, fy] :
        { std::pair { 0.012f, 10.0f }, { 0.988f, 10.0f }, { 0.012f, 90.0f }, { 0.988f, 90.0f } })
        n73::screw (g, { fx * w, fy * u }, 3.2f * u);

    engrave (g, "FILTERS", { 0.5f * w, 9.0f * u }, 7.0f * u, 0.95f);
    engrave (g, title, { 0.5f * w, 93.0f * u }, 6.0f * u, 0.95f);
}

} // namespace ssl
