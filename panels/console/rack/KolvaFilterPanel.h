#pragma once

#include "panels/console/rack/KolvaKnob.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveEqButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The faceplate of the rack's own KF-1 clean filter on the tree's "filter.clean." parameters: a
    high-pass section on the left and a low-pass section on the right, each with an on key, a
    frequency knob (a framework slider drawn by the look-and-feel in force, the rack's in the rack
    window) and a slope switch, and the IN key (lit while the filter is in) in the top right corner.
    Lays out on the unit height / 150 and paints on the unit height / 200. No timer, no meter. */
class KolvaFilterPanel : public juce::Component
{
public:
    /** Builds and binds every control on the tree's "filter.clean." parameters. */
    explicit KolvaFilterPanel (juce::AudioProcessorValueTreeState& tree);
    ~KolvaFilterPanel() override;

    /** The plate, the badge, the title, the rules and the legends. */
    void paint (juce::Graphics& g) override;
    /** Places the keys, knobs and switches from the width and height. */
    void resized() override;

    NeveEqButton hpfKey; ///< HPF on, "filter.clean.hpfOn"
    NeveEqButton lpfKey; ///< LPF on, "filter.clean.lpfOn"
    NeveEqButton inKey; ///< IN, inverted on "filter.clean.bypass"
    KolvaKnob hpfKnob; ///< "filter.clean.hpfHz"
    KolvaKnob lpfKnob; ///< "filter.clean.lpfHz"
    NeveBlueSwitch hpfSlopeSwitch; ///< "filter.clean.hpfSlope", 6 … 48 dB/oct
    NeveBlueSwitch lpfSlopeSwitch; ///< "filter.clean.lpfSlope", 6 … 48 dB/oct

private:
    /** One legend of the plate, centred on centreX below top. */
    void legend (juce::Graphics& g, const juce::String& text, int centreX, int top) const;

    juce::OwnedArray<juce::ButtonParameterAttachment> keyAttachments;
    std::unique_ptr<juce::ButtonParameterAttachment> bypassAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KolvaFilterPanel)
};
