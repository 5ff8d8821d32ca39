#pragma once

#include "core/Module.h"

#include <atomic>
#include <cmath>

namespace kol
{

/** One parameter of a module, resolved to the tree's raw atomic once per tree, so the audio
    thread reads an atomic instead of searching the tree by string every block. */
class RawParameter
{
public:
    /** The parameter ID; the string is built once, off the audio thread. */
    explicit RawParameter (juce::String parameterId)
        : id (std::move (parameterId))
    {
    }

    /** The raw (plain) value; the fallback without a tree, for an ID the tree lacks, or when
        the stored value is not finite. Lock-free and allocation-free. */
    float read (const Module& module, float fallback) const noexcept
    {
        if (module.apvts != resolvedTree)
        {
            resolvedTree = module.apvts;
            raw = resolvedTree != nullptr ? resolvedTree->getRawParameterValue (id) : nullptr;
        }

        if (raw == nullptr)
            return fallback;

        const float v = raw->load (std::memory_order_relaxed);
        return std::isfinite (v) ? v : fallback;
    }

    /** The parameter ID. */
    const juce::String& parameterId() const noexcept { return id; }

private:
    juce::String id;
    mutable juce::AudioProcessorValueTreeState* resolvedTree = nullptr;
    mutable std::atomic<float>* raw = nullptr;
};

} // namespace kol
