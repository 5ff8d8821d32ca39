#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace kol::state
{

/** Writes a parameter tree (the framework's copy, which first flushes the parameter values)
    as XML in the framework's binary XML container ("VC2!", 32-bit length, UTF-8 text, NUL).
    An invalid tree writes nothing. */
void writeTree (juce::AudioProcessorValueTreeState& tree, juce::MemoryBlock& destination);

/** Restores a parameter tree from a block written by writeTree. The block is untrusted: a
    block that is not such a container, does not parse or has another root tag changes
    nothing and gives false; a parameter whose stored value is not a finite number takes its
    default, as a missing one does. */
bool readTree (juce::AudioProcessorValueTreeState& tree, const void* data, int sizeInBytes);

/** The XML document of a binary XML container, or null. Reads no byte outside the block
    (whatever its length field claims) and refuses documents nested deeper than a state
    block can be, which would otherwise exhaust the parser's stack. */
std::unique_ptr<juce::XmlElement> parseBinaryXml (const void* data, int sizeInBytes);

} // namespace kol::state
