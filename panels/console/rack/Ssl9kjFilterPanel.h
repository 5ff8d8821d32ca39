#pragma once

#include "panels/console/SslKeyButton.h"
#include "panels/console/SslKnob.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The rack's filter-slot faceplate of the SSL 9000 J filters: a wide, low strip with the large
    high-pass and low-pass knobs and the FLTRS IN key between them, on the same "eq.ssl9kj."
    parameters as the filter section of the 9000 J dynamics faceplate. The knobs' size follows the
    height alone (u = height / 100), their centres the width. */
class Ssl9kjFilterPanel : public juce::Component
{
public:
    /** Builds the faceplate on the tree's "eq.ssl9kj." filter parameters. Does not size itself. */
    explicit Ssl9kjFilterPanel (juce::AudioProcessorValueTreeState& apvts);
    ~Ssl9kjFilterPanel() override;

    /** The plate, titles and scales (cached per size). */
    void paint (juce::Graphics& g) override;
    /** Places the knobs and the key from the panel's size. */
    void resized() override;

    SslKnob hpf; ///< "eq.ssl9kj.hpfHz", 16 … 350 Hz
    SslKnob lpf; ///< "eq.ssl9kj.lpfHz", 3 … 22 kHz
    SslKeyButton fltrsInKey; ///< "FLTRS IN", "eq.ssl9kj.filtersIn"
    juce::OwnedArray<juce::ButtonParameterAttachment> attachments; ///< the key's attachment

private:
    void paintPlate (juce::Graphics& g) const;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ssl9kjFilterPanel)
};
