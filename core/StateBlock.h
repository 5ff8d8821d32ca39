#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace kol::state
{

/** Writes an element in the framework's binary XML container: magic "VC2!", the 32-bit
    length of the one-line UTF-8 text, the text, a NUL. */
void writeStateBlock (const juce::XmlElement& xml, juce::MemoryBlock& dest);

/** Reads such a block, or null. The block is untrusted: nothing outside it is read, the
    length field is checked against the block's size before anything is allocated, and a
    block that is too short, has another magic, a length of 0, a length beyond its end,
    text that is not one complete XML document or elements nested deeper than any state
    (which would exhaust the parser's stack) yields null. */
std::unique_ptr<juce::XmlElement> readStateBlock (const void* data, int sizeInBytes);

/** Makes a saved parameter tree safe to hand to the parameter tree: a PARAM whose "value" is
    not a finite number ("nan", "inf") and a parameter the tree lacks both take the
    parameter's current value, so they keep it (the framework would otherwise pass the
    non-finite number on, or return a missing parameter to its default). */
void sanitiseParameterState (juce::XmlElement& parameterTree, juce::AudioProcessorValueTreeState& tree);

/** The first half of sanitiseParameterState: every PARAM of a parameter the tree holds whose
    "value" is not a finite number takes the parameter's current value instead. */
void replaceNonFiniteValues (juce::XmlElement& parameterTree, juce::AudioProcessorValueTreeState& tree);

} // namespace kol::state
