#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** A plain rotary slider with an editable text box below it (52 × 12 px at every size), drawn by
    the look-and-feel in force and bound to one parameter of the tree; its tooltip follows the
    value (the paramTip text). A missing parameter leaves the slider unbound, with no tooltip. */
class KolvaKnob : public juce::Component
{
public:
    /** The knob on the tree's parameter of the ID. */
    KolvaKnob (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId);
    ~KolvaKnob() override;

    /** Gives the slider the whole knob. */
    void resized() override;

    /** The visible control. */
    juce::Slider slider;

private:
    std::unique_ptr<juce::SliderParameterAttachment> attachment;
    juce::RangedAudioParameter* param = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KolvaKnob)
};
