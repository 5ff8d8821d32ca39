#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The parameter of the ID in the tree a faceplate binds to. Every ID a faceplate names is
    registered, so a missing one is a programming error: it asserts and throws
    std::invalid_argument naming the ID instead of leaving a dangling reference. */
juce::RangedAudioParameter& treeParam (juce::AudioProcessorValueTreeState& tree, const juce::String& id);
