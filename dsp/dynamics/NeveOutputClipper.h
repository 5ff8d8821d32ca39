#pragma once

#include "dsp/primitives/FastTanh.h"
#include "dsp/primitives/TanhLanes.h"

#include <cmath>

namespace kol::neve
{

/** The output clipper of the models that have one, on a frame's two channels side by side:
    o = ceiling·tanh(o / ceiling), where each channel's ceiling sags with the programme's mean
    square, 2.5·(1 - 0.04·min(1, left + right mean square)). */
struct OutputClipper
{
    /** A frame's DC-blocked samples under the ceilings of their mean-square sums. While both
        arguments lie within fastTanh's small-argument polynomial the pair takes it (each lane
        as fastTanh itself gives it); otherwise the lane tanh, which agrees with fastTanh far
        below float rounding without its library exponential. */
    static lanes::Double2 clip (const lanes::Double2& o, const lanes::Double2& meanSquareSums) noexcept
    {
        const lanes::Double2 one = { 1.0, 1.0 };
        const lanes::Double2 ceiling = 2.5 * (1.0 - 0.04 * (meanSquareSums < one ? meanSquareSums : one));
        lanes::Double2 x = o / ceiling;
        if (std::abs (x[0]) < 0.5 && std::abs (x[1]) < 0.5)
            return ceiling * fastTanhSmall<lanes::Double2, double> (x);
        lanes::tanhInPlace (x);
        return ceiling * x;
    }
};

} // namespace kol::neve
