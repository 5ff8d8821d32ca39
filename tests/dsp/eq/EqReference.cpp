/*
 * Builds expected filter responses as a list of functions of sample rate and frequency, which are
 * evaluated only when db() is called. Each builder appends to the list and returns the chain, so
 * calls can be strung together and one chain serves several rates. Analogue sections go through
 * analogue(), which warps the frequency; digital stages and gains are appended directly.
 */
#include "EqReference.h"

#include <cmath>

namespace kol::test::eqref
{

namespace
{
constexpr double pi = 3.14159265358979323846;
using cd = std::complex<double>;

/** 1/Q of a cookbook shelf of a slope. */
double shelfInverseQ (double A, double slope)
{
    // At slope 1 the first term vanishes and the result is √2 for any gain, a Q of about 0.707.
    return std::sqrt ((A + 1.0 / A) * (1.0 / slope - 1.0) + 2.0);
}
} // namespace

Chain& Chain::analogue (double hz, std::function<cd (cd)> prototype)
{
    stages.push_back (
        [hz, prototype] (double fs, double f)
        {
            // At f = hz the tangents cancel and s = j, so the section's own frequency is met
            // exactly at every rate.
            const cd s (0.0, std::tan (pi * f / fs) / std::tan (pi * hz / fs));
            return prototype (s);
        });
    return *this;
}

Chain& Chain::peaking (double hz, double q, double db)
{
    const double A = std::pow (10.0, db / 40.0);
    // At s = j only the middle terms remain and their ratio is A²: for 10 dB, A is 1.778 and the
    // peak 3.162.
    return analogue (hz, [A, q] (cd s) { return (s * s + s * (A / q) + 1.0) / (s * s + s / (A * q) + 1.0); });
}

Chain& Chain::lowShelf (double hz, double db, double slope)
{
    const double A = std::pow (10.0, db / 40.0);
    const double k = std::sqrt (A) * shelfInverseQ (A, slope);
    return analogue (hz, [A, k] (cd s) { return A * (s * s + k * s + A) / (A * s * s + k * s + 1.0); });
}

Chain& Chain::highShelf (double hz, double db, double slope)
{
    const double A = std::pow (10.0, db / 40.0);
    const double k = std::sqrt (A) * shelfInverseQ (A, slope);
    return analogue (hz, [A, k] (cd s) { return A * (A * s * s + k * s + 1.0) / (s * s + k * s + A); });
}

Chain& Chain::highPass2 (double hz, double q)
{
    return analogue (hz, [q] (cd s) { return s * s / (s * s + s / q + 1.0); });
}

Chain& Chain::lowPass2 (double hz, double q)
{
    return analogue (hz, [q] (cd s) { return 1.0 / (s * s + s / q + 1.0); });
}

Chain& Chain::highPass1 (double hz)
{
    return analogue (hz, [] (cd s) { return s / (s + 1.0); });
}

Chain& Chain::lowPass1 (double hz)
{
    return analogue (hz, [] (cd s) { return 1.0 / (s + 1.0); });
}

Chain& Chain::digital (double b0, double b1, double b2, double a1, double a2)
{
    stages.push_back (
        [=] (double fs, double f)
        {
            const cd z1 = std::polar (1.0, -2.0 * pi * f / fs);
            return (b0 + b1 * z1 + b2 * z1 * z1) / (1.0 + a1 * z1 + a2 * z1 * z1);
        });
    return *this;
}

Chain& Chain::gain (double linear)
{
    stages.push_back ([linear] (double, double) { return cd (linear, 0.0); });
    return *this;
}

Chain& Chain::then (const Chain& other)
{
    stages.insert (stages.end(), other.stages.begin(), other.stages.end());
    return *this;
}

double Chain::db (double sampleRate, double hz) const
{
    cd h (1.0, 0.0);
    for (const auto& stage : stages)
        h *= stage (sampleRate, hz);
    // An empty chain leaves h at 1 and gives 0 dB.
    return 20.0 * std::log10 (std::abs (h));
}

} // namespace kol::test::eqref
