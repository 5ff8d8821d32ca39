/*
 * Builds one filter-slot module on a real parameter tree and sends test signals through it.
 * Settings written to the tree reach the module through its apvts pointer. Successive run() calls
 * use the same module, so filter memory carries over between them unless a test resets it.
 */
#include "FilterRig.h"

#include "dsp/ModuleFactory.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

namespace kol::test
{

juce::StringArray FilterRig::prefixesFor (const char* modelId)
{
    // The Neve and SSL filters step with the switches of their own device's equaliser.
    const juce::String id (modelId);
    if (id == ssl9kjFilter)
        return { "filter.ssl9kj.", "eq.ssl9kj." };
    if (id == neve1073Filter)
        return { "filter.neve1073.", "eq.neve1073." };
    if (id == neve1081Filter)
        return { "filter.neve1081.", "eq.neve1081." };
    return { id + "." };
}

FilterRig::FilterRig (const char* modelId, double rate)
    : tree (prefixesFor (modelId))
    , module (createModule (modelId))
    , sampleRate (rate)
{
    if (module != nullptr)
    {
        // Attached first, so prepare() and reset() already run with the tree in place.
        module->apvts = &tree.state();
        module->prepare (rate, 512, 2);
        module->reset();
    }
}

void FilterRig::setRaw (const juce::String& id, float rawValue)
{
    auto* raw = tree.state().getRawParameterValue (id);
    // A fatal assertion leaves only setRaw(); the calling test goes on with the value unset.
    ASSERT_NE (raw, nullptr) << id;
    raw->store (rawValue);
}

std::vector<float> FilterRig::run (const std::vector<float>& input, int blockSize, bool compareChannels)
{
    auto buffer = stereo (input);
    // Needs a non-null module, which the constructor does not enforce.
    runModule (*module, buffer, sampleRate, blockSize);
    std::vector<float> left (buffer.getReadPointer (0), buffer.getReadPointer (0) + input.size());
    const std::vector<float> right (buffer.getReadPointer (1), buffer.getReadPointer (1) + input.size());
    if (compareChannels)
    {
        EXPECT_EQ (left, right) << "the two channels differ";
    }
    return left;
}

} // namespace kol::test
