#pragma once

#include "core/ModelTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace kol::ui
{

/** The ID of a stage's "routing.*Model" parameter. */
const juce::String& modelParameterOf (ChainStage stage);

/** The rack's seven "routing.*Model" parameters, resolved once: what the window's parts read on
    every tick to follow the chain's models. */
class RoutingModels
{
public:
    /** Looks the seven parameters up in the tree. */
    explicit RoutingModels (juce::AudioProcessorValueTreeState& tree);

    /** The stage's current model: its raw value to the nearest integer, halves away from zero;
        −1 when the tree has no such parameter. */
    int of (ChainStage stage) const;

private:
    std::array<std::atomic<float>*, std::size (chainStages)> values {};
};

} // namespace kol::ui
