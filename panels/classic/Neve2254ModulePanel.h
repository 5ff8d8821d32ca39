#pragma once

#include "panels/classic/MeterSelectKnob.h"
#include "panels/classic/Neve2254Key.h"
#include "panels/classic/Neve2254Toggle.h"
#include "panels/kit/NeedleBallistics.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

/** The faceplate of the Neve 2254/A limiter and compressor: a dark blue-grey plate with a vertical
    meter window at the left edge, the LIMIT LEVEL, THRESHOLD and GAIN MAKE UP pots, the LIMIT
    RECOVERY, COMPRESS RATIO and COMPRESS RECOVERY switches, the LIMIT and COMPRESS levers, the IN key
    with its lamp, and a meter selector between gain reduction and output level. Every control is
    bound to the "comp.neve2254" parameters; "comp.neve2254.limAttackMs" has no control here. Its
    33 ms timer moves the needle toward the selected reading and repaints the meter window alone. */
class Neve2254ModulePanel : public juce::Component, private juce::Timer
{
public:
    /** The width of the solo editor's faceplate when it opens, in pixels. */
    static constexpr int openingWidth = 700;
    /** The height of the solo editor's faceplate when it opens, in pixels (the plate is square). */
    static constexpr int openingHeight = 700;

    /** Binds the controls to the tree's 2254 parameters and starts the meter timer. The look-and-feel
        is accepted and not used. grLevel is the gain reduction in dB (positive = reduction), outLevel
        the linear output level (1.0 = full scale); tree and readings outlive the faceplate. */
    Neve2254ModulePanel (juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& lookAndFeel,
        const std::atomic<float>& grLevel, const std::atomic<float>& outLevel);
    ~Neve2254ModulePanel() override;

    /** The plate, the meter and the legends; the controls draw themselves on top. */
    void paint (juce::Graphics& g) override;
    /** Places the controls on their design points. */
    void resized() override;
    /** Every 33 ms: moves the needle toward the selected reading and repaints the meter window
        when it has to move by more than 0.002 of full scale. */
    void timerCallback() override;

    /** The needle position shown, 0 … 1 of the scale. */
    float needlePosition() const { return needle.shown(); }

    /** The needle position of a gain reduction in dB (the GR scale; not a number gives not a number). */
    static float grPosition (float grDb);
    /** The needle position of a linear output level (the output scale in dB, silence at −90 dB;
        not a number gives not a number). */
    static float outPosition (float level);

    /** The meter window in pixels. */
    juce::Rectangle<int> meterArea() const;
    /** What a needle move repaints: the meter window grown by 3 px. */
    juce::Rectangle<int> meterRepaintArea() const;
    /** What a change of the IN key repaints: the lamp with its drop shadow. */
    juce::Rectangle<int> lampArea() const;

private:
    float unit() const { return float (getHeight()) / 100.0f; }
    void paintPlate (juce::Graphics& g, bool showOutput) const;
    void paintMeterFace (juce::Graphics& g, bool showOutput) const;
    void paintLegends (juce::Graphics& g) const;
    void paintNeedle (juce::Graphics& g) const;
    void paintLamp (juce::Graphics& g) const;
    juce::Rectangle<float> meterFace() const;
    float needleY (float position) const;

    const std::atomic<float>& grLevel;
    const std::atomic<float>& outLevel;
    /** The needle position 0 … 1 of the scale, smoothed toward the selected reading. */
    NeedleBallistics needle;

    NevePot limThreshold;
    NevePot compThreshold;
    NevePot compMakeup;
    NeveBlueSwitch limRecovery;
    NeveBlueSwitch compRatio;
    NeveBlueSwitch compRecovery;
    Neve2254Toggle limitToggle { "LIMIT" };
    Neve2254Toggle compressToggle { "COMPRESS" };
    Neve2254Key inKey { "in" };
    MeterSelectKnob meterSelect;
    NeveLockedZone vuZone;
    std::unique_ptr<juce::ButtonParameterAttachment> limInAttachment, compInAttachment, bypassAttachment;

    bool lampShowsBypass = false;
    /** The plate as it stands for each meter selection (the scale emphasis differs). */
    std::array<SurfaceCache, 2> plates;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Neve2254ModulePanel)
};
