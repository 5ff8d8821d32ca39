#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace kol::state
{

/** Adds to every PARAM of a saved parameter tree the normalised value its parameter holds, as
    the attribute "normalised": the plain "value" cannot carry a value that lies between two
    steps of the parameter's interval. */
void addNormalisedValues (juce::XmlElement& parameterTree, juce::AudioProcessorValueTreeState& tree);

/** Makes a saved parameter tree the tree's state (the framework's replace: a parameter takes its
    entry's plain value, or its default when it has none), then gives every parameter whose entry
    carries a normalised value (taken out of the element) that lands on the entry's plain value
    exactly that normalised value. A state saved without them, or edited by hand, restores from
    its plain values alone. */
void replaceParameterState (juce::AudioProcessorValueTreeState& tree, juce::XmlElement& parameterTree);

/** Writes a parameter tree alone (the framework's copy, which first flushes the parameter
    values) as a state block (StateBlock.h). An invalid tree writes nothing. */
void writeTree (juce::AudioProcessorValueTreeState& tree, juce::MemoryBlock& destination);

/** Whether readTree would restore the block; changes nothing. */
bool isTreeState (juce::AudioProcessorValueTreeState& tree, const void* data, int sizeInBytes);

/** Restores a parameter tree from a block that writeTree wrote. The block is untrusted: one
    that readStateBlock refuses or whose root is not the tree's type (compared ignoring case)
    changes nothing and gives false. Otherwise replaceParameterState runs; a value that is not
    a finite number leaves the parameter as it is. */
bool readTree (juce::AudioProcessorValueTreeState& tree, const void* data, int sizeInBytes);

} // namespace kol::state
