/*
 * Binds one rotary slider to the tree parameter of the given ID and keeps its tooltip in step with
 * the value; without such a parameter the slider stands unattached.
 */
#include "panels/console/rack/KolvaKnob.h"

#include "panels/kit/ParamTip.h"

KolvaKnob::KolvaKnob (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId)
{
    auto* found = tree.getParameter (parameterId);
    if (found != nullptr)
        attachment = std::make_unique<juce::SliderParameterAttachment> (*found, slider, tree.undoManager);
    param = found;

    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 52, 12);
    if (param != nullptr)
    {
        // The attachment has set the slider's first value before the callback exists.
        slider.setTooltip (paramTip (*param));
        slider.onValueChange = [this] { slider.setTooltip (paramTip (*param)); };
    }
    addAndMakeVisible (slider);
}

KolvaKnob::~KolvaKnob() = default;

void KolvaKnob::resized()
{
    slider.setBounds (getLocalBounds());
}
