/*
 * Computes biquad and first-order filter coefficients in double, runs signals through them and
 * evaluates their exact response. Each design function returns a Section with cleared state; a
 * Cascade stores copies of sections and passes the signal through them in the order added.
 * Processing advances a section's state, while the magnitude functions use only the coefficients,
 * so they can be called at any time. maxDifference then compares such an output with another
 * signal.
 */
#include "support/ReferenceCascade.h"

#include <cmath>
#include <limits>

namespace kol::test::reference
{

namespace
{
const double pi = std::acos (-1.0);

// Divides by a0 so that process and magnitude can take the leading denominator coefficient as 1.
Section normalised (double b0, double b1, double b2, double a0, double a1, double a2)
{
    Section s;
    s.b0 = b0 / a0;
    s.b1 = b1 / a0;
    s.b2 = b2 / a0;
    s.a1 = a1 / a0;
    s.a2 = a2 / a0;
    return s;
}

// A slope of 1 removes the term in A and leaves sin(w0) / sqrt(2). The slope must be positive, and
// one far enough above 1 makes the root's argument negative and the result NaN.
double shelfAlpha (double A, double w0, double slope)
{
    return std::sin (w0) / 2.0 * std::sqrt ((A + 1.0 / A) * (1.0 / slope - 1.0) + 2.0);
}
} // namespace

float Section::process (float input)
{
    const double x = input;
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value moves before the newer one is overwritten. y1 keeps the full double, so
    // rounding to float affects the output but not the feedback.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return float (y);
}

double Section::magnitude (double sampleRate, double frequency) const
{
    // Evaluates numerator and denominator on the unit circle as real and imaginary parts; the 1.0
    // below stands for the normalised a0.
    const double w = 2.0 * pi * frequency / sampleRate;
    const double nr = b0 + b1 * std::cos (w) + b2 * std::cos (2.0 * w);
    const double ni = -(b1 * std::sin (w) + b2 * std::sin (2.0 * w));
    const double dr = 1.0 + a1 * std::cos (w) + a2 * std::cos (2.0 * w);
    const double di = -(a1 * std::sin (w) + a2 * std::sin (2.0 * w));
    return std::hypot (nr, ni) / std::hypot (dr, di);
}

double butterworthQ (int order, int k)
{
    // Q falls as k rises: order 4 gives about 1.307 for k = 0 and 0.541 for k = 1.
    return 1.0 / (2.0 * std::sin ((2 * k + 1) * pi / (2.0 * order)));
}

Section secondOrderPass (double sampleRate, double cutoff, double q, bool highpass)
{
    const double w0 = 2.0 * pi * cutoff / sampleRate;
    const double cw = std::cos (w0);
    const double alpha = std::sin (w0) / (2.0 * q);
    // This factor gives unity gain at 0 Hz for the low-pass and at half the sample rate for the
    // high-pass. The gain at the cutoff equals q.
    const double edge = highpass ? (1.0 + cw) : (1.0 - cw);
    return normalised (edge / 2.0, highpass ? -edge : edge, edge / 2.0, 1.0 + alpha, -2.0 * cw, 1.0 - alpha);
}

Section firstOrderPass (double sampleRate, double cutoff, bool highpass)
{
    // The tangent pre-warps the cutoff so that the bilinear transform puts it at the right
    // frequency; it must lie below half the rate. At a quarter of the rate K is 1, giving b0 = 0.5
    // and a1 = 0.
    const double K = std::tan (pi * cutoff / sampleRate);
    Section s;
    s.b0 = highpass ? 1.0 / (1.0 + K) : K / (1.0 + K);
    s.b1 = highpass ? -s.b0 : s.b0;
    s.a1 = (K - 1.0) / (K + 1.0);
    return s;
}

Section peaking (double sampleRate, double frequency, double q, double gainDb)
{
    // Dividing by 40 makes A the square root of the linear gain. The numerator's alpha * A over
    // the denominator's alpha / A then yields A squared at the centre: 12 dB gives A of about
    // 1.995 and a gain of 3.98.
    const double A = std::pow (10.0, gainDb / 40.0);
    const double w0 = 2.0 * pi * frequency / sampleRate;
    const double alpha = std::sin (w0) / (2.0 * q);
    return normalised (
        1.0 + alpha * A, -2.0 * std::cos (w0), 1.0 - alpha * A, 1.0 + alpha / A, -2.0 * std::cos (w0), 1.0 - alpha / A);
}

Section lowShelf (double sampleRate, double frequency, double gainDb, double slope)
{
    const double A = std::pow (10.0, gainDb / 40.0);
    const double w0 = 2.0 * pi * frequency / sampleRate;
    const double cw = std::cos (w0);
    const double beta = 2.0 * std::sqrt (A) * shelfAlpha (A, w0, slope);
    // At 0 Hz the coefficients reduce to a gain of A squared, and at half the sample rate to 1.
    return normalised (A * ((A + 1.0) - (A - 1.0) * cw + beta), 2.0 * A * ((A - 1.0) - (A + 1.0) * cw),
        A * ((A + 1.0) - (A - 1.0) * cw - beta), (A + 1.0) + (A - 1.0) * cw + beta, -2.0 * ((A - 1.0) + (A + 1.0) * cw),
        (A + 1.0) + (A - 1.0) * cw - beta);
}

Section highShelf (double sampleRate, double frequency, double gainDb, double slope)
{
    const double A = std::pow (10.0, gainDb / 40.0);
    const double w0 = 2.0 * pi * frequency / sampleRate;
    const double cw = std::cos (w0);
    const double beta = 2.0 * std::sqrt (A) * shelfAlpha (A, w0, slope);
    // The low shelf mirrored: the signs of the cosine terms swap, so the gain of A squared sits at
    // half the sample rate and 0 Hz stays at 1.
    return normalised (A * ((A + 1.0) + (A - 1.0) * cw + beta), -2.0 * A * ((A - 1.0) + (A + 1.0) * cw),
        A * ((A + 1.0) + (A - 1.0) * cw - beta), (A + 1.0) - (A - 1.0) * cw + beta, 2.0 * ((A - 1.0) - (A + 1.0) * cw),
        (A + 1.0) - (A - 1.0) * cw - beta);
}

Cascade& Cascade::butterworth (int order, double sampleRate, double cutoff, bool highpass)
{
    if (order % 2 == 1)
        sections.push_back (firstOrderPass (sampleRate, cutoff, highpass));
    // The index counts down because butterworthQ gives the highest Q first: order 4 adds 0.541,
    // then 1.307. Order 3 adds one pair with Q 1 after its first-order section.
    for (int k = 0; k < order / 2; ++k)
        sections.push_back (secondOrderPass (sampleRate, cutoff, butterworthQ (order, order / 2 - 1 - k), highpass));
    return *this;
}

Cascade& Cascade::add (const Section& section)
{
    sections.push_back (section);
    return *this;
}

std::vector<float> Cascade::run (const std::vector<float>& input)
{
    std::vector<float> out (input);
    // Each section finishes the whole signal before the next starts, which equals running sample
    // by sample because no section feeds an earlier one. An independent run needs a new Cascade,
    // as the state is kept.
    for (auto& s : sections)
        for (auto& x : out)
            x = s.process (x);
    return out;
}

double Cascade::magnitudeDb (double sampleRate, double frequency) const
{
    // Gains in series multiply, so an empty cascade reads 0 dB.
    double m = 1.0;
    for (const auto& s : sections)
        m *= s.magnitude (sampleRate, frequency);
    return 20.0 * std::log10 (m);
}

double maxDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return std::numeric_limits<double>::infinity();
    double worst = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const double d = std::abs (double (a[i]) - double (b[i]));
        // Caught here because std::max would drop a NaN. Equal infinities also end here, since
        // their difference is NaN.
        if (!std::isfinite (d))
            return std::numeric_limits<double>::infinity();
        worst = std::max (worst, d);
    }
    return worst;
}

} // namespace kol::test::reference
