#include "dsp/dynamics/DynamicsModule.h"

namespace kol
{

DynamicsModule::DynamicsModule (const char* modelIdentifier)
    : id (modelIdentifier)
    , bypass (id + ".bypass")
{
}

void DynamicsModule::prepare (double newSampleRate, int, int)
{
    sampleRate = newSampleRate;
    prepareForRate();
    reset();
}

bool DynamicsModule::isActive() const
{
    return bypass.meansActive (*this);
}

void DynamicsModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    if (!isActive())
    {
        grDb.exchange (0.0f);
        return;
    }

    const common::StereoPointers io (buffer);
    const int n = io.left != nullptr ? buffer.getNumSamples() : 0;
    double reduction = processActive (io, n, context);

    // A NaN or infinite input poisons envelopes and filter memories; start afresh rather than
    // emit garbage for the rest of the session.
    if (!stateIsFinite())
    {
        reset();
        reduction = 0.0;
    }

    common::publishReduction (grDb, reduction);
}

} // namespace kol
