/*
 * Flips a two-way meter choice on a press and paints the knob at the matching angle.
 */
#include "panels/classic/MeterSelectKnob.h"

#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"

MeterSelectKnob::MeterSelectKnob() = default;

MeterSelectKnob::~MeterSelectKnob() = default;

void MeterSelectKnob::mouseDown (const juce::MouseEvent&)
{
    showOutput = !showOutput;
    // There is no parent until the knob is added to one, hence the check.
    if (auto* parent = getParentComponent())
        parent->repaint();
    repaint();
}

void MeterSelectKnob::paint (juce::Graphics& g)
{
    const auto w = float (getWidth()), h = float (getHeight());
    n73::neveGreyKnob (g, { w / 2.0f, h / 2.0f }, knobRadius (getWidth(), getHeight()),
        (showOutput ? 50.0f : -50.0f) * n73::radPerDeg);
}
