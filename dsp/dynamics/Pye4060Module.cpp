#include "dsp/dynamics/Pye4060Module.h"

#include "core/ChoiceLists.h"

namespace kol
{

namespace
{

LimiterCore::P fixedSettings() noexcept
{
    LimiterCore::P p;
    p.kneeDb = 2.0f;
    p.attackMs = 0.4f;
    p.maxGrDb = 60.0f;
    p.gateThresholdDb = -120.0f;
    return p;
}

const LimiterModelTable& modelTable()
{
    // The threshold control reads in dBm: 0 dBFS sits 22 dB above its zero.
    static const LimiterModelTable t { "limiter.pye4060", fixedSettings(), pyeRatios.values, pyeRatios.count, 1, 1.0f,
        -22.0f, -60.0f, -3.0f, 8.0f, false, 0.0f, pyeDecays.values, pyeDecays.count, 2, true, -18.0f, -50.0f, 30.0f };
    return t;
}
} // namespace

Pye4060Module::Pye4060Module()
    : LimiterCoreModule (modelTable())
{
}

} // namespace kol
