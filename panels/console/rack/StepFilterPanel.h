#pragma once

#include "core/StepFilterConfig.h"
#include "panels/console/SslKeyButton.h"
#include "panels/console/SslKnob.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** The rack's filter-slot faceplate of the data-driven filter models, built from one row of
    kol::stepFilterConfigs(): a stepped switch per filter side that has a step table, or for a
    continuous row two frequency knobs with their on keys; every row gets an IN key on its bypass
    parameter. Lays out in hundredths of its height (p) and fractions of its width. */
class StepFilterPanel : public juce::Component
{
public:
    /** Builds the faceplate of configuration row configIndex (a valid index of
        kol::stepFilterConfigs()) on the tree's parameters of that row. Does not size itself. */
    StepFilterPanel (juce::AudioProcessorValueTreeState& apvts, int configIndex);
    ~StepFilterPanel() override;

    /** The legend of a step frequency in Hz: "OFF" at 0 and below, whole hertz below 1000, else
        kilohertz with one decimal where it is not whole, followed by "k" ("1k", "1.5k", "3.9k"). */
    static juce::String stepLabel (float hz);

    /** The position angles in degrees of n steps, spread evenly from −135 to +135 (a single step
        at −135). */
    static std::vector<float> stepAngles (int n);

    /** Builds a stepped switch on the parameter of the ID with one legend per step, styled and
        faced after the row, and adds it to the panel as a visible child. */
    std::unique_ptr<NeveBlueSwitch> makeStep (
        juce::AudioProcessorValueTreeState& apvts, const juce::String& id, const std::vector<float>& steps);

    /** The plate, titles and (continuous rows) the knob scales, cached per size. */
    void paint (juce::Graphics& g) override;
    /** Places the controls from the panel's size. */
    void resized() override;

    const kol::StepFilterConfig* config; ///< the configuration row (the table lives for the whole run)
    const char* configId; ///< the row's id: plate colours and knob style
    std::unique_ptr<SslKnob> hpfKnob; ///< continuous high-pass knob, else empty
    std::unique_ptr<SslKnob> lpfKnob; ///< continuous low-pass knob, else empty
    std::unique_ptr<NeveBlueSwitch> hpfSwitch; ///< stepped high-pass switch, else empty
    std::unique_ptr<NeveBlueSwitch> lpfSwitch; ///< stepped low-pass switch, else empty
    std::unique_ptr<SslKeyButton> hpfKey; ///< continuous rows: "HPF" on key
    std::unique_ptr<SslKeyButton> lpfKey; ///< continuous rows: "LPF" on key
    std::unique_ptr<SslKeyButton> inKey; ///< "IN", lit while the bypass parameter is off
    juce::OwnedArray<juce::ButtonParameterAttachment> attachments; ///< key attachments in creation order

private:
    void paintPlate (juce::Graphics& g) const;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepFilterPanel)
};
