#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The parameter of the ID in the faceplate's tree. The builders of a faceplate hand it a tree that
    holds every ID it binds; a tree without one is a programming error, reported by an assertion
    and a std::invalid_argument naming the ID instead of a control bound to nothing. */
juce::RangedAudioParameter& requireParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id);
