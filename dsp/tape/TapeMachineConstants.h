#pragma once

#include <array>

namespace kol
{

/** The saturation curve a tape machine runs at four times the rate. */
enum class TapeCurve
{
    a80, ///< tanh with a faint even term
    atr102 ///< soft cubic lift, then tanh with a fainter even term
};

/** The tape response sections of one tape speed. */
struct TapeSpeedSections
{
    double headBumpHz, headBumpQ, headBumpDbAtFull; ///< peaking; gain = dB × head bump (0..2)
    double presenceHz, presenceQ, presenceDb; ///< peaking
    double highCutHz, highCutQ; ///< second-order low-pass
    double lowCutHz, lowCutQ; ///< second-order high-pass
};

/** Everything that tells one tape machine from the other. */
struct TapeMachineConstants
{
    const char* modelId; ///< also the parameter prefix
    TapeCurve curve; ///< saturation curve
    double curveScale; ///< the driven sample is x·input gain·curveScale
    std::array<TapeSpeedSections, 2> speeds; ///< index 0: 15 ips, 1: 30 ips
    double wowHz; ///< wow rate
    double flutterHz; ///< flutter rate
    double depthScale; ///< wow/flutter depth at 100 %
};

} // namespace kol
