#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace kol::solo
{

/** Makes a parsed saved state the tree to restore, in place, and tells whether it is one; false
    when the state must change nothing: a root other than the tree's type (compared ignoring
    letter case: the rack's, the meter bridge's, any other) or no "PARAM" child for one of this
    plug-in's parameters. Other children are dropped (the last one wins for a repeated ID),
    non-finite values keep the parameter's current value, and the root takes the tree's own
    type. */
bool restorableState (juce::XmlElement& root, juce::AudioProcessorValueTreeState& tree);

} // namespace kol::solo
