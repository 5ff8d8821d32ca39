#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The parameter of the ID in the tree a faceplate binds to. Every ID a faceplate names is
    registered, so a missing one is a programming error: it asserts and throws
    std::invalid_argument naming the ID instead of leaving a dangling reference. */
juce::RangedAudioParameter& treeParam (juce::AudioProcessorValueTreeState& tree, const juce::String& id);

/** The plain value of the ID's parameter in the tree, as the tree keeps it for the audio thread
    (a choice's index, a boolean's 0 or 1), for panels that poll a parameter on a timer. A missing
    ID fails as in treeParam. */
const std::atomic<float>& treeValue (juce::AudioProcessorValueTreeState& tree, const juce::String& id);
