#pragma once

#include "panels/classic/Api312Key.h"
#include "panels/kit/NeedleBallistics.h"
#include "panels/kit/NeedleSweep.h"
#include "panels/kit/NeveEqButton.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"
#include "panels/kit/VuScale.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

/** The faceplate of the API 312 microphone preamp card: the blue logo, a round amber VU meter of
    the module's output level with a red PEAK lamp, the blue GAIN pot, the amber PAD, POL and 3:1
    lamp keys, a painted 48V lamp and the white IN key. Its 33 ms timer moves the needle a quarter
    of the way to the level per tick and repaints only the meter and the lamp while they move. The
    IN key shows pressed while the preamp is bypassed. */
class Api312ModulePanel : public juce::Component, private juce::Timer
{
public:
    /** The card's width over its height, at which the solo plug-in shows it. */
    static constexpr float aspect = 0.2857143f;
    /** The solo plug-in's opening width in pixels. */
    static constexpr int openingWidth = 300;
    /** The solo plug-in's opening height in pixels. */
    static constexpr int openingHeight = 1050;
    /** The timer period in milliseconds. */
    static constexpr int timerMs = 33;
    /** The needle's law: a quarter of the distance per tick both ways, still within 0.01 dB. */
    static constexpr NeedleBallistics::Law needleLaw { 0.25f, 0.25f, 0.01f, true };
    /** The meter's scale: −20 dB at −33.05°, 0 dB at +20.47°, +3 dB at +45°. */
    static constexpr VuScale scale { 84.0f, -39.0f };

    /** Builds the card on the tree's "preamp.api312." parameters, showing levelDb (the module's
        output level in dB, floor −60). The look-and-feel is kept and not used. */
    Api312ModulePanel (
        juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& lookAndFeel, const std::atomic<float>& levelDb);
    ~Api312ModulePanel() override;

    /** The plate, the meter, the lamps and the engraving. */
    void paint (juce::Graphics& g) override;
    /** Lays the controls out on the unit u = height/100. */
    void resized() override;
    /** One meter step: loads the level and repaints the meter and the PEAK lamp when the needle moved. */
    void timerCallback() override;

    /** The smoothed level in dB the needle and the PEAK lamp show (−20 at construction). */
    float getShownDb() const { return needle.shown(); }
    /** True while the PEAK lamp is lit: the shown level has reached 0 dB. */
    bool isPeakLit() const { return needle.shown() >= 0.0f; }
    /** The needle angle in radians for the shown level (limited to −20 … +3.2 dB). */
    float needleAngle() const;
    /** The needle as it is drawn, for the area a tick repaints. */
    NeedleShape needleShape() const;
    /** The needle's pivot in the panel's coordinates. */
    juce::Point<float> needlePivot() const;
    /** The area a moving needle repaints: the meter's square with a 3 px margin. */
    juce::Rectangle<int> vuArea() const;
    /** The area a change of the PEAK lamp repaints: the lamp with its whole glow. */
    juce::Rectangle<int> peakArea() const;

private:
    void paintPlate (juce::Graphics& g) const;
    void paintVuFace (juce::Graphics& g) const;
    void paintVuCover (juce::Graphics& g) const;
    void paintNeedle (juce::Graphics& g) const;
    void paintPeakLamp (juce::Graphics& g) const;
    juce::Path faceDisc() const;
    static void engraved (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float size,
        juce::Justification justification, juce::Colour colour);

    [[maybe_unused]] juce::LookAndFeel& lookAndFeel;
    const std::atomic<float>& levelDb;
    NeedleBallistics needle { needleLaw, -20.0f };
    SurfaceCache plate;
    SurfaceCache vuCover;

public:
    NevePot gain; ///< GAIN pot, 0 … 60 dB
    Api312Key padKey; ///< PAD key, −20 dB pad
    Api312Key polarityKey; ///< POL key, polarity reversal
    Api312Key ratioKey; ///< 3:1 key, output transformer tap
    NeveEqButton inKey; ///< IN key: pressed while bypassed
    NeveLockedZone phantomZone; ///< tooltip zone over the painted 48V lamp
    NeveLockedZone vuZone; ///< tooltip zone over the VU meter

private:
    std::unique_ptr<juce::ButtonParameterAttachment> padAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> polarityAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> ratioAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> bypassAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Api312ModulePanel)
};
