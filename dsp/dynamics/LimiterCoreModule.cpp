/*
 * Turns a model's table and its panel parameters into the settings record of one LimiterCore. Each
 * active block starts from the table's fixed fields, overwrites those the panel controls and hands
 * the record to the core, which processes the audio in place. The table is held by reference, so
 * it must outlive the module.
 */
#include "dsp/dynamics/LimiterCoreModule.h"

#include <algorithm>

namespace kol
{

LimiterCoreModule::LimiterCoreModule (const LimiterModelTable& modelTable)
    : DynamicsModule (modelTable.modelId)
    , table (modelTable)
    , threshold (modelId() + ".threshold")
    , ratio (modelId() + ".ratio")
    , outputGain (modelId() + ".outputGain")
    , overEasy (modelId() + ".overEasy")
    , decay (modelId() + ".decay")
    , gateOn (modelId() + ".gateOn")
    , gateThreshold (modelId() + ".gateThreshold")
{
}

void LimiterCoreModule::prepareForRate()
{
    core.prepare (sampleRate);
}

void LimiterCoreModule::reset()
{
    core.reset();
}

bool LimiterCoreModule::stateIsFinite() const
{
    return core.isFinite();
}

LimiterCore::P LimiterCoreModule::record() const noexcept
{
    LimiterCore::P p = table.fixed;

    const float control = threshold.read (*this, table.thresholdFallback);
    // The clamp acts on the sum: with an offset of -10 and a minimum of -40, a control at -35
    // gives -40, not -45.
    p.thresholdDb = std::clamp (control + table.thresholdOffsetDb, table.thresholdMinDb, table.thresholdMaxDb);

    const float r = table.ratios[common::choiceIndex (
        ratio.read (*this, float (table.fallbackRatio)), table.numRatios, table.fallbackRatio)];
    // A ratio of 4 gives 1 - 1/4 = 0.75; from 1e8 up the table's own slope applies, which need not
    // be 1.
    p.slope = r >= 1.0e8f ? table.infiniteRatioSlope : 1.0f - 1.0f / r;

    if (table.hasOutputGain)
        p.outputGainDb = outputGain.read (*this, 0.0f);

    if (table.overEasyKneeDb > 0.0f && common::switchOn (overEasy.read (*this, 1.0f)))
        p.kneeDb = table.overEasyKneeDb;

    if (table.decaysMs != nullptr)
        p.releaseMs = table.decaysMs[common::choiceIndex (
            decay.read (*this, float (table.fallbackDecay)), table.numDecays, table.fallbackDecay)];

    // With the switch off, both expander fields keep whatever the table's fixed record holds.
    if (table.hasGate && common::switchOn (gateOn.read (*this, 0.0f)))
    {
        p.gateThresholdDb = gateThreshold.read (*this, table.gateThresholdFallback) + table.gateOffsetDb;
        p.gateRangeDb = table.gateRangeDb;
    }

    return p;
}

double LimiterCoreModule::processActive (common::StereoPointers io, int n, const ProcessContext&)
{
    return core.run (io, n, record());
}

} // namespace kol
