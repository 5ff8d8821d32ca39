#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

namespace kol::state
{

/** Sets every ranged parameter of the tree's processor whose ID is a key of the map to the
    mapped plain value (clamped to its range by the framework), notifying the host; other
    parameters keep their values and unknown keys are ignored. Non-finite values are dropped.
    The flag has no visible effect; callers that reset first pass true. */
void applyParamMap (
    juce::AudioProcessorValueTreeState& tree, const std::map<juce::String, float>& values, bool resetFirst = false);

/** Applies plain values to the ranged parameters of a processor through the normalised range,
    notifying the host: the one path every preset and state applier shares. */
void setPlainNotifying (juce::RangedAudioParameter& parameter, float plainValue);

} // namespace kol::state
