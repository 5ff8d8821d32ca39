#pragma once

#include "core/Module.h"
#include "dsp/primitives/ModuleCommon.h"

#include <atomic>
#include <cmath>

namespace kol::eq
{

/** One parameter of an equaliser, resolved to the tree's raw atomic the first time it is read
    with a given tree and read lock-free from then on. A missing tree, an unknown ID and a
    non-finite value all read as the caller's fallback, so nothing non-finite reaches DSP. */
class Parameter
{
public:
    /** Copies the ID once, off the audio thread. */
    explicit Parameter (const juce::String& parameterId) : id (parameterId) {}

    /** The plain value for the owner's tree, or the fallback. */
    float read (const Module& owner, float fallback) const noexcept
    {
        if (owner.apvts != resolvedFor)
        {
            resolvedFor = owner.apvts;
            raw = resolvedFor != nullptr ? resolvedFor->getRawParameterValue (id) : nullptr;
        }

        if (raw == nullptr)
            return fallback;

        const float v = raw->load (std::memory_order_relaxed);
        return std::isfinite (v) ? v : fallback;
    }

    /** The value as a choice index into n entries (rounded, clamped). */
    int readChoice (const Module& owner, int numChoices, int fallbackIndex) const noexcept
    {
        return common::choiceIndex (read (owner, float (fallbackIndex)), numChoices, fallbackIndex);
    }

    /** The value as a switch (on at 0.5 and above). */
    bool readSwitch (const Module& owner, bool fallback = false) const noexcept
    {
        return common::switchOn (read (owner, fallback ? 1.0f : 0.0f));
    }

    /** True while the owner's on/off parameter is off (below 0.5), or when it is missing. */
    bool meansActive (const Module& owner) const noexcept { return read (owner, 0.0f) < 0.5f; }

private:
    juce::String id;
    // Resolved by the one thread that runs the module at a time.
    mutable const juce::AudioProcessorValueTreeState* resolvedFor = nullptr;
    mutable std::atomic<float>* raw = nullptr;
};

} // namespace kol::eq
