#pragma once

#include "panels/console/AnalogLimiterBase.h"
#include "panels/kit/La2aToggle.h"

#include <array>

/** The faceplate of the dbx 160 compressor/limiter ("limiter.dbx160."): threshold pot with its
    ring in volts, nine-position compression switch, output-gain pot, BELOW and ABOVE threshold
    LEDs, three meter keys choosing what the "DECIBELS" meter shows, and a POWER toggle on the
    bypass parameter (lever up while the limiter is in circuit); a speckled body between wooden
    cheeks and two brushed-metal strips. Everything is laid out in a letter-boxed design rectangle
    centred in the bounds. */
class Dbx160Panel : public AnalogLimiterBase
{
public:
    /** Width / height of the unit the faceplate is drawn after; the design rectangle is 0.98 of
        it wide and 0.96 of the panel's height high. */
    static constexpr float designAspect = 17.0f / 7.0f;

    /** Builds and binds the controls on the tree; the readings are the limiter's gain reduction
        (dB) and the output level (linear peak). The creator sizes the panel. */
    Dbx160Panel (
        juce::AudioProcessorValueTreeState& tree, const std::atomic<float>& grDb, const std::atomic<float>& level);
    ~Dbx160Panel() override;

    /** The design rectangle of the current size: its origin, width, height and unit (1 % of its height). */
    struct Design
    {
        float x0, y0, pw, ph, u;
        /** The point at the fractions of the design rectangle. */
        juce::Point<float> at (float fx, float fy) const { return { x0 + fx * pw, y0 + fy * ph }; }
    };
    /** The design rectangle for the panel's size. */
    Design design() const;

    /** The needle's position on the meter's sweep for meter position m (0 INPUT, 1 OUTPUT: the
        level, −18 dBFS at the "0" mark; 2 GAIN CHANGE: no reduction at "0", 20 dB at "-20"). */
    static float needleFor (int m, float reductionDb, float linearLevel);

    /** The meter position the faceplate shows: the "limiter.dbx160.meter" choice (2 without it). */
    int meterPosition() const { return shownMeter; }

    /** The plate, the artwork, the threshold LEDs and the meter. */
    void paint (juce::Graphics& g) override;
    /** Places the knobs, the meter keys and the toggle. */
    void resized() override;

    /** The meter's area in the panel. */
    juce::Rectangle<float> meterArea() const;
    /** The meter's window and the BELOW and ABOVE lamps: all that the readings move. */
    juce::RectangleList<int> readingsArea() const override;

private:
    void paintPlate (juce::Graphics& g) const;
    void selectMeter (int position);
    void showMeter (float plainValue);

    NevePot& threshold;
    NevePot& outputGain;
    NeveBlueSwitch& ratio;
    std::array<juce::TextButton, 3> meterKeys;
    juce::RangedAudioParameter* meterParam;
    La2aToggle& powerToggle;
    int shownMeter = 2;
    /** Follows the meter parameter, the host's changes included; after the keys it updates. */
    std::unique_ptr<juce::ParameterAttachment> meterFollower;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Dbx160Panel)
};
