#pragma once

#include "core/Module.h"
#include "dsp/primitives/ModuleCommon.h"

#include <atomic>
#include <cmath>

namespace kol
{

/** One parameter of a module, resolved to the tree's raw atomic the first time it is read
    with a given tree and read lock-free from then on. A non-finite value, a missing tree
    and an unknown ID all read as the caller's fallback, so nothing non-finite reaches DSP. */
class ParameterHandle
{
public:
    /** Builds the handle off the audio thread (the ID is copied once here). */
    explicit ParameterHandle (const juce::String& parameterId)
        : id (parameterId)
    {
    }

    /** The parameter's current plain value for the module's tree, or the fallback. */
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

    /** The value as a choice index into n entries (rounded, clamped; fallback when missing). */
    int readChoice (const Module& owner, int numChoices, int fallbackIndex) const noexcept
    {
        return common::choiceIndex (read (owner, float (fallbackIndex)), numChoices, fallbackIndex);
    }

    /** The value as a switch (on above 0.5). */
    bool readSwitch (const Module& owner, bool fallback = false) const noexcept
    {
        return common::switchOn (read (owner, fallback ? 1.0f : 0.0f));
    }

    /** For an on/off ("bypass") parameter: true while it is below 0.5, or when it is missing. */
    bool meansActive (const Module& owner) const noexcept { return read (owner, 0.0f) < 0.5f; }

    /** True when the tree holds this parameter. */
    bool exists (const Module& owner) const noexcept
    {
        read (owner, 0.0f);
        return raw != nullptr;
    }

private:
    juce::String id;
    // Resolution is cached by the thread that runs the module (one at a time).
    mutable const juce::AudioProcessorValueTreeState* resolvedFor = nullptr;
    mutable std::atomic<float>* raw = nullptr;
};

} // namespace kol
