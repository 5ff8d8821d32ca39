#pragma once

#include "dsp/dynamics/BlockChunks.h"
#include "dsp/primitives/FastTanh.h"

#include <algorithm>
#include <cmath>

namespace kol::neve
{

/** The output clipper of the models that have one: o = ceiling·tanh(o / ceiling), where the
    ceiling sags with the programme's mean square, 2.5·(1 - 0.04·min(1, left + right mean
    square)), tanh being fastTanh. */
struct OutputClipper
{
    /** The ceiling for the sum of the two channels' mean squares. */
    static double ceiling (double meanSquareSum) noexcept { return 2.5 * (1.0 - 0.04 * std::min (1.0, meanSquareSum)); }

    /** One sample under the ceiling of its mean-square sum. */
    static double clip (double o, double meanSquareSum) noexcept
    {
        const double top = ceiling (meanSquareSum);
        return top * fastTanh (o / top);
    }

    /** clip() over n samples of one channel in place (n at most chunkSize), under their
        ceilings: fastTanh's small-argument polynomial over the whole stretch, which the
        compiler runs two samples at a time, then fastTanh itself for the arguments beyond it. */
    static void clipStretch (float* audio, const double* ceilings, int n) noexcept
    {
        double x[dynamics::chunkSize], shaped[dynamics::chunkSize];
        for (int i = 0; i < n; ++i)
            x[i] = double (audio[i]) / ceilings[i];
        for (int i = 0; i < n; ++i)
            shaped[i] = fastTanhSmall (x[i]);
        for (int i = 0; i < n; ++i)
            if (!(std::abs (x[i]) < 0.5))
                shaped[i] = fastTanh (x[i]);
        for (int i = 0; i < n; ++i)
            audio[i] = float (ceilings[i] * shaped[i]);
    }
};

} // namespace kol::neve
