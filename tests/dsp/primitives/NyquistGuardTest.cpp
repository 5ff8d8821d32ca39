/*
 * Sweeps the filter designers over a range of sample rates and over frequencies near, at and
 * beyond half of each. Designs are judged by their coefficients, which must place the poles inside
 * the unit circle, and selected ones also by running them on noise and then silence until they
 * settle. Low-passes and high-passes differ at the limit: the former become an exact pass-through,
 * the latter stay at the limit and go on filtering.
 */
#include "dsp/primitives/ButterworthCascade.h"
#include "support/DspHarness.h"

#include <gtest/gtest.h>

#include <limits>

// Every designer limits its frequency below half the sample rate; a section designed at or
// above it would otherwise put a pole outside the unit circle.

namespace
{

using kol::detail::ButterworthCascade;

const double rates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 };

/** Design frequencies around and beyond Nyquist, plus the stock top settings of the modules. */
std::vector<double> hostileFrequencies (double fs)
{
    // The fixed values change role with the rate: at 22.05 kHz all of them lie above Nyquist, at
    // 192 kHz even 40 kHz is only about 0.21 of the rate and is designed as asked.
    return { 0.45 * fs, 0.475 * fs, 0.49 * fs, 0.499 * fs, 0.5 * fs, 0.51 * fs, 0.75 * fs, fs, 3.0 * fs, 16000.0,
        20000.0, 22000.0, 24200.0, 27000.0, 40000.0 };
}

/** Both poles of 1 + a1 z^-1 + a2 z^-2 strictly inside the unit circle (the stability triangle). */
bool polesInside (const kol::Biquad& bq)
{
    // With a1 = -1.8 and a2 = 0.81, a double pole at 0.9, the second test reads 1.8 < 1.81 and
    // passes. A NaN coefficient makes a comparison false, so it is reported as unstable too.
    return std::abs (bq.a2) < 1.0 && std::abs (bq.a1) < 1.0 + bq.a2;
}

/** A second impulse response after loud noise: finite, bounded, and decayed by the end. */
template <typename Filter> void expectSettles (Filter& filter, const std::string& what)
{
    // Works for any type with a process method that takes a float. A failed assertion leaves only
    // this helper, so the caller's sweep goes on with the next case.
    float peak = 0.0f;
    for (float x : kol::test::signal::noise (4096, 1.0f))
    {
        const float y = filter.process (x);
        ASSERT_TRUE (std::isfinite (y)) << what;
        peak = std::max (peak, std::abs (y));
    }
    // The largest boost in the sweeps, 24 dB, is a factor of about 15.8 on noise of amplitude 1,
    // so 200 leaves room for ringing.
    EXPECT_LT (peak, 200.0f) << what;
    float tail = 0.0f;
    for (int i = 0; i < 16384; ++i)
    {
        const float y = filter.process (0.0f);
        // Only the last 1000 samples count; the 15384 before them are the time allowed for ringing
        // to die away.
        if (i >= 15384)
            tail = std::max (tail, std::abs (y));
    }
    EXPECT_LT (tail, 1.0e-3f) << what;
}

TEST (NyquistGuard, FrequencyIsLimitedBelowNyquistAndUndesignableInputsAreRefused)
{
    for (double fs : rates)
    {
        double f = 0.7 * fs;
        EXPECT_TRUE (kol::detail::guardDesignFrequency (fs, f));
        // The frequency is passed by reference and lowered in place, so callers go on with the
        // limited value.
        EXPECT_DOUBLE_EQ (f, kol::detail::maxDesignFraction * fs);
        EXPECT_LT (f, 0.5 * fs);

        f = 1000.0;
        EXPECT_TRUE (kol::detail::guardDesignFrequency (fs, f));
        EXPECT_EQ (f, 1000.0);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // An infinite frequency is refused, not brought down to the limit; only finite ones are
    // limited.
    for (auto [fs, f] :
        { std::pair { 48000.0, nan }, { 48000.0, inf }, { nan, 1000.0 }, { 0.0, 1000.0 }, { -44100.0, 1000.0 } })
        EXPECT_FALSE (kol::detail::guardDesignFrequency (fs, f));
}

TEST (NyquistGuard, BellsAndShelvesStayStableAtEveryRate)
{
    for (double fs : rates)
        for (double f : hostileFrequencies (fs))
        {
            for (double gain : { -30.0, -15.0, 15.0, 24.0 })
                for (double q : { 0.3, 2.5, 10.0 })
                {
                    kol::Biquad bq;
                    bq.peaking (fs, f, q, gain);
                    const auto what = "peaking " + std::to_string (f) + " Hz @ " + std::to_string (fs);
                    ASSERT_TRUE (polesInside (bq)) << what;
                    // The coefficient test covers each Q, while the run of 20480 samples is made
                    // for Q 2.5 alone.
                    if (q == 2.5)
                        expectSettles (bq, what);
                }
            for (double gain : { -18.0, 18.0 })
                for (double slope : { 1.0, 0.9, 0.8, 0.6 })
                {
                    kol::Biquad low, high;
                    low.lowShelf (fs, f, gain, slope);
                    high.highShelf (fs, f, gain, slope);
                    const auto what = std::to_string (f) + " Hz @ " + std::to_string (fs);
                    ASSERT_TRUE (polesInside (low)) << "low shelf " << what;
                    ASSERT_TRUE (polesInside (high)) << "high shelf " << what;
                }
            kol::Biquad high;
            high.highShelf (fs, f, 18.0, 0.6);
            expectSettles (high, "high shelf " + std::to_string (f));
        }
}

TEST (NyquistGuard, CascadesStayStableAndLowPassesAtTheLimitPassThrough)
{
    const auto in = kol::test::signal::noise (2048, 0.9f);
    for (double fs : rates)
        for (double f : hostileFrequencies (fs))
            for (int order : { 1, 2, 3, 4, 6, 8 })
            {
                const auto what = std::to_string (order) + " at " + std::to_string (f) + " Hz @ " + std::to_string (fs);
                ButterworthCascade hp, lp;
                hp.design (order, fs, f, true);
                lp.design (order, fs, f, false);
                // Order 1 has no biquads, so this loop does nothing for it and the first-order
                // check below carries the case.
                for (int k = 0; k < hp.numBiquads; ++k)
                    ASSERT_TRUE (polesInside (hp.biquads[k])) << "HP " << what;
                // A first-order section has a single pole, and the magnitude of a1 is its distance
                // from the centre of the unit circle.
                EXPECT_LT (std::abs (hp.firstOrder.a1), 1.0) << "HP " << what;
                expectSettles (hp, "HP " + what);

                // From the limit upwards the output must equal the input exactly, so the low-pass
                // has to be switched out, not just made nearly flat.
                if (f >= kol::detail::maxDesignFraction * fs)
                {
                    std::vector<float> out (in);
                    for (auto& x : out)
                        x = lp.process (x);
                    EXPECT_EQ (out, in) << "LP " << what;
                }
                else
                {
                    for (int k = 0; k < lp.numBiquads; ++k)
                        ASSERT_TRUE (polesInside (lp.biquads[k])) << "LP " << what;
                    // Below the limit the frequency must not be moved: the corner is measured at
                    // the f that was asked for.
                    EXPECT_NEAR (20.0 * std::log10 (lp.magnitudeAt (fs, f)), -3.0103, 1e-3) << what;
                    expectSettles (lp, "LP " + what);
                }
            }
}

TEST (NyquistGuard, HighPassAboveNyquistIsLimitedNotPassedThrough)
{
    // A high-pass asked for above Nyquist still removes the audible band at its limit.
    ButterworthCascade hp;
    hp.design (3, 32000.0, 20000.0, true);
    // Nyquist is 16 kHz, so the requested 20 kHz is brought down to 0.49 * 32000 = 15680 Hz, where
    // the corner level must now be found.
    EXPECT_NEAR (20.0 * std::log10 (hp.magnitudeAt (32000.0, 0.49 * 32000.0)), -3.0103, 1e-3);
    // 1 kHz is about four octaves below that corner; at 18 dB per octave this is some 71 dB, which
    // leaves a margin over 60.
    EXPECT_LT (20.0 * std::log10 (hp.magnitudeAt (32000.0, 1000.0)), -60.0);
}

} // namespace
