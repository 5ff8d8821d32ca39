#pragma once

#include "panels/console/SslKnob.h"
#include "panels/console/SslPlate.h"
#include "panels/console/SslSlideKey.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

/** The faceplate of the SSL 4000 G stereo bus compressor ("comp.sslg."): threshold, make-up,
    side-chain high-pass, mix and fade-rate knobs, the ratio, attack and release switches, the IN
    and AUTO FADE keys and the gain-reduction meter, whose needle follows the reading through a
    33 ms timer, rising fast and falling slowly. Lays out in hundredths of its height (u) and
    fractions of its width. */
class SslGCompModulePanel : public juce::Component, private juce::Timer
{
public:
    /** Width / height of the faceplate: 3 × 5.25 in in the module bay; the solo plug-in opens it
        at 434 × 759. */
    static constexpr float aspect = 3.0f / 5.25f;

    /** Builds the faceplate on the tree's "comp.sslg." parameters, reading the gain reduction
        (dB, positive = more reduction) from grDb; starts the needle timer. Does not size itself. */
    SslGCompModulePanel (
        juce::AudioProcessorValueTreeState& apvts, juce::LookAndFeel& lookAndFeel, const std::atomic<float>& grDb);
    ~SslGCompModulePanel() override;

    /** Installs on the knob a face of eleven dots, the (angle in degrees, text) labels and the blue
        console knob. */
    static void knobScale (SslKnob& knob, ssl::ScaleLabels labels);

    /** Styles the switch: one position angle in degrees per legend, legends (and their click boxes)
        at 1.78 knob radii, and a face of dots, legends and the blue console knob. */
    static void switchScale (NeveBlueSwitch& control, std::vector<float> anglesDeg);

    /** The needle angle in degrees (clockwise from 12 o'clock) for a gain reduction in dB:
        −46° at 0 dB to +46° at 20 dB, the reading clamped to that scale. */
    static float needleAngleDeg (float db);

    /** The meter housing in panel coordinates. */
    juce::Rectangle<int> meterHousing() const;

    /** Moves the needle toward the reading (rise 0.42, fall 0.12 of the distance per tick) and
        repaints the housing, unless it is within 0.004 dB of the reading. */
    void timerCallback() override;

    /** The plate, engraving and meter; the needle moves over the cached faceplate. */
    void paint (juce::Graphics& g) override;
    /** Places every control from the panel's size. */
    void resized() override;

    /** The look-and-feel the owner passes; the faceplate draws its own look. */
    juce::LookAndFeel& lookAndFeel;
    /** The gain-reduction reading in dB. */
    const std::atomic<float>& grDb;
    /** The gain reduction the needle shows, in dB. */
    float needleDb = 0.0f;

    SslKnob thresholdKnob; ///< "comp.sslg.threshold", −15 … 15
    SslKnob makeupKnob; ///< "comp.sslg.makeup", 0 … 15
    SslKnob hpfKnob; ///< "comp.sslg.sidechainHpf", drawn over 0 … 350
    SslKnob mixKnob; ///< "comp.sslg.mix", 0 … 100
    SslKnob fadeRateKnob; ///< "comp.sslg.fadeRate", 5 … 50
    NeveBlueSwitch ratioSwitch; ///< "comp.sslg.ratio": 2, 4, 10
    NeveBlueSwitch attackSwitch; ///< "comp.sslg.attack": .1 … 30 ms
    NeveBlueSwitch releaseSwitch; ///< "comp.sslg.release": .1 … 1.2 s and AUTO
    SslSlideKey inKey; ///< "IN", engaged while "comp.sslg.bypass" is off
    SslSlideKey autoFadeKey; ///< "AUTO FADE", "comp.sslg.autoFade"
    NeveLockedZone meterZone; ///< the meter's tooltip
    std::unique_ptr<juce::ButtonParameterAttachment> inAttachment; ///< inKey to "comp.sslg.bypass"
    std::unique_ptr<juce::ButtonParameterAttachment> autoFadeAttachment; ///< autoFadeKey to "comp.sslg.autoFade"

private:
    void paintPlate (juce::Graphics& g) const;
    void paintNeedle (juce::Graphics& g) const;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SslGCompModulePanel)
};
