#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace kol::solo
{

/** The tree to restore from a parsed saved state, or nothing when the state must change
    nothing: a root other than the tree's type (compared ignoring letter case: the rack's,
    the meter bridge's, any other) or no "PARAM" child for one of this plug-in's parameters.
    Other children are dropped (the last one wins for a repeated ID), non-finite values keep
    the parameter's current value, and the result has the tree's own type. */
std::optional<juce::ValueTree> restorableState (juce::XmlElement& root, juce::AudioProcessorValueTreeState& tree);

} // namespace kol::solo
