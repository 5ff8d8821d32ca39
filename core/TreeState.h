#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace kol::state
{

/** Writes a parameter tree alone (the framework's copy, which first flushes the parameter
    values) as a state block (StateBlock.h). An invalid tree writes nothing. */
void writeTree (juce::AudioProcessorValueTreeState& tree, juce::MemoryBlock& destination);

/** Restores a parameter tree from a block that writeTree wrote. The block is untrusted: one
    that readStateBlock refuses or whose root is not the tree's type (compared ignoring case)
    changes nothing and gives false. Otherwise the framework's replace runs: a parameter takes
    its entry's value, or its default when it has no entry; a value that is not a finite
    number leaves the parameter as it is. */
bool readTree (juce::AudioProcessorValueTreeState& tree, const void* data, int sizeInBytes);

} // namespace kol::state
