#pragma once

#include "core/Module.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>

namespace kol::common
{

/** One parameter a module reads every block: its full ID and the module's fallback for it. */
struct ParameterSpec
{
    juce::String id;       ///< full parameter ID ("filter.urei565.hpfHz")
    float fallback = 0.0f; ///< used without a tree, for an ID the tree lacks and for a non-finite value
};

/** A module's parameters resolved to the tree's raw atomics once per tree, so that the reads
    of a block are plain atomic loads instead of lookups by string. Index it with the module's
    own enumeration of its parameters. */
template <std::size_t N>
class ParameterSet
{
public:
    /** The IDs and fallbacks, in the order of the module's enumeration. */
    explicit ParameterSet (std::array<ParameterSpec, N> specs) : params (std::move (specs)) {}

    /** Resolves every ID against the tree when it is not the tree bound last; otherwise does
        nothing. Takes no lock and allocates nothing, so it may run at the start of a block. */
    void bind (const juce::AudioProcessorValueTreeState* tree) noexcept
    {
        if (bound && tree == boundTree)
            return;

        for (std::size_t i = 0; i < N; ++i)
            sources[i] = tree != nullptr ? tree->getRawParameterValue (params[i].id) : nullptr;
        boundTree = tree;
        bound = true;
    }

    /** The raw (plain) value of parameter i, or its fallback when it is missing or not finite.
        When the owner's tree is not the one bound, the value is looked up by ID instead. */
    float read (std::size_t i, const Module& owner) const noexcept
    {
        if (! bound || owner.apvts != boundTree)
            return finite (owner.value (params[i].id, params[i].fallback), i);

        const auto* source = sources[i];
        return source != nullptr ? finite (source->load (std::memory_order_relaxed), i) : params[i].fallback;
    }

    /** The ID of parameter i. */
    const juce::String& id (std::size_t i) const noexcept { return params[i].id; }

private:
    float finite (float raw, std::size_t i) const noexcept { return std::isfinite (raw) ? raw : params[i].fallback; }

    std::array<ParameterSpec, N> params;
    std::array<const std::atomic<float>*, N> sources {};
    const juce::AudioProcessorValueTreeState* boundTree = nullptr;
    bool bound = false;
};

} // namespace kol::common
