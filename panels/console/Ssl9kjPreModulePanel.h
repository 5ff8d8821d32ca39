#pragma once

#include "panels/console/SslKeyButton.h"
#include "panels/console/SslKnob.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The faceplate of the SSL 9000 J microphone preamplifier ("preamp.ssl9kj."): the MIC GAIN knob
    and the 20dB PAD, HIGH Z, polarity and 48V keys, with the channel input's routing matrix, BUS
    and LINE trims painted and covered by zones that say they are not modelled. Lays out in
    hundredths of its height (u) and fractions of its width. */
class Ssl9kjPreModulePanel : public juce::Component
{
public:
    /** Width / height of the faceplate: 1.6 × 5.25 in in the module bay; the solo plug-in shows it
        231 × 759 left of the equaliser. */
    static constexpr float aspect = 1.6f / 5.25f;

    /** Builds the faceplate on the tree's "preamp.ssl9kj." parameters. Does not size itself. */
    explicit Ssl9kjPreModulePanel (juce::AudioProcessorValueTreeState& apvts);
    ~Ssl9kjPreModulePanel() override;

    /** The centre of the 48V lamp, right of the 48V key. */
    juce::Point<float> phantomLamp() const;

    /** The plate and its decoration (cached per size) and the 48V lamp. */
    void paint (juce::Graphics& g) override;
    /** Places every control from the panel's size. */
    void resized() override;

    SslKnob gainKnob; ///< MIC GAIN, "preamp.ssl9kj.gain", 15 … 75 dB
    SslKeyButton padKey; ///< "20dB PAD", "preamp.ssl9kj.pad"
    SslKeyButton hizKey; ///< "HIGH Z", "preamp.ssl9kj.hiz"
    SslKeyButton polarityKey; ///< "Ø", "preamp.ssl9kj.polarity"
    SslKeyButton phantomKey; ///< "48V", "preamp.ssl9kj.phantom"
    juce::OwnedArray<juce::ButtonParameterAttachment> attachments; ///< PAD, HIGH Z, polarity, 48V
    NeveLockedZone lineZone; ///< over the painted LINE trim
    NeveLockedZone busZone; ///< over the painted BUS trim
    NeveLockedZone routingZone; ///< over the painted routing matrix

private:
    void paintPlate (juce::Graphics& g) const;
    juce::Rectangle<int> phantomLampArea() const;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ssl9kjPreModulePanel)
};
