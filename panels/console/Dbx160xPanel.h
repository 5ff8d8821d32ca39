#pragma once

#include "panels/console/AnalogLimiterBase.h"
#include "panels/console/LimKey.h"

/** The faceplate of the dbx 160X compressor/limiter ("limiter.dbx160x."): threshold, compression
    (with the negative "inverse" ratios) and output-gain knobs, the BYPASS, SLAVE, OVER EASY and
    DISPLAY keys, their LEDs, a three-colour threshold indicator, a 21-step level ladder and an
    11-step gain-reduction ladder, on a wide dark plate. Positions are fractions of the width and
    height, sizes in u = height / 100. */
class Dbx160xPanel : public AnalogLimiterBase
{
public:
    /** Builds and binds the controls on the tree; the readings are the limiter's gain reduction
        (dB) and the output level (linear peak). The creator sizes the panel. */
    Dbx160xPanel (
        juce::AudioProcessorValueTreeState& tree, const std::atomic<float>& grDb, const std::atomic<float>& level);
    ~Dbx160xPanel() override;

    /** The plate, the artwork, the LEDs and the ladders. */
    void paint (juce::Graphics& g) override;
    /** Places the knobs and the keys. */
    void resized() override;

    /** The centre of level-ladder step k (0 … 20). */
    juce::Point<float> levelStepCentre (int k) const;
    /** The centre of gain-reduction-ladder step i (0 … 10). */
    juce::Point<float> grStepCentre (int i) const;

    /** The threshold lamps and both ladders: all that the readings move. */
    juce::RectangleList<int> readingsArea() const override;

private:
    void paintPlate (juce::Graphics& g) const;
    juce::Point<float> pos (float fx, float fy) const;

    NevePot& threshold;
    NevePot& outputGain;
    NeveBlueSwitch& ratio;
    LimKey& bypassKey;
    LimKey& slaveKey;
    LimKey& overEasyKey;
    LimKey& displayKey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Dbx160xPanel)
};
