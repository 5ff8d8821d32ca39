/*
 * Compares the SSL filters with reference Butterworth cascades, sample by sample: a third-order
 * high-pass, then a second-order low-pass. One test measures impulse responses across rates and
 * corner frequencies. The other keeps a single rig running while its switch and knob change, and
 * its reference filters keep their memory from call to call in the same way.
 */
#include "FilterRig.h"

#include "support/DspHarness.h"
#include "support/ReferenceCascade.h"

#include <gtest/gtest.h>

namespace
{

using namespace kol::test;
namespace ref = kol::test::reference;

TEST (Ssl9kjFilter, EighteenDbHighPassAndTwelveDbLowPass)
{
    struct Case
    {
        float highPassHz, lowPassHz;
    };
    for (double fs : { 44100.0, 48000.0, 96000.0 })
    {
        // Half a second, so that the slow tail of the 16 Hz high-pass is captured before the
        // response is measured.
        const auto impulse = signal::impulse (int (0.5 * fs));
        for (const auto& c :
            { Case { 80, 18000 }, Case { 16, 3000 }, Case { 350, 22000 }, Case { 200, 21000 }, Case { 100, 20900 } })
        {
            FilterRig rig (ssl9kjFilter, fs);
            rig.set ("eq.ssl9kj.filtersIn", 1.0f);
            rig.set ("eq.ssl9kj.hpfHz", c.highPassHz);
            rig.set ("eq.ssl9kj.lpfHz", c.lowPassHz);

            // At 44.1 kHz the limit is 20947.5 Hz: 20900 still runs, 21000 and 22000 do not. At 48
            // kHz it is 22800 Hz, so all cases run.
            const bool lowPassRuns = c.lowPassHz < 0.475 * fs;
            ref::Cascade expected;
            expected.butterworth (3, fs, c.highPassHz, true);
            if (lowPassRuns)
                expected.butterworth (2, fs, c.lowPassHz, false);

            const auto ir = rig.run (impulse);
            const auto what
                = juce::String (c.highPassHz) + "/" + juce::String (c.lowPassHz) + " @ " + juce::String (fs);
            EXPECT_LT (ref::maxDifference (ir, expected.run (impulse)), 1e-6) << what;
            EXPECT_NEAR (responseDb (ir, c.highPassHz, fs), -3.0103, 0.02) << what;
            // Deep in the stop band the slopes are 18 and 12 dB per octave.
            EXPECT_NEAR (responseDb (ir, c.highPassHz / 8.0, fs) - responseDb (ir, c.highPassHz / 16.0, fs), 18.0, 0.3)
                << what;
            if (lowPassRuns)
            {
                EXPECT_NEAR (responseDb (ir, c.lowPassHz, fs), -3.0103, 0.05) << what;
            }
        }
    }
}

TEST (Ssl9kjFilter, KnobsMovedWhileOutStillRestartTheirFilter)
{
    const double fs = 48000.0;
    const auto a = signal::noise (1024, 0.5f, 1), b = signal::noise (1024, 0.5f, 2), c = signal::noise (1024, 0.5f, 3);
    FilterRig rig (ssl9kjFilter, fs);
    rig.set ("eq.ssl9kj.filtersIn", 1.0f);
    ref::Cascade hp80, hp120, lp;
    hp80.butterworth (3, fs, 80.0, true);
    hp120.butterworth (3, fs, 120.0, true);
    lp.butterworth (2, fs, 18000.0, false);

    // The inner call runs first, so the high-pass feeds the low-pass. Afterwards lp holds the
    // memory of a.
    EXPECT_LT (ref::maxDifference (rig.run (a), lp.run (hp80.run (a))), 1e-6);

    rig.set ("eq.ssl9kj.filtersIn", 0.0f);
    EXPECT_EQ (rig.run (b), b);
    rig.set ("eq.ssl9kj.hpfHz", 120.0f);
    EXPECT_EQ (rig.run (b), b); // out, but the high-pass is redesigned and cleared now

    rig.set ("eq.ssl9kj.filtersIn", 1.0f);
    // hp120 starts from silence, while lp continues from the end of a. The b blocks are left out
    // of both references because the filters were out then.
    EXPECT_LT (ref::maxDifference (rig.run (c), lp.run (hp120.run (c))), 1e-6);
}

} // namespace
