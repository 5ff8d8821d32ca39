/*
 * Turns a frequency and Q into normalised biquad coefficients through one shared routine; the two
 * public functions differ only in the highpass flag.
 */
#include "dsp/primitives/PassSection.h"

namespace kol
{

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

void designPass (Biquad& section, double sampleRate, double frequency, double q, bool highpass) noexcept
{
    // The negated comparisons also catch NaN; q must be positive because alpha divides by it.
    if (!detail::guardDesignFrequency (sampleRate, frequency) || !(q > 0.0) || !std::isfinite (q) || !(frequency > 0.0))
    {
        section.setIdentity();
        return;
    }

    const double w0 = twoPi * frequency / sampleRate;
    const double c = std::cos (w0);
    const double alpha = std::sin (w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double edge = highpass ? (1.0 + c) : (1.0 - c);

    // Low-pass at a quarter of the sample rate, q 0.5: c = 0, alpha = 1, a0 = 2, so b0 = b2 = 0.25
    // and b1 = 0.5.
    section.b0 = section.b2 = edge / 2.0 / a0;
    section.b1 = (highpass ? -edge : edge) / a0;
    section.a1 = -2.0 * c / a0;
    section.a2 = (1.0 - alpha) / a0;
}
} // namespace

void designHighPass (Biquad& section, double sampleRate, double frequency, double q) noexcept
{
    designPass (section, sampleRate, frequency, q, true);
}

void designLowPass (Biquad& section, double sampleRate, double frequency, double q) noexcept
{
    designPass (section, sampleRate, frequency, q, false);
}

} // namespace kol
