#pragma once

#include "panels/classic/Fairchild670Toggle.h"
#include "panels/kit/NeedleBallistics.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

/** The faceplate of the Fairchild 670 vari-mu compressor: two channel rows (LEFT CHANNEL above,
    RIGHT CHANNEL below), two gain-reduction VU meters on the left, the POWER lever, pilot lamp and
    fuse at the left edge, the painted METERING and LEFT-RIGHT / LAT-VERT knobs and the name plate.
    The model has one parameter set: INPUT GAIN, AC THRESHOLD and TIME CONSTANT appear in both rows,
    both copies bound to the same "comp.fairchild670" parameter; DC THRESHOLD and OUTPUT appear once.
    Both meters show the same reading. Its 33 ms timer smooths the reading and repaints the meters
    alone. */
class Fairchild670ModulePanel : public juce::Component, private juce::Timer
{
public:
    /** The width of the solo editor's faceplate when it opens, in pixels. */
    static constexpr int openingWidth = 1266;
    /** The height of the solo editor's faceplate when it opens, in pixels. */
    static constexpr int openingHeight = 699;

    /** Binds both rows to the tree's 670 parameters and starts the meter timer. The look-and-feel
        is stored and not used; gainReduction is in dB (positive = reduction); tree and reading
        outlive the faceplate. */
    Fairchild670ModulePanel (juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& lookAndFeel,
        const std::atomic<float>& gainReduction);
    ~Fairchild670ModulePanel() override;

    /** The frame, the plate and its artwork, and both meters. */
    void paint (juce::Graphics& g) override;
    /** Places the controls and zones on their design points. */
    void resized() override;
    /** Every 33 ms: moves the shown gain reduction toward the reading and repaints both meters
        when it has to move by more than 0.004 dB; a reading that is not a number is ignored. */
    void timerCallback() override;

    /** One VU meter filling the area, showing the smoothed reading. */
    void paintMeter (juce::Graphics& g, juce::Rectangle<float> area) const;

    /** The smoothed gain reduction in dB that both needles show. */
    float shownReduction() const { return shownGainReduction.shown(); }
    /** The level in dB a needle shows for a gain reduction: its negative, within −20 … +3. */
    static float needleLevelDb (float gainReductionDb);
    /** The angle of a level in dB on the meter scale, radians clockwise from 12 o'clock (linear in
        amplitude: −20 dB at −32.9°, 0 dB at 12.97°, +3 dB at 34°). */
    static float scaleAngle (float levelDb);
    /** What a needle move repaints: both meters grown by 3 px. */
    juce::Rectangle<int> meterRepaintArea() const;

private:
    float unit() const { return float (getHeight()) / 100.0f; }
    juce::Rectangle<float> meterArea (bool lower) const;
    void paintPlate (juce::Graphics& g) const;
    void paintMeterCase (juce::Graphics& g, juce::Rectangle<float> area) const;
    void paintMeterNeedle (juce::Graphics& g, juce::Rectangle<float> area) const;

    [[maybe_unused]] juce::LookAndFeel& lookAndFeel;
    const std::atomic<float>& gainReduction;
    /** The smoothed gain reduction in dB that both needles show. */
    NeedleBallistics shownGainReduction;

    NevePot inputGainLeft;
    NevePot acThresholdLeft;
    NevePot inputGainRight;
    NevePot acThresholdRight;
    NevePot dcThreshold;
    NevePot output;
    NeveBlueSwitch timeConstantLeft;
    NeveBlueSwitch timeConstantRight;
    Fairchild670Toggle power { "POWER" };
    NeveLockedZone vuZone, meteringZone, linkZone;
    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fairchild670ModulePanel)
};
