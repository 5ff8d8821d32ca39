#pragma once

#include "panels/console/AnalogLimiterBase.h"
#include "panels/kit/La2aToggle.h"

/** The faceplate of the Altec 436C compressor amplifier ("limiter.altec436c."): volume, release
    time and threshold pots, a POWER toggle on the bypass parameter (lever up and pilot lamp lit
    while the limiter is in circuit) and the "DB COMPRESSION" meter, on a green hammertone plate.
    Positions are fractions of the width and height, sizes in u = height / 100. */
class Altec436cPanel : public AnalogLimiterBase
{
public:
    /** Builds and binds the controls on the tree; the readings are the limiter's gain reduction
        (dB) and the output level (linear peak). The creator sizes the panel. */
    Altec436cPanel (
        juce::AudioProcessorValueTreeState& tree, const std::atomic<float>& grDb, const std::atomic<float>& level);
    ~Altec436cPanel() override;

    /** The needle's position on the meter's sweep for a gain reduction in dB: 1 (the "0" mark) at
        none and below, falling linearly to 0 (the "30" mark) at 30 dB and beyond. */
    static float needleFor (float reductionDb);

    /** The plate, the artwork, the meter and the pilot lamp. */
    void paint (juce::Graphics& g) override;
    /** Places the pots and the toggle. */
    void resized() override;

    /** The meter's area in the panel. */
    juce::Rectangle<float> meterArea() const;
    /** The meter's window: all that the readings move. */
    juce::RectangleList<int> readingsArea() const override;
    /** The pilot lamp's centre. */
    juce::Point<float> pilotLampCentre() const;

private:
    void paintPlate (juce::Graphics& g) const;

    La2aToggle& powerToggle;
    NevePot& volume;
    NevePot& release;
    NevePot& threshold;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Altec436cPanel)
};
