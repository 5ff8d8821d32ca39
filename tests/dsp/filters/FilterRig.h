#pragma once

#include "core/Module.h"
#include "support/ParameterTreeFixture.h"

#include <memory>
#include <vector>

namespace kol::test
{

/** Model IDs of the filter-slot models. */
inline constexpr const char* ssl9kjFilter = "filter.ssl9kj";
inline constexpr const char* neve1073Filter = "filter.neve1073";
inline constexpr const char* neve1081Filter = "filter.neve1081";
inline constexpr const char* hlf3cFilter = "filter.hlf3c";
inline constexpr const char* urei565Filter = "filter.urei565";

/** A filter-slot module of a model ID on a real parameter tree of the prefixes it reads,
    prepared for two channels at a rate. */
class FilterRig
{
public:
    FilterRig (const char* modelId, double sampleRate);

    /** Sets a parameter's plain value through the tree. */
    void set (const juce::String& id, float plainValue) { tree.setPlain (id, plainValue); }
    /** Stores a raw value straight into the parameter's atomic (values the host range would snap). */
    void setRaw (const juce::String& id, float rawValue);

    /** Runs the signal on both channels in blocks; returns channel 0 and expects channel 1 to
        match (unless told not to compare, for signals holding NaN). */
    std::vector<float> run (const std::vector<float>& input, int blockSize = 512, bool compareChannels = true);

    /** The parameter prefixes the model reads. */
    static juce::StringArray prefixesFor (const char* modelId);

    ParameterTree tree;
    std::unique_ptr<Module> module;
    double sampleRate;
};

} // namespace kol::test
