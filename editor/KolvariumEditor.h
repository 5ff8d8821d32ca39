#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class KolvariumProcessor;

/** The rack window. */
class KolvariumEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit KolvariumEditor (KolvariumProcessor& owner);
    ~KolvariumEditor() override;

    void paint (juce::Graphics& g) override;

    /** The processor the window shows. */
    KolvariumProcessor& rack;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KolvariumEditor)
};

/** Builds the rack window for the processor (the rack deliverable hands this to its processor). */
juce::AudioProcessorEditor* createKolvariumEditor (KolvariumProcessor& processor);
