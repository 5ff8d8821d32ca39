#pragma once

#include "core/Module.h"
#include "support/ParameterTreeFixture.h"

#include <memory>
#include <vector>

namespace kol::test
{

/** Filter-slot model indices ("routing.filterModel"). */
enum FilterModel : int
{
    emptyFilter = 0,
    ssl9kjFilter = 1,
    neve1073Filter = 2,
    neve1081Filter = 3,
    hlf3cFilter = 4,
    urei565Filter = 5
};

/** A filter-slot module from the factory on a real parameter tree of the prefixes it reads,
    prepared for two channels at a rate. */
class FilterRig
{
public:
    FilterRig (int model, double sampleRate);

    /** Sets a parameter's plain value through the tree. */
    void set (const juce::String& id, float plainValue) { tree.setPlain (id, plainValue); }
    /** Stores a raw value straight into the parameter's atomic (values the host range would snap). */
    void setRaw (const juce::String& id, float rawValue);

    /** Runs the signal on both channels in blocks; returns channel 0 and expects channel 1 to
        match (unless told not to compare, for signals holding NaN). */
    std::vector<float> run (const std::vector<float>& input, int blockSize = 512, bool compareChannels = true);

    /** The parameter prefixes the model reads. */
    static juce::StringArray prefixesFor (int model);

    ParameterTree tree;
    std::unique_ptr<Module> module;
    double sampleRate;
};

} // namespace kol::test
