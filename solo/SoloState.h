#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>

// A saved state comes from a host project and is untrusted input: these functions read it
// without ever trusting a length field or a value, and say "no change" when in doubt.

namespace kol::solo
{

/** Parses the framework's binary XML container ("VC2!", 32-bit length, UTF-8 text). Null
    for a block of 8 bytes or fewer, another magic, a zero length or text that is not XML. A
    length larger than the block reads only the bytes present. */
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);

/** The tree to restore from a parsed state, or nothing when the state must change nothing:
    a root tag other than the tree's type (compared ignoring case) or no usable "PARAM" child.
    Kept are "PARAM" children whose "id" names one of the tree's parameters and whose "value"
    is a finite decimal number; the last child wins for a repeated ID. */
std::optional<juce::ValueTree> restorableState (const juce::XmlElement& root,
                                                const juce::AudioProcessorValueTreeState& tree);

} // namespace kol::solo
