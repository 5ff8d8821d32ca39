/*
 * Supplies drawing callbacks that replace the look of the kit's pot and stepped switch. Each
 * function captures its scale values in a lambda, wraps it through the kit's cached face helper
 * together with the reach of the drawing, and stores the result in the control's face. All lengths
 * are multiples of the knob radius r, so a face scales with its control.
 */
#include "panels/classic/Neve2254Faces.h"

#include "panels/kit/CachedPotFace.h"
#include "panels/kit/CachedSwitchFace.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/Text.h"

namespace neve2254
{

namespace
{
/** How far the pot face draws, in knob radii: its marks' labels stand at 2.5. */
constexpr float potReach = 3.2f;
/** How far the switch face draws, in knob radii: its legends stand at up to 1.95. */
constexpr float switchReach = 2.6f;
} // namespace

void installPotFace (NevePot& pot, float minValue, float maxValue, std::vector<std::pair<float, juce::String>> marks)
{
    // The marks are moved into the lambda because it draws long after this call has returned.
    pot.face = cachedPotFace (
        [minValue, maxValue, marks = std::move (marks)] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
        {
            const auto ink = n73::ink.withAlpha (0.95f);
            // Eleven dots 27 degrees apart: i = 0 gives -135, i = 5 gives 0 and i = 10 gives 135.
            for (int i = 0; i <= 10; ++i)
                n73::shape::disc (
                    g, apiPointOnCircle (c, (-135.0f + 27.0f * float (i)) * n73::radPerDeg, 1.42f * r), 0.1f * r, ink);
            for (const auto& [value, label] : marks)
            {
                // On a range of -20 to 10, the mark 0 lands at -135 + 270 * 20 / 30 = 45 degrees.
                // The two limits must differ, and a mark outside them is not clamped.
                const auto a = -135.0f + 270.0f * (value - minValue) / (maxValue - minValue);
                n73::text (g, label, apiPointOnCircle (c, a * n73::radPerDeg, 2.5f * r), 0.5f * r, 0.95f,
                    juce::Justification::centred, n73::ink);
            }
            n73::neveGreyKnob (g, c, r, angle);
        },
        potReach);
}

void installSwitchFace (NeveBlueSwitch& control, float startDeg, float stepDeg, float legendRadius, float knobScale,
    std::vector<juce::String> shownLabels)
{
    // The control gets the same angles and radius as the lambda, so that clicks land on the
    // legends as drawn.
    control.scaledLegends = true;
    control.startDeg = startDeg;
    control.stepDeg = stepDeg;
    control.legendRadius = legendRadius;
    control.face = cachedSwitchFace (
        [startDeg, stepDeg, legendRadius, knobScale, shownLabels = std::move (shownLabels)] (
            juce::Graphics& g, juce::Point<float> c, float r, const juce::StringArray& labels, int selected, int hover)
        {
            for (int i = 0; i < labels.size(); ++i)
            {
                // With a start of -54 and a step of 28, five positions stand at -54, -26, 2, 30
                // and 58 degrees.
                const auto a = (startDeg + float (i) * stepDeg) * n73::radPerDeg;
                n73::shape::disc (g, apiPointOnCircle (c, a, 1.12f * r), 0.045f * r, n73::ink);
                // An empty or short list is allowed: the positions it does not reach fall back to
                // the switch's labels, and surplus entries are ignored.
                const auto& legend = size_t (i) < shownLabels.size() ? shownLabels[size_t (i)] : labels[i];
                n73::text (g, legend, apiPointOnCircle (c, a, legendRadius * r), 0.27f * r,
                    i == selected || i == hover ? 1.0f : 0.92f, juce::Justification::centred, n73::ink);
            }
            n73::neveDish (g, c, r, knobScale * r, (startDeg + float (selected) * stepDeg) * n73::radPerDeg);
        },
        switchReach);
}

} // namespace neve2254
