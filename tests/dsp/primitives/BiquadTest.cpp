/*
 * Checks a second-order filter section against separately built reference formulas and against its
 * own edge rules: exact pass-through, designs that leave the running state alone, and detection of
 * a state that has blown up. One helper designs a section from a shape and its settings, a twin
 * builds the reference from the same settings, and noise is then pushed through sample by sample.
 * A section carries memory from call to call, so the table-driven tests build a new one for each
 * case.
 */
#include "dsp/primitives/Biquad.h"
#include "support/DspHarness.h"
#include "support/ReferenceCascade.h"

#include <gtest/gtest.h>

#include <random>

#include <limits>

namespace
{

namespace ref = kol::test::reference;

// Filters a copy, so the caller's input stays intact for comparison. The section is not reset
// before or after: it goes on from the memory it has and keeps what the last sample left, which
// the state test relies on.
std::vector<float> runSection (kol::Biquad& bq, const std::vector<float>& in)
{
    std::vector<float> out (in);
    for (auto& x : out)
        x = bq.process (x);
    return out;
}

/** Loud noise followed by silence: a pass-through must also return exact zeros afterwards. */
std::vector<float> noiseThenSilence()
{
    auto s = kol::test::signal::noise (4096, 0.9f);
    s.resize (8192, 0.0f);
    return s;
}

enum class Shape
{
    peaking,
    lowShelf,
    highShelf
};

// Peaking takes Q before gain, while the shelves take gain before slope. All of them are doubles,
// so a swapped pair would compile without a warning.
void design (kol::Biquad& bq, Shape shape, double fs, double f, double gainDb, double qOrSlope)
{
    switch (shape)
    {
    case Shape::peaking:
        bq.peaking (fs, f, qOrSlope, gainDb);
        break;
    case Shape::lowShelf:
        bq.lowShelf (fs, f, gainDb, qOrSlope);
        break;
    case Shape::highShelf:
        bq.highShelf (fs, f, gainDb, qOrSlope);
        break;
    }
}

// Has to map the arguments exactly as design does, or the two would be compared at different
// settings.
ref::Section reference (Shape shape, double fs, double f, double gainDb, double qOrSlope)
{
    switch (shape)
    {
    case Shape::peaking:
        return ref::peaking (fs, f, qOrSlope, gainDb);
    case Shape::lowShelf:
        return ref::lowShelf (fs, f, gainDb, qOrSlope);
    case Shape::highShelf:
        return ref::highShelf (fs, f, gainDb, qOrSlope);
    }
    // Reached only by a value outside the three enumerators; it keeps the function from running
    // off its end without a return.
    return {};
}

TEST (Biquad, NewSectionPassesThrough)
{
    kol::Biquad bq;
    const auto in = noiseThenSilence();
    EXPECT_EQ (runSection (bq, in), in);
}

TEST (Biquad, ZeroDecibelDesignsAreExactPassThrough)
{
    const auto in = noiseThenSilence();
    struct Case
    {
        Shape shape;
        double frequency, qOrSlope;
    };
    // At 0 dB the cookbook amplitude is 10^(0 / 40) = 1, which makes numerator and denominator
    // equal for all three shapes. The samples are still compared without tolerance, so a rounding
    // error in a single one fails the case.
    for (const auto& c : { Case { Shape::peaking, 1000.0, 0.7 }, Case { Shape::peaking, 12000.0, 4.0 },
             Case { Shape::lowShelf, 100.0, 1.0 }, Case { Shape::lowShelf, 300.0, 0.9 },
             Case { Shape::highShelf, 8000.0, 1.0 }, Case { Shape::highShelf, 10000.0, 0.9 },
             Case { Shape::highShelf, 12000.0, 0.8 }, Case { Shape::highShelf, 16000.0, 0.6 } })
    {
        kol::Biquad bq;
        design (bq, c.shape, 48000.0, c.frequency, 0.0, c.qOrSlope);
        EXPECT_EQ (runSection (bq, in), in) << int (c.shape) << " at " << c.frequency;
        for (double f : { 20.0, 1000.0, 23000.0 })
            EXPECT_NEAR (bq.magnitudeAt (48000.0, f), 1.0, 1e-12);
    }
}

TEST (Biquad, SixDecibelShelvesReachExactlySixAtTheirExtremes)
{
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (double slope : { 1.0, 0.9, 0.8, 0.6 })
            for (double gain : { 6.0, -6.0 })
            {
                kol::Biquad low, high;
                low.lowShelf (fs, 200.0, gain, slope);
                high.highShelf (fs, 5000.0, gain, slope);
                // Slope shapes only the transition, so each shelf must reach its full gain at its
                // own end whatever the slope: the low shelf at 0 Hz, the high shelf at fs / 2. A
                // gain of 6 dB is a magnitude of about 1.9953, -6 dB about 0.5012.
                EXPECT_NEAR (20.0 * std::log10 (low.magnitudeAt (fs, 0.0)), gain, 1e-9);
                EXPECT_NEAR (20.0 * std::log10 (high.magnitudeAt (fs, fs / 2.0)), gain, 1e-9);
                // The other extreme stays flat.
                EXPECT_NEAR (20.0 * std::log10 (low.magnitudeAt (fs, fs / 2.0)), 0.0, 1e-9);
                EXPECT_NEAR (20.0 * std::log10 (high.magnitudeAt (fs, 0.0)), 0.0, 1e-9);
            }
}

TEST (Biquad, DesignsAndRunsAsTheCookbookFormulas)
{
    struct Case
    {
        Shape shape;
        double fs, frequency, gainDb, qOrSlope;
    };
    const Case cases[] = {
        { Shape::peaking, 44100.0, 1000.0, 12.0, 0.7 },
        { Shape::peaking, 48000.0, 3500.0, -18.0, 2.5 },
        { Shape::peaking, 96000.0, 60.0, 4.0, 10.0 },
        { Shape::lowShelf, 44100.0, 80.0, 15.0, 1.0 },
        { Shape::lowShelf, 48000.0, 220.0, -10.0, 0.9 },
        { Shape::highShelf, 44100.0, 12000.0, 8.0, 0.8 },
        { Shape::highShelf, 96000.0, 10000.0, -16.0, 0.6 },
        { Shape::highShelf, 48000.0, 7000.0, 16.0, 1.0 },
    };
    const auto in = kol::test::signal::noise (4096, 0.5f);
    for (const auto& c : cases)
    {
        kol::Biquad bq;
        design (bq, c.shape, c.fs, c.frequency, c.gainDb, c.qOrSlope);
        auto expected = reference (c.shape, c.fs, c.frequency, c.gainDb, c.qOrSlope);
        // Compared one by one, so the reference has to share the section's normalisation and sign
        // convention, not just its response.
        EXPECT_NEAR (bq.b0, expected.b0, 1e-12);
        EXPECT_NEAR (bq.b1, expected.b1, 1e-12);
        EXPECT_NEAR (bq.b2, expected.b2, 1e-12);
        EXPECT_NEAR (bq.a1, expected.a1, 1e-12);
        EXPECT_NEAR (bq.a2, expected.a2, 1e-12);

        ref::Cascade chain;
        chain.add (expected);
        // Far looser than the coefficient check, because the section's output is rounded to float
        // at every sample.
        EXPECT_LT (ref::maxDifference (runSection (bq, in), chain.run (in)), 1e-5);
        // The table's frequencies run from 60 Hz to 12 kHz, so 30 Hz lies below and 15 kHz above
        // each of them, and 15 kHz is still under Nyquist at 44.1 kHz.
        for (double f : { 30.0, c.frequency, 15000.0 })
            EXPECT_NEAR (20.0 * std::log10 (bq.magnitudeAt (c.fs, f)), chain.magnitudeDb (c.fs, f), 1e-9);
    }
}

TEST (Biquad, DesignKeepsStateAndResetKeepsCoefficients)
{
    kol::Biquad bq;
    bq.peaking (48000.0, 1000.0, 1.0, 6.0);
    runSection (bq, kol::test::signal::noise (64, 0.5f));
    const auto memories = std::vector<double> { bq.x1, bq.x2, bq.y1, bq.y2 };

    // A redesign swaps coefficients only. The memories must survive even a change of shape, so
    // that a filter adjusted while audio runs carries on from where it was.
    bq.highShelf (48000.0, 4000.0, -3.0, 1.0);
    EXPECT_EQ ((std::vector<double> { bq.x1, bq.x2, bq.y1, bq.y2 }), memories);

    // Taken after the second design, so reset is shown to leave the shelf in place: a section can
    // be restarted without being designed again.
    const auto coefficients = std::vector<double> { bq.b0, bq.b1, bq.b2, bq.a1, bq.a2 };
    bq.reset();
    EXPECT_EQ ((std::vector<double> { bq.x1, bq.x2, bq.y1, bq.y2 }), (std::vector<double> (4, 0.0)));
    EXPECT_EQ ((std::vector<double> { bq.b0, bq.b1, bq.b2, bq.a1, bq.a2 }), coefficients);
}

TEST (Biquad, UndesignableArgumentsGivePassThroughNotNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto in = noiseThenSilence();
    struct Case
    {
        Shape shape;
        double fs, frequency, gainDb, qOrSlope;
    };
    // Each row breaks the formulas in its own way: a non-finite argument, a zero rate, or a zero Q
    // or slope that is divided by. For the 40 dB shelf with slope 3, A = 10 and the term under the
    // root is (10 + 0.1) * (1/3 - 1) + 2, about -4.73.
    const Case cases[] = {
        { Shape::peaking, 48000.0, nan, 6.0, 1.0 },
        { Shape::peaking, 48000.0, 1000.0, inf, 1.0 },
        { Shape::peaking, 48000.0, 1000.0, 6.0, 0.0 },
        { Shape::peaking, 0.0, 1000.0, 6.0, 1.0 },
        { Shape::lowShelf, nan, 100.0, 6.0, 1.0 },
        { Shape::lowShelf, 48000.0, 100.0, 6.0, 0.0 },
        // A slope steeper than 1 with a large gain makes the cookbook's square root negative.
        { Shape::highShelf, 48000.0, 5000.0, 40.0, 3.0 },
        { Shape::highShelf, 48000.0, 5000.0, -nan, 1.0 },
    };
    for (const auto& c : cases)
    {
        kol::Biquad bq;
        // Starts from a valid 9 dB bell, so a refused design has to overwrite it with a
        // pass-through; simply keeping the old coefficients would fail.
        bq.peaking (48000.0, 500.0, 1.0, 9.0);
        design (bq, c.shape, c.fs, c.frequency, c.gainDb, c.qOrSlope);
        EXPECT_EQ (runSection (bq, in), in);
    }
}

TEST (Biquad, BrokenStateIsDetected)
{
    kol::Biquad bq;
    bq.peaking (48000.0, 1000.0, 1.0, 6.0);
    bq.process (1.0f);
    EXPECT_FALSE (bq.stateIsBroken());
    // The section feeds its output back, so one NaN stays in the memory whatever follows, until
    // reset clears it.
    bq.process (std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (bq.stateIsBroken());
    bq.reset();
    EXPECT_FALSE (bq.stateIsBroken());

    // A section that has pumped itself up far beyond any signal counts as broken too.
    bq.y1 = 0.6 * kol::Biquad::runawayLimit;
    EXPECT_FALSE (bq.stateIsBroken());
    // Each memory alone is at 0.6 of the limit and their signed sum is zero. The magnitudes have
    // to add up, to 1.2 times the limit, for this to count as broken.
    bq.y2 = -0.6 * kol::Biquad::runawayLimit;
    EXPECT_TRUE (bq.stateIsBroken());
}

TEST (Biquad, BellsJumpedAroundEverySampleNearNyquistStayBounded)
{
    // A host automating a high-Q boost with a new value on every sample at 22.05 kHz: the
    // time-varying section can run away; the modules reset a section that does.
    std::mt19937 random (4);
    // Nyquist is 11025 Hz here, so about half of the draws ask for a frequency above it and depend
    // on the designer's limit.
    std::uniform_real_distribution<double> frequency (2000.0, 20000.0), gain (-16.0, 16.0);
    kol::Biquad bq;
    float peak = 0.0f;
    for (int i = 0; i < 200000; ++i)
    {
        bq.peaking (22050.0, frequency (random), 4.0, gain (random));
        // The input alternates in sign, a tone right at Nyquist. The peak is taken before the
        // check below, so the sample that trips a reset is counted too.
        peak = std::max (peak, std::abs (bq.process (i % 2 == 0 ? 0.9f : -0.9f)));
        if (bq.stateIsBroken())
            bq.reset();
    }
    // Output may grow for some samples before the check catches it, hence a bound far above the
    // 0.9 input.
    EXPECT_LT (peak, 1.0e5f);
}

} // namespace
