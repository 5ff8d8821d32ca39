#pragma once

#include "panels/console/SslKeyButton.h"
#include "panels/console/SslKnob.h"
#include "panels/console/SslPlate.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The faceplate of the SSL 9000 J four-band equaliser ("eq.ssl9kj."): gain and frequency of the
    HF, HMF, LMF and LF bands, Q of the two mid bands, the two SHELF keys, the E and EQ keys, the
    painted SPLT and SC keys and the row of four lamps. Lays out in hundredths of its height (u)
    and fractions of its width. */
class Ssl9kjModulePanel : public juce::Component
{
public:
    /** Width / height of the faceplate: 1.6 × 5.25 in in the module bay; the solo plug-in shows it
        231 × 759 beside the preamp and the dynamics. */
    static constexpr float aspect = 1.6f / 5.25f;

    inline static const juce::Colour red { 0xffde483eu }; ///< HF caps
    inline static const juce::Colour green { 0xff348a46u }; ///< HMF caps
    inline static const juce::Colour blue { 0xff4280c0u }; ///< LMF caps
    inline static const juce::Colour dark { 0xff323436u }; ///< LF caps
    inline static const juce::Colour ink { 0xffe8e6deu }; ///< faceplate text

    /** Builds the faceplate on the tree's "eq.ssl9kj." parameters; level (the equaliser's input
        level) is kept and never read. Does not size itself. */
    Ssl9kjModulePanel (juce::AudioProcessorValueTreeState& apvts, const std::atomic<float>& level);
    ~Ssl9kjModulePanel() override;

    /** Draws the knob's scale labels at 6.1u around its centre. */
    void scale (juce::Graphics& g, const SslKnob& knob, const ssl::ScaleLabels& labels) const;
    /** Draws a Q knob's legend and its two bell symbols. */
    void qScale (juce::Graphics& g, const SslKnob& knob) const;
    /** Draws the unit caption under a knob. */
    void caption (juce::Graphics& g, const SslKnob& knob, const juce::String& text) const;
    /** Draws a key that is not a control, looking like an unlit SslKeyButton. */
    void paintedKey (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text) const;

    /** The centre of lamp j (0 … 3) of the bottom row. */
    juce::Point<float> lampCentre (int j) const;
    /** True while lamp j is lit: the green one while the equaliser is in circuit, the red one under
        E while the E curves are on; the other two never. */
    bool lampLit (int j) const;

    /** The plate and its engraving (cached per size) and the lamps. */
    void paint (juce::Graphics& g) override;
    /** Places every control from the panel's size. */
    void resized() override;

    /** The equaliser's input level, not shown. */
    const std::atomic<float>& level;

    SslKnob hfGain; ///< "eq.ssl9kj.hfGainDb"
    SslKnob hfFreq; ///< "eq.ssl9kj.hfFrequencyHz"
    SslKnob hmfGain; ///< "eq.ssl9kj.hmfGainDb"
    SslKnob hmfFreq; ///< "eq.ssl9kj.hmfFrequencyHz"
    SslKnob hmfQ; ///< "eq.ssl9kj.hmfQ", inverted
    SslKnob lmfGain; ///< "eq.ssl9kj.lmfGainDb"
    SslKnob lmfFreq; ///< "eq.ssl9kj.lmfFrequencyHz"
    SslKnob lmfQ; ///< "eq.ssl9kj.lmfQ", inverted
    SslKnob lfGain; ///< "eq.ssl9kj.lfGainDb"
    SslKnob lfFreq; ///< "eq.ssl9kj.lfFrequencyHz"
    SslKeyButton hfShelfKey; ///< "SHELF" on "eq.ssl9kj.hfBell": lit while the band is a bell
    SslKeyButton lfShelfKey; ///< "SHELF" on "eq.ssl9kj.lfBell": lit while the band is a bell
    SslKeyButton eKey; ///< "E" on "eq.ssl9kj.eSeries"
    SslKeyButton eqKey; ///< "EQ" on "eq.ssl9kj.bypass": lit while the equaliser is bypassed
    juce::OwnedArray<juce::ButtonParameterAttachment> attachments; ///< one per key, in key order
    NeveLockedZone splitZone; ///< over the painted SPLT key
    NeveLockedZone scZone; ///< over the painted SC key

private:
    void paintPlate (juce::Graphics& g) const;
    juce::Rectangle<int> lampArea (int j) const;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ssl9kjModulePanel)
};
