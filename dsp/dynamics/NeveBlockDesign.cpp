/*
 * Converts the raw control values of one block into the coefficients and thresholds that the
 * sample loop reads. Choices are looked up in tables, times become one-pole coefficients at the
 * given rate, and each section gets its own envelope design. The result depends on nothing but the
 * arguments, so a caller can keep it until one of them changes.
 */
#include "dsp/dynamics/NeveBlockDesign.h"

#include "core/ChoiceLists.h"

#include "dsp/primitives/ModuleCommon.h"

#include <algorithm>

namespace kol::neve
{

namespace
{
// Recovery values: -1 is the A1 automatic recovery, any other value below 0 the A2.
constexpr const auto& ratios = n2254Ratios.values;
constexpr const auto& compressorRecoveriesMs = n2254CompRecov.values;
constexpr const auto& limiterRecoveriesMs = n2254LimRecov.values;
constexpr const auto& limiterAttacksMs = n2254LimAttack.values;

// The compressor control reads 12 dB above the level at which the bridge starts to act.
constexpr double compressorThresholdOffsetDb = -12.0;

// The raw value is an index into the table, even for controls whose names end in Ms; entry 0 is
// the fallback.
template <typename T, size_t n> T choose (const T (&table)[n], float raw) noexcept
{
    return table[common::choiceIndex (raw, int (n), 0)];
}

double msCoeff (double ms, double fs) noexcept
{
    return common::onePoleCoeff (ms * 0.001, fs);
}

SectionDesign section (bool in, double attackMs, float recoveryMs, const NeveModelTable::AutoPair& a1,
    const NeveModelTable::AutoPair& a2, double fs) noexcept
{
    SectionDesign s;
    s.in = in;
    s.attack = dynamics::EnvelopeShare::of (msCoeff (attackMs, fs));
    if (recoveryMs > 0.0f)
    {
        s.recoveryFast = s.recoverySlow = msCoeff (recoveryMs, fs);
    }
    else
    {
        // The exact float comparison holds because -1 is representable exactly and arrives
        // unchanged from the table.
        const auto& pair = recoveryMs == -1.0f ? a1 : a2;
        s.recoveryFast = common::onePoleCoeff (pair.fastSeconds, fs);
        s.recoverySlow = common::onePoleCoeff (pair.slowSeconds, fs);
    }
    return s;
}
} // namespace

BlockDesign designBlock (const NeveModelTable& table, const Controls& c, double fs) noexcept
{
    BlockDesign d;

    const double u = 1.0 - 1.0 / choose (ratios, c.compRatio);
    // The detector senses the signal after the gain stage, so k is reduction per dB of output over
    // the threshold. A ratio of 4 gives u = 0.75 and k = 0.75 / 0.25 = 3: 1 dB over at the output
    // then stands for 4 dB at the input. The floor of 0.05 takes effect above a ratio of 20 and
    // keeps k below or at 20, where an infinite ratio would otherwise divide by zero.
    d.k = u / std::max (0.05, 1.0 - u);
    d.compressorThresholdDb = c.compThresholdDb + compressorThresholdOffsetDb;
    d.makeup = common::gainFromDb (c.compMakeupDb);
    d.compressor = section (common::switchOn (c.compIn), table.compressorAttackMs,
        choose (compressorRecoveriesMs, c.compRecoveryMs), table.compressorA1, table.compressorA2, fs);

    d.limiterThresholdDb = c.limThresholdDb;
    const double limiterAttackMs
        = table.hasLimiterAttack ? choose (limiterAttacksMs, c.limAttackMs) : table.fixedLimiterAttackMs;
    d.limiter = section (common::switchOn (c.limIn), limiterAttackMs, choose (limiterRecoveriesMs, c.limRecoveryMs),
        table.limiterA1, table.limiterA2, fs);

    d.aGr = msCoeff (3.0, fs);
    d.aMem = common::onePoleCoeff (0.5, fs);
    d.aMs = msCoeff (50.0, fs);
    d.highPass = table.detectorHighPass ? common::DcBlocker::coefficient (40.0, fs) : 0.0;
    return d;
}

} // namespace kol::neve
