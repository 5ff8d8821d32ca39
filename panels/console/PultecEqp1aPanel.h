#pragma once

#include "panels/console/PultecKeySwitch.h"
#include "panels/console/PultecKnob.h"
#include "panels/console/PultecStepSwitch.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

/** The faceplate of the Pultec EQP-1A program equaliser on the tree's "eq.pultec." parameters: the
    low boost and attenuation, high boost and attenuation and bandwidth knobs, the low-frequency,
    high-frequency and attenuation-select switches, the IN toggle with its red pilot lamp (lit while
    the equaliser is in circuit) and the painted mains knob, which stays at ON. It is drawn on a
    grid of 362 × 100 design units: the height spans 100 units and the grid is centred across the
    width. No timer, no meter. */
class PultecEqp1aPanel : public juce::Component
{
public:
    /** The plate's width over its height, at which the solo plug-in shows it and the rack places it. */
    static constexpr float aspect = 3.62f;
    /** The solo plug-in's opening width in pixels. */
    static constexpr int openingWidth = 1400;
    /** The solo plug-in's opening height in pixels. */
    static constexpr int openingHeight = 386;
    /** The design grid's width in design units. */
    static constexpr float designWidth = 362.0f;
    /** The design grid's height in design units (the panel's height). */
    static constexpr float designHeight = 100.0f;
    /** The horizontal centres, in design units, of the low boost, low attenuation, high boost and
        high attenuation knobs. */
    static constexpr std::array<float, 4> kx { 104.3f, 150.2f, 211.9f, 259.3f };

    /** Builds and binds every control on the tree's "eq.pultec." parameters. */
    explicit PultecEqp1aPanel (juce::AudioProcessorValueTreeState& tree);
    ~PultecEqp1aPanel() override;

    /** The design unit in pixels: height / 100. */
    float unit() const;
    /** The pixel point of the design point (x, y): (ox + x·u, y·u), ox centring the grid. */
    juce::Point<float> designPoint (float x, float y) const;
    /** True while the pilot lamp is lit: the toggle is off, the equaliser in circuit. */
    bool isPilotLit() const { return !inOut.getToggleState(); }

    /** The plate, its legends and the power knob from the cache, then the pilot lamp. */
    void paint (juce::Graphics& g) override;
    /** Places every control by its design centre and sets the knobs' and switches' geometry. */
    void resized() override;

    PultecKnob lowBoost; ///< "eq.pultec.lowBoost"
    PultecKnob lowAtten; ///< "eq.pultec.lowAttenuation"
    PultecKnob highBoost; ///< "eq.pultec.highBoost"
    PultecKnob highAtten; ///< "eq.pultec.highAttenuation"
    PultecKnob bandwidth; ///< "eq.pultec.bandwidth"
    PultecStepSwitch lowFreq; ///< "eq.pultec.lowFrequencyHz": 20, 30, 60, 100 Hz
    PultecStepSwitch highFreq; ///< "eq.pultec.highFrequencyHz": 3 … 16 kHz
    PultecStepSwitch attenSel; ///< "eq.pultec.attenuationFrequencyHz": 5, 10, 20 kHz
    PultecKeySwitch inOut; ///< IN toggle, on = "eq.pultec.bypass" on
    NeveLockedZone powerZone; ///< tooltip over the painted power knob

private:
    void paintPlate (juce::Graphics& g) const;
    void paintPilotLamp (juce::Graphics& g) const;

    SurfaceCache plate;
    std::unique_ptr<juce::ButtonParameterAttachment> bypassAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PultecEqp1aPanel)
};
