#pragma once

#include "core/StateGate.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace kol
{

/** A processor's StateGate, handed out through the framework's VST3 client extensions. */
class StateGateExtension : public juce::VST3ClientExtensions, public StateGate
{
public:
    /** The gate for StateGate::interfaceId, nothing for any other identifier. */
    int32_t queryIAudioProcessor (const Steinberg::TUID iid, void** obj) override;
};

} // namespace kol
