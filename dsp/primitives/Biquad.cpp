#include "dsp/primitives/Biquad.h"

namespace kol
{

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

/** cookbook shelf term: 2·sqrt(A)·alpha */
double shelfBeta (double A, double s, double slope)
{
    const double alpha = (s / 2.0) * std::sqrt ((A + 1.0 / A) * (1.0 / slope - 1.0) + 2.0);
    return 2.0 * std::sqrt (A) * alpha;
}
} // namespace

void Biquad::setNormalised (double nb0, double nb1, double nb2, double a0, double na1, double na2) noexcept
{
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = na1 / a0;
    a2 = na2 / a0;

    // A shelf slope steeper than the cookbook allows (or an extreme gain) leaves the square
    // root negative; such a section would turn every sample into NaN.
    if (!std::isfinite (b0 + b1 + b2 + a1 + a2))
        setIdentity();
}

void Biquad::passUnity() noexcept
{
    // At 0 dB numerator and denominator are equal, but running them as designed still leaves
    // rounding residue in the feedback path (a tail of tiny non-zero samples after the input
    // stops); the identity is the same response and passes every sample exactly.
    setIdentity();
}

bool Biquad::beginGainDesign (
    double sampleRate, double& frequency, double gainDb, bool shapeIsValid, double& A) noexcept
{
    if (!detail::guardDesignFrequency (sampleRate, frequency) || !shapeIsValid || !std::isfinite (gainDb))
    {
        setIdentity();
        return false;
    }

    A = std::pow (10.0, gainDb / 40.0);
    if (A == 1.0)
    {
        passUnity();
        return false;
    }
    return true;
}

void Biquad::peaking (double sampleRate, double frequency, double q, double gainDb) noexcept
{
    double A = 1.0;
    if (!beginGainDesign (sampleRate, frequency, gainDb, std::isfinite (q) && q > 0.0, A))
        return;

    const double w0 = twoPi * frequency / sampleRate;
    const double c = std::cos (w0);
    const double alpha = std::sin (w0) / (2.0 * q);
    setNormalised (1.0 + alpha * A, -2.0 * c, 1.0 - alpha * A, 1.0 + alpha / A, -2.0 * c, 1.0 - alpha / A);
}

void Biquad::lowShelf (double sampleRate, double frequency, double gainDb, double slope) noexcept
{
    designShelf (sampleRate, frequency, gainDb, slope, false);
}

void Biquad::highShelf (double sampleRate, double frequency, double gainDb, double slope) noexcept
{
    designShelf (sampleRate, frequency, gainDb, slope, true);
}

void Biquad::designShelf (double sampleRate, double frequency, double gainDb, double slope, bool high) noexcept
{
    double A = 1.0;
    if (!beginGainDesign (sampleRate, frequency, gainDb, slope > 0.0, A))
        return;

    // The high shelf is the low shelf mirrored about a quarter of the rate: cos w0 changes
    // sign, and so do b1 and a1 (exactly, in floating point too).
    const double w0 = twoPi * frequency / sampleRate;
    const double c = high ? -std::cos (w0) : std::cos (w0);
    const double mirror = high ? -1.0 : 1.0;
    const double beta = shelfBeta (A, std::sin (w0), slope);
    setNormalised (A * ((A + 1.0) - (A - 1.0) * c + beta), mirror * (2.0 * A * ((A - 1.0) - (A + 1.0) * c)),
        A * ((A + 1.0) - (A - 1.0) * c - beta), (A + 1.0) + (A - 1.0) * c + beta,
        mirror * (-2.0 * ((A - 1.0) + (A + 1.0) * c)), (A + 1.0) + (A - 1.0) * c - beta);
}

double Biquad::magnitudeAt (double sampleRate, double frequency) const noexcept
{
    const double w = twoPi * frequency / sampleRate;
    const double cw = std::cos (w), c2w = std::cos (2.0 * w);
    const double sw = std::sin (w), s2w = std::sin (2.0 * w);
    const double nr = b0 + b1 * cw + b2 * c2w;
    const double ni = -b1 * sw - b2 * s2w;
    const double dr = 1.0 + a1 * cw + a2 * c2w;
    const double di = -a1 * sw - a2 * s2w;
    return std::sqrt ((nr * nr + ni * ni) / (dr * dr + di * di));
}

} // namespace kol
