// Baseline: the harness itself (buffer copy) with a module that does nothing.

#include "ModuleBench.h"

namespace
{
struct Silent : kol::Module
{
    juce::String modelId() const override { return "none"; }
    void prepare (double, int, int) override { }
    void reset() override { }
    void processBlock (juce::AudioBuffer<float>&, const kol::ProcessContext&) override { }
    bool isActive() const override { return true; }
};
} // namespace

KOL_MODULE_BENCHMARK (HarnessOnly, new Silent(), juce::StringArray { "input.trim" });
