#include "FilterRig.h"

#include "dsp/ModuleFactory.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

namespace kol::test
{

juce::StringArray FilterRig::prefixesFor (int model)
{
    switch (model)
    {
    case ssl9kjFilter:
        return { "filter.ssl9kj.", "eq.ssl9kj." };
    case neve1073Filter:
        return { "filter.neve1073.", "eq.neve1073." };
    case neve1081Filter:
        return { "filter.neve1081.", "eq.neve1081." };
    case hlf3cFilter:
        return { "filter.hlf3c." };
    case urei565Filter:
        return { "filter.urei565." };
    default:
        return { "filter." };
    }
}

FilterRig::FilterRig (int model, double rate)
    : tree (prefixesFor (model))
    , module (createFilterModule (model))
    , sampleRate (rate)
{
    if (module != nullptr)
    {
        module->apvts = &tree.state();
        module->prepare (rate, 512, 2);
        module->reset();
    }
}

void FilterRig::setRaw (const juce::String& id, float rawValue)
{
    auto* raw = tree.state().getRawParameterValue (id);
    ASSERT_NE (raw, nullptr) << id;
    raw->store (rawValue);
}

std::vector<float> FilterRig::run (const std::vector<float>& input, int blockSize, bool compareChannels)
{
    auto buffer = stereo (input);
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
