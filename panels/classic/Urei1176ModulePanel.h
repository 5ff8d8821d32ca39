#pragma once

#include "panels/classic/U1176ButtonColumn.h"
#include "panels/classic/VuDial.h"
#include "panels/kit/NeedleBallistics.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** The faceplate of the UREI 1176LN limiting amplifier: a wide black plate with the INPUT and
    OUTPUT knobs, the ATTACK and RELEASE knobs, a column of RATIO keys (4, 8, 12, 20 and OFF for
    bypass), an amber VU meter showing gain reduction or the output level, a column of METER keys,
    the maker's badge and the model and name lines. Its 33 ms timer smooths both readings,
    repaints the meter when its needle moves and lights the RATIO key the parameters hold. */
class Urei1176ModulePanel : public juce::Component, private juce::Timer
{
public:
    /** The width of the solo editor's faceplate when it opens, in pixels. */
    static constexpr int openingWidth = 1400;
    /** The height of the solo editor's faceplate when it opens, in pixels. */
    static constexpr int openingHeight = 257;

    /** What the meter shows, by the row of the METER column. */
    enum MeterSource
    {
        gainReduction = 0, ///< "GR"
        outputPlus8 = 1, ///< "+8": the output level with 8 dB added
        outputPlus4 = 2, ///< "+4": the output level with 4 dB added
        meterOff = 3 ///< "OFF": the window dark
    };

    /** Binds the knobs and the RATIO column to the tree's 1176 parameters and starts the timer.
        The look-and-feel is stored and not used; grDb is the gain reduction in dB (positive =
        reduction), outputLevel the linear output peak; tree and readings outlive the faceplate. */
    Urei1176ModulePanel (juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& lookAndFeel,
        const std::atomic<float>& grDb, const std::atomic<float>& outputLevel);
    ~Urei1176ModulePanel() override;

    /** The plate, the captions, the meter and the badge and name lines. */
    void paint (juce::Graphics& g) override;
    /** Places the knobs, the columns and the meter zone. */
    void resized() override;
    /** Every 33 ms: smooths both readings, repaints the meter when the needle has to move and
        lights the RATIO key of the parameters' ratio and bypass. */
    void timerCallback() override;

    /** The smoothed gain reduction in dB. */
    float shownGainReduction() const { return shownGrDb.shown(); }
    /** The smoothed linear output level. */
    float shownOutputLevel() const { return shownLevel.shown(); }
    /** The level in dB the needle shows for the source, within −20 … +3. */
    static float needleLevelDb (int source, float shownGrDb, float shownLevel);
    /** The angle of a level in dB on the meter scale, radians clockwise from 12 o'clock (−20 dB at
        −30.9°, 0 dB at +14.97°, +3 dB at +36°). */
    static float scaleAngle (float levelDb);

    /** The meter in pixels. */
    juce::Rectangle<int> meterArea() const;
    /** What a needle move or a new meter source repaints: the meter grown by 4 px. */
    juce::Rectangle<int> meterRepaintArea() const;

private:
    float unit() const { return float (getHeight()) / 100.0f; }
    void selectRatio (int row);
    void showRatioKey();
    void paintPlate (juce::Graphics& g, bool meterDark) const;
    void paintMeterCase (juce::Graphics& g, bool meterDark) const;
    void paintNeedle (juce::Graphics& g) const;
    juce::Rectangle<float> meterWindow() const;
    /** The needle's length on its dial. */
    float needleLength (const VuDial& dial) const;

    [[maybe_unused]] juce::LookAndFeel& lookAndFeel;
    const std::atomic<float>& grDb;
    const std::atomic<float>& outputLevel;
    /** The smoothed gain reduction in dB. */
    NeedleBallistics shownGrDb;
    /** The smoothed linear output level. */
    NeedleBallistics shownLevel;

    NevePot input;
    NevePot output;
    NevePot attack;
    NevePot release;
    U1176ButtonColumn ratioColumn;
    U1176ButtonColumn meterColumn;
    const std::atomic<float>* ratioValue;
    const std::atomic<float>* bypassValue;
    NeveLockedZone vuZone;

    juce::RangedAudioParameter& ratioParam;
    juce::RangedAudioParameter& bypassParam;
    /** The plate with the meter lit and with it dark. */
    std::array<SurfaceCache, 2> plates;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Urei1176ModulePanel)
};
