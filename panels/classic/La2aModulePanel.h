#pragma once

#include "panels/classic/MeterSelect3Knob.h"
#include "panels/kit/La2aToggle.h"
#include "panels/kit/NeedleBallistics.h"
#include "panels/kit/NeedleSweep.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"
#include "panels/kit/VuScale.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

/** The faceplate of the LA-2A optical leveling amplifier: a light-grey plate with the red logo, a
    VU meter in a grey box showing gain reduction or the output level (chosen with the meter
    selector), the GAIN and PEAK REDUCTION knobs, the LIMIT/COMPRESS and POWER levers, a painted
    METER ADJUST thumb screw and the ventilation grille. Its 33 ms timer smooths both readings on
    every tick and repaints only the VU box while the needle moves. */
class La2aModulePanel : public juce::Component, private juce::Timer
{
public:
    /** The plate's width over its height, at which the solo plug-in shows it. */
    static constexpr float aspect = 3.6190476f;
    /** The solo plug-in's opening width in pixels. */
    static constexpr int openingWidth = 1400;
    /** The solo plug-in's opening height in pixels. */
    static constexpr int openingHeight = 386;
    /** The timer period in milliseconds. */
    static constexpr int timerMs = 33;
    /** The gain reduction's ballistics: rises by 0.42 and falls by 0.12 of the distance per tick,
        moving until within 0.004 dB. */
    static constexpr NeedleBallistics::Law reductionLaw { 0.42f, 0.12f, 0.004f, true };
    /** The output level's ballistics: rises by 0.35 and falls by 0.10 per tick, moving while a
        tick changes it by more than 0.001. */
    static constexpr NeedleBallistics::Law levelLaw { 0.35f, 0.10f, 0.001f, false };
    /** The meter's scale: −20 dB at −29.19°, 0 dB at +14.14°, +3 dB at +34°. */
    static constexpr VuScale scale { 68.0f, -34.0f };

    /** Builds the plate on the tree's "comp.la2a." parameters, showing grDb (gain reduction in dB,
        positive = reduction) and outputLevel (linear output peak). The look-and-feel is kept and not
        used. */
    La2aModulePanel (juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& lookAndFeel,
        const std::atomic<float>& grDb, const std::atomic<float>& outputLevel);
    ~La2aModulePanel() override;

    /** The plate, the VU box with its needle and the engraving. */
    void paint (juce::Graphics& g) override;
    /** Lays the controls out on the unit u = height/100. */
    void resized() override;
    /** One meter step: smooths both readings and repaints the VU box when either moved. */
    void timerCallback() override;

    /** The smoothed gain reduction in dB (0 at construction). */
    float getShownGrDb() const { return reduction.shown(); }
    /** The smoothed linear output level (0 at construction). */
    float getShownLevel() const { return level.shown(); }
    /** The level in dB the needle shows for the selector's source, limited to −20 … +3. */
    float meterDb() const;
    /** The needle angle in radians for meterDb. */
    float needleAngle() const;
    /** The needle as it is drawn, for the area a tick repaints. */
    NeedleShape needleShape() const;
    /** The VU box (the meter's case). */
    juce::Rectangle<int> vuBox() const;
    /** The area a moving needle repaints: the VU box with a 3 px margin. */
    juce::Rectangle<int> vuArea() const;
    /** The needle's pivot in the panel's coordinates (below the window). */
    juce::Point<float> needlePivot() const;

private:
    void paintPlate (juce::Graphics& g) const;
    void paintVuBox (juce::Graphics& g) const;
    void paintNeedleAndGlass (juce::Graphics& g) const;
    juce::Rectangle<float> vuWindow() const;

    [[maybe_unused]] juce::LookAndFeel& lookAndFeel;
    const std::atomic<float>& grDb;
    const std::atomic<float>& outputLevel;
    NeedleBallistics reduction { reductionLaw, 0.0f };
    NeedleBallistics level { levelLaw, 0.0f };
    SurfaceCache plate;

public:
    NevePot gain; ///< GAIN knob, −20 … 40 dB
    NevePot peakReduction; ///< PEAK REDUCTION knob, 0 … 100
    La2aToggle modeToggle; ///< LIMIT/COMPRESS lever: right for Limit
    La2aToggle powerToggle; ///< POWER lever: right while in circuit (bypass 0)
    MeterSelect3Knob meterSelect; ///< meter source selector
    NeveLockedZone vuZone; ///< tooltip zone over the VU box
    NeveLockedZone meterAdjustZone; ///< tooltip zone over the painted thumb screw

private:
    std::unique_ptr<juce::ButtonParameterAttachment> modeAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (La2aModulePanel)
};
