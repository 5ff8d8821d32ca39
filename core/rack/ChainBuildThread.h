#pragma once

#include "core/rack/KolvariumProcessor.h"

/** Builds and publishes a new chain whenever a chain-shaping parameter has changed. */
class KolvariumProcessor::ChainBuildThread : public juce::Thread
{
public:
    explicit ChainBuildThread (KolvariumProcessor& processor)
        : juce::Thread ("Kolvarium Chain Builder")
        , owner (processor)
    {
    }

    void run() override;

private:
    KolvariumProcessor& owner;
};
