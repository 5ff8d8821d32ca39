#pragma once

#include <array>

namespace kol::ui
{

/** A loudness target of the footer: its name and the ceilings its readouts are measured against. */
struct LoudnessTarget
{
    const char* name;
    float integratedLufs;
    float shortTermLufs;
    float momentaryLufs;
    float truePeakDbtp;
};

/** The number of loudness targets (the rows the editor stores, 0 … count − 1). */
constexpr int loudnessTargetCount = 13;

/** The first rows form the section "STREAMING", the rest "GENRE / BROADCAST". */
constexpr int streamingTargetCount = 6;

/** The loudness targets in the order of the footer's list; the editor stores a row number, so
    the order must never change. */
const std::array<LoudnessTarget, loudnessTargetCount>& loudnessTargets();

/** The target of a stored row, the row limited to the table first. */
const LoudnessTarget& loudnessTargetAt (int row);

} // namespace kol::ui
