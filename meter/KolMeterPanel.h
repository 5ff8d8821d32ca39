#pragma once

#include "meter/MeterBridgeLaws.h"
#include "meter/MeterFace.h"
#include "meter/MeterFaceView.h"
#include "panels/kit/NeedleBallistics.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

/** The meter bridge's face: a dark console strip with screwed cheeks, twin VU meters or two LED
    level bars, the LUFS bar against the loudness target, six readouts, five display keys bound to
    the "meter.bridge." settings and the red RST key. Its 33 ms timer loads the processor's seven
    readings, moves the needles, keeps the peak holds and repaints only the parts whose picture
    changed; a tick with steady readings repaints nothing. RST raises "meter.bridge.reset" (the
    processor clears its readings at its next block) and clears the panel's holds at once. */
class KolMeterPanel : public juce::Component, private juce::Timer
{
public:
    /** The processor's readings the panel shows; they outlive the panel. */
    struct Sources
    {
        const std::atomic<float>& momentary; ///< momentary loudness, LUFS
        const std::atomic<float>& shortTerm; ///< short-term loudness, LUFS
        const std::atomic<float>& integrated; ///< integrated loudness, LUFS
        const std::atomic<float>& range; ///< loudness range, LU
        const std::atomic<float>& truePeak; ///< true-peak maximum, dBTP
        const std::atomic<float>& peakL; ///< decaying sample peak of the left channel, linear
        const std::atomic<float>& peakR; ///< decaying sample peak of the right channel, linear
    };

    /** A display key: a cream push key in a dark frame, pressed while on. */
    class Key : public juce::Button
    {
    public:
        /** A key of the name, toggling on click. */
        explicit Key (const juce::String& name);
        /** The text on the key. */
        juce::String label;
        /** Frame, key and label on the key's height (the framework's hover and down flags are not shown). */
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    };

    /** The width over the height the face is designed at. */
    static constexpr float aspect = 1200.0f / 220.0f;
    /** The width the editor opens at, in pixels (one unit per pixel). */
    static constexpr int openingWidth = 1200;
    /** The height the editor opens at, in pixels. */
    static constexpr int openingHeight = 220;
    /** The timer period in milliseconds. */
    static constexpr int timerMs = 33;
    /** The VU needles: 0.3 of the way up, 0.06 of the way down per tick, still within 0.02 dB. */
    static constexpr NeedleBallistics::Law needleLaw { 0.3f, 0.06f, 0.02f, false };
    /** The factor a LED hold sinks by per tick under AUTO. */
    static constexpr float autoHoldDecay = 0.999f;
    /** The dB the held true peak sinks by per tick under AUTO. */
    static constexpr float autoTruePeakFallDb = 0.02f;

    /** The face on the tree's "meter.bridge." settings, showing the readings. */
    KolMeterPanel (juce::AudioProcessorValueTreeState& tree, const Sources& sources);
    ~KolMeterPanel() override;

    /** The face as the last tick saw it (the keys paint themselves). */
    void paint (juce::Graphics& g) override;
    /** Lays the keys and RST out on the width's scale. */
    void resized() override;
    /** One meter step: loads the readings and the settings, moves the needles and holds, and
        repaints the parts that changed. */
    void timerCallback() override;
    /** A press on RST (any button) raises the reset request and clears the holds. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** RST shows pressed while the pressed pointer stays on it. */
    void mouseDrag (const juce::MouseEvent& event) override;
    /** RST comes up. */
    void mouseUp (const juce::MouseEvent& event) override;

    /** The smoothed level of the left needle in dB (−45 at rest). */
    float getDisplayDbL() const { return needles[0].shown(); }
    /** The smoothed level of the right needle in dB. */
    float getDisplayDbR() const { return needles[1].shown(); }
    /** The left LED hold, linear. */
    float getHoldL() const { return holds.peak[0]; }
    /** The right LED hold, linear. */
    float getHoldR() const { return holds.peak[1]; }
    /** The held true peak in dBTP (−120 when none). */
    float getTruePeakHold() const { return holds.truePeak; }
    /** What the face shows now. */
    const kol::meter::MeterFaceView& view() const { return shown; }
    /** The RST key's rectangle in pixels. */
    juce::Rectangle<float> getRstBounds() const { return rstBounds; }
    /** True while RST shows pressed. */
    bool isRstDown() const { return rstDown; }

    Key vuKey; ///< "VU": twin VU meters instead of LED bars
    Key srcKey; ///< "S": the LUFS bar shows short-term loudness
    Key sqKey; ///< "SQ": square LEDs
    Key holdKey; ///< "PEAK": peak hold
    Key autoKey; ///< "AUTO": decaying peak hold

private:
    std::array<Key*, kol::meter::layout::keyCount> allKeys();
    kol::meter::MeterReadings load() const;
    kol::meter::MeterSettings settings() const;
    void followHolds (const kol::meter::MeterReadings& r);
    void followNeedles (const kol::meter::MeterReadings& r);
    void show (const kol::meter::MeterFaceView& next);
    void repaintUnlessEmpty (juce::Rectangle<int> area);
    void setRstDown (bool down);
    bool isOn (const juce::RangedAudioParameter& p) const { return p.getValue() > 0.5f; }

    [[maybe_unused]] juce::AudioProcessorValueTreeState& apvts;
    Sources sources;
    juce::RangedAudioParameter& vuParam;
    juce::RangedAudioParameter& squareParam;
    juce::RangedAudioParameter& shortTermParam;
    juce::RangedAudioParameter& holdParam;
    juce::RangedAudioParameter& autoParam;
    juce::RangedAudioParameter& targetLufsParam;
    juce::RangedAudioParameter& targetTpParam;
    juce::RangedAudioParameter* const resetParam; ///< null when the tree has no reset request

    std::array<NeedleBallistics, 2> needles { NeedleBallistics { needleLaw, kol::meter::needleFloorDb },
        NeedleBallistics { needleLaw, kol::meter::needleFloorDb } };
    kol::meter::MeterHolds holds;
    kol::meter::MeterReadings readings;
    kol::meter::MeterFaceView shown;
    MeterFace cachedFace;
    juce::Rectangle<float> rstBounds;
    bool rstDown = false;

    std::array<std::unique_ptr<juce::ButtonParameterAttachment>, kol::meter::layout::keyCount> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KolMeterPanel)
};
