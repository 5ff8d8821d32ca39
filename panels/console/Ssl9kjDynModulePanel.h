#pragma once

#include "panels/console/SslKeyButton.h"
#include "panels/console/SslKnob.h"
#include "panels/console/SslPlate.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** The faceplate of the SSL 9000 J channel's filters ("eq.ssl9kj." high- and low-pass with the
    FLT key) and dynamics ("comp.ssl9kj.": ratio, threshold, release, side-chain high-pass, mix,
    the P, F, LINK and DYN keys and a five-lamp gain-reduction ladder on a 50 ms timer), with the
    console's gate/expander painted below. A section whose module is not in the chain is disabled,
    greyed and covered by a zone naming the slot model to choose. Lays out in hundredths of its
    height (u) and fractions of its width. */
class Ssl9kjDynModulePanel : public juce::Component, private juce::Timer
{
public:
    /** Width / height of the faceplate: 1.6 × 5.25 in in the module bay; the solo plug-in shows it
        232 × 759 right of the equaliser. */
    static constexpr float aspect = 1.6f / 5.25f;

    inline static const juce::Colour ink { 0xffe8e6deu }; ///< dividers and section titles
    inline static const juce::Colour gold { 0xffbc9c46u }; ///< side-chain and mix caps
    inline static const juce::Colour blue { 0xff4280c0u }; ///< compressor caps
    inline static const juce::Colour pink { 0xffe86298u }; ///< low-pass cap
    inline static const juce::Colour dark { 0xff323436u }; ///< high-pass cap

    /** The gain reductions in dB at which the ladder's lamps light, from the top. */
    static constexpr std::array<float, 5> grSteps { 20.0f, 14.0f, 10.0f, 6.0f, 3.0f };

    /** Builds the faceplate; grDb is the compressor's gain reduction in dB; filtersLive and
        compLive tell which sections are wired in the chain. Starts the ladder timer. Does not size
        itself. */
    Ssl9kjDynModulePanel (
        juce::AudioProcessorValueTreeState& apvts, const std::atomic<float>& grDb, bool filtersLive, bool compLive);
    ~Ssl9kjDynModulePanel() override;

    /** Draws the knob's scale labels at 6u around its centre. */
    void scale (juce::Graphics& g, const SslKnob& knob, const ssl::ScaleLabels& labels) const;
    /** Draws a key that is not a control. */
    void paintedKey (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text) const;
    /** The scale labels the faceplate prints around the knob (empty for knobs without). */
    const ssl::ScaleLabels& scaleOf (const SslKnob& knob) const;

    /** The area of the gain-reduction ladder, the only part the timer repaints. */
    juce::Rectangle<int> ladderArea() const;
    /** The centre of ladder lamp k (0 = top, 20 dB … 4 = bottom, 3 dB). */
    juce::Point<float> ladderLamp (int k) const;

    /** Takes the reading (0 while the compressor is not live) and repaints the ladder when it
        moved by more than 0.05 dB. */
    void timerCallback() override;

    /** The plate and its engraving (cached per size), the lamps and the ladder. */
    void paint (juce::Graphics& g) override;
    /** The slate veils and lock badges over the sections that are not live. */
    void paintOverChildren (juce::Graphics& g) override;
    /** Places every control from the panel's size. */
    void resized() override;

    /** The gain-reduction reading in dB. */
    const std::atomic<float>& grDb;
    /** The gain reduction the ladder shows, in dB. */
    float shownGr = 0.0f;

    SslKnob hpf; ///< "eq.ssl9kj.hpfHz"
    SslKnob lpf; ///< "eq.ssl9kj.lpfHz"
    SslKnob ratio; ///< "comp.ssl9kj.ratio"
    SslKnob threshold; ///< "comp.ssl9kj.threshold", inverted
    SslKnob release; ///< "comp.ssl9kj.release"
    SslKnob scHpf; ///< "comp.ssl9kj.hpf"
    SslKnob mix; ///< "comp.ssl9kj.mix"
    SslKeyButton peakKey; ///< "P" on "comp.ssl9kj.peak"
    SslKeyButton fastKey; ///< "F" on "comp.ssl9kj.fast"
    SslKeyButton linkKey; ///< "LINK" on "comp.ssl9kj.link"
    SslKeyButton dynKey; ///< "DYN" on "comp.ssl9kj.bypass", lit while the compressor is in circuit
    SslKeyButton fltKey; ///< "FLT" on "eq.ssl9kj.filtersIn"
    juce::OwnedArray<juce::ButtonParameterAttachment> attachments; ///< P, F, LINK, DYN, FLT
    NeveLockedZone filterZone; ///< over the filters while they are not live
    NeveLockedZone compZone; ///< over the dynamics while they are not live
    NeveLockedZone gateZone; ///< over the painted NORM key
    NeveLockedZone dynScZone; ///< over the painted DYN SC key
    NeveLockedZone preZone; ///< over the painted PRE key
    NeveLockedZone keyZone; ///< over the painted KEY key
    /** The filter section is wired in the chain. */
    bool filtersLive;
    /** The dynamics section is wired in the chain. */
    bool compLive;

    /** The centre of filter lamp i (0 left of FLT, 1 beside the low-pass knob). */
    juce::Point<float> filterLamp (int i) const;
    /** The centre of the LINK lamp. */
    juce::Point<float> linkLamp() const;
    /** The centre of the green lamp under the DYN key. */
    juce::Point<float> dynLamp() const;

private:
    void paintPlate (juce::Graphics& g) const;
    juce::Rectangle<int> lampArea (juce::Point<float> centre) const;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ssl9kjDynModulePanel)
};
