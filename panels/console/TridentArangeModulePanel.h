#pragma once

#include "panels/console/TridentFader.h"
#include "panels/console/TridentKey.h"
#include "panels/console/TridentKnob.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/** The faceplate of the Trident A-Range equaliser ("eq.arange."): four frequency knobs, four
    gain faders with their printed dB scales, three high-pass and three low-pass keys, the EQ
    in/out key with its green lamp (lit while the equaliser is in) and the red PK lamp, painted
    but not driven, on a burgundy plate. Lays out in hundredths of its height (u) and fractions
    of its width. */
class TridentArangeModulePanel : public juce::Component
{
public:
    /** Width / height of the faceplate. */
    static constexpr float aspect = 0.5714286f;
    /** The width the solo plug-in opens the faceplate at. */
    static constexpr int openingWidth = 434;
    /** The height the solo plug-in opens the faceplate at. */
    static constexpr int openingHeight = 759;

    /** Knob centres as fractions of the width (low, LMF, HMF, high). */
    static constexpr std::array<float, 4> knobX { 0.113f, 0.365f, 0.624f, 0.878f };
    /** Fader centres as fractions of the width (low, LMF, HMF, high). */
    static constexpr std::array<float, 4> faderX { 0.12f, 0.372f, 0.627f, 0.878f };
    /** High-pass key centres as fractions of the width (25, 50, 100 Hz). */
    static constexpr std::array<float, 3> hpX { 0.122f, 0.26f, 0.4f };
    /** Low-pass key centres as fractions of the width (9, 12, 15 kHz). */
    static constexpr std::array<float, 3> lpX { 0.6f, 0.74f, 0.88f };

    /** Builds the faceplate on the tree's "eq.arange." parameters. Does not size itself. */
    explicit TridentArangeModulePanel (juce::AudioProcessorValueTreeState& apvts);
    ~TridentArangeModulePanel() override;

    /** The centre of the green EQ lamp in panel coordinates. */
    juce::Point<float> eqLampCentre() const;
    /** The pixels the EQ lamp can touch, its glow included: what the panel repaints when the
        EQ key changes. */
    juce::Rectangle<int> eqLampArea() const;
    /** True while the green EQ lamp is lit: the EQ key's toggle is off (the equaliser is in). */
    bool eqLampLit() const { return !eqIn.getToggleState(); }

    /** One printed fader scale centred at the x fraction of the width. */
    void paintScale (juce::Graphics& g, float xFraction) const;

    /** The plate with its printing (cached per size) and the EQ lamp over it. */
    void paint (juce::Graphics& g) override;
    /** Places every control from the panel's size. */
    void resized() override;

    TridentKnob lowFreq; ///< "eq.arange.lowFrequencyHz": 50, 80, 100, 150
    TridentKnob lmfFreq; ///< "eq.arange.lmfFrequencyHz": 250, 500, 1K, 2K
    TridentKnob hmfFreq; ///< "eq.arange.hmfFrequencyHz": 3, 5, 7, 9
    TridentKnob highFreq; ///< "eq.arange.highFrequencyHz": 8, 10, 12, 15
    TridentFader lowGain; ///< "eq.arange.lowGainDb"
    TridentFader lmfGain; ///< "eq.arange.lmfGainDb"
    TridentFader hmfGain; ///< "eq.arange.hmfGainDb"
    TridentFader highGain; ///< "eq.arange.highGainDb"
    TridentKey hp25; ///< "eq.arange.hp25hz"
    TridentKey hp50; ///< "eq.arange.hp50hz"
    TridentKey hp100; ///< "eq.arange.hp100hz"
    TridentKey lp9k; ///< "eq.arange.lp9k"
    TridentKey lp12k; ///< "eq.arange.lp12k"
    TridentKey lp15k; ///< "eq.arange.lp15k"
    TridentKey eqIn; ///< "eq.arange.bypass", inverted: lit while the equaliser is in
    NeveLockedZone peakZone; ///< over the PK lamp, which shows no reading
    juce::OwnedArray<juce::ButtonParameterAttachment> attachments; ///< the seven keys, in creation order

private:
    void paintPlate (juce::Graphics& g) const;
    void paintLamp (juce::Graphics& g, float cx, juce::Colour colour, bool glow, float brighten, float darken) const;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TridentArangeModulePanel)
};
