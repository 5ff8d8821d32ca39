#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The parameter of the ID in the faceplate's tree. The builders of a faceplate hand it a tree that
    holds every ID it binds; a tree without one is a programming error, reported by an assertion
    and a std::invalid_argument naming the ID instead of a control bound to nothing. */
juce::RangedAudioParameter& requireParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id);

/** The attachment binding the button's toggle state to the tree's boolean (or two-choice)
    parameter of the ID, without an undo manager; on means the parameter's upper end. */
std::unique_ptr<juce::ButtonParameterAttachment> attachButton (
    juce::AudioProcessorValueTreeState& tree, const juce::String& id, juce::Button& button);
