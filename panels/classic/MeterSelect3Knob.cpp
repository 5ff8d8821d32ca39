/*
 * Turns a press into the next of three positions, and the position into the angle at which the
 * knob is painted.
 */
#include "panels/classic/MeterSelect3Knob.h"

#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"

MeterSelect3Knob::MeterSelect3Knob() = default;
MeterSelect3Knob::~MeterSelect3Knob() = default;

float MeterSelect3Knob::angleDeg (int p)
{
    static constexpr float d3[] = { 0.0f, -52.0f, 52.0f };
    return d3[juce::jlimit (0, 2, p)];
}

void MeterSelect3Knob::mouseDown (const juce::MouseEvent&)
{
    // The modulo wraps the last position to the first, (2 + 1) % 3 = 0, so the result stays a
    // valid table index.
    position = (position + 1) % 3;
    if (auto* parent = getParentComponent())
        parent->repaint();
    repaint();
}

void MeterSelect3Knob::paint (juce::Graphics& g)
{
    const auto w = float (getWidth()), h = float (getHeight());
    n73::cylKnob (g, { w / 2.0f, h / 2.0f }, 0.46f * std::min (w, h), angleDeg (position) * n73::radPerDeg,
        juce::Colour (0xff0c0c0eu), true);
}
