#pragma once

#include "core/ParamDescriptor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace kol
{

/** The registry: every parameter of every deliverable, in registry order. Built once on
    first use (thread-safe), never modified, never moved. */
const std::vector<ParamDescriptor>& allParameters();

/** A new parameter layout with one parameter per registry row whose ID starts with one of
    the prefixes (every row when the list is empty), always in registry order. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayoutFor (const juce::StringArray& prefixes);

/** The skew that puts a row's skew centre at the middle of its normalised range (1 = linear). */
float skewFor (const ParamDescriptor& row);

/** The registry row with this ID, or null. */
const ParamDescriptor* findParameter (const juce::String& id);

} // namespace kol
