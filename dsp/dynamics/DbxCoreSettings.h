#pragma once

#include "dsp/dynamics/LimiterCore.h"

namespace kol::dynamics
{

/** The core settings both dbx models share: RMS detection with program-dependent attack, a
    linear 120 dB/s release and the two colours that grow with gain reduction. */
inline LimiterCore::P dbxFixedSettings() noexcept
{
    LimiterCore::P p;
    p.kneeDb = 0.5f;
    p.attackMs = 5.0f;
    p.releaseMs = 100.0f;
    p.rmsDetect = true;
    p.programAttack = true;
    p.releaseRateDbPerSec = 120.0f;
    p.maxGrDb = 60.0f;
    p.grShape2 = 0.00075f;
    p.grShape3 = 0.005f;
    p.gateThresholdDb = -120.0f;
    return p;
}

/** The slope the dbx models give their "inf:1" setting: 120:1 rather than a hard 1. */
inline constexpr float dbxInfiniteSlope = 0.9916667f;

/** The dbx threshold control is referenced 18 dB below full scale. */
inline constexpr float dbxThresholdOffsetDb = -18.0f;

} // namespace kol::dynamics
