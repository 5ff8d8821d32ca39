#pragma once

#include "panels/console/AnalogLimiterBase.h"
#include "panels/kit/La2aToggle.h"

/** The faceplate of the Pye 4060 compressor-limiter ("limiter.pye4060."): a gain-reduction meter
    across its upper third; below it, on a grey plate, the noise-gate threshold and threshold
    pots in their printed rings, the decay and ratio switches, the GATE toggle (lever down while
    the gate is on) and a handle bar. Positions are fractions of the width and height, sizes in
    u = height / 100. */
class Pye4060Panel : public AnalogLimiterBase
{
public:
    /** Builds and binds the controls on the tree; the readings are the limiter's gain reduction
        (dB) and the output level (linear peak). The creator sizes the panel. */
    Pye4060Panel (
        juce::AudioProcessorValueTreeState& apvts, const std::atomic<float>& grDb, const std::atomic<float>& level);
    ~Pye4060Panel() override;

    /** The plate, the artwork and the meter. */
    void paint (juce::Graphics& g) override;
    /** Places the pots, the switches and the toggle. */
    void resized() override;

    /** The meter's area in the panel. */
    juce::Rectangle<float> meterArea() const;
    /** The meter's window: all that the readings move. */
    juce::RectangleList<int> readingsArea() const override;

private:
    void paintPlate (juce::Graphics& g) const;
    juce::Point<float> pos (float fx, float fy) const;

    La2aToggle& gateToggle;
    NevePot& gateThreshold;
    NevePot& threshold;
    NeveBlueSwitch& decay;
    NeveBlueSwitch& ratio;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pye4060Panel)
};
