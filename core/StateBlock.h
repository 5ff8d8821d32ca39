#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace kol::state
{

/** Writes an element in the framework's binary XML container: magic "VC2!", the 32-bit
    length of the one-line UTF-8 text, the text, a NUL. */
void writeStateBlock (const juce::XmlElement& xml, juce::MemoryBlock& dest);

/** Reads such a block, or null. The block is untrusted: nothing outside it is read, the
    length field is checked against the block's size before anything is allocated, and a
    block that is too short, has another magic or a length of 0 yields null. */
std::unique_ptr<juce::XmlElement> readStateBlock (const void* data, int sizeInBytes);

/** Removes the PARAM children whose "value" is not a finite number ("nan", "inf"), so those
    parameters keep their current values instead of passing non-finite numbers to the DSP. */
void dropNonFiniteParams (juce::XmlElement& parameterTree);

} // namespace kol::state
