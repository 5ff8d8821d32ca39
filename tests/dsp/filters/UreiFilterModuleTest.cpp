/*
 * Checks the chain of high-pass, low-pass and two notch/peak sections against reference cascades
 * of Butterworth and peaking filters. The section tests turn range, frequency, fine and balance
 * into a centre frequency and a gain, then compare the output with a bell of that design. The
 * remaining tests cover the full chain, the low-pass limit near Nyquist and what is kept when one
 * filter changes.
 */
#include "FilterRig.h"

#include "support/DspHarness.h"
#include "support/ReferenceCascade.h"

#include <gtest/gtest.h>

namespace
{

using namespace kol::test;
namespace ref = kol::test::reference;

// Builds a section's parameter ID: np (1, "Hz") gives "filter.urei565.np1Hz".
juce::String np (int n, const char* suffix)
{
    return "filter.urei565.np" + juce::String (n) + suffix;
}

// Range 0 takes the section out; 1, 2 and 3 multiply the frequency by 1, 10 and 100. Fine runs
// from -1 to 1 for up to 10 % down or up. Balance sets the gain, positive for a peak and negative
// for a notch.
void setSection (FilterRig& rig, int n, float range, float hz, float fine, float balance)
{
    rig.set (np (n, "Range"), range);
    rig.set (np (n, "Hz"), hz);
    rig.set (np (n, "Fine"), fine);
    rig.set (np (n, "Bal"), balance);
}

TEST (UreiFilter, NotchPeakLaw)
{
    struct Case
    {
        int section;
        float range, hz, fine, balance;
        double expectedHz; // before the 0.45 × rate limit
        double expectedDb;
    };
    // The second row gives 150 × 10 × 0.9 = 1350 Hz and -1 × 30 = -30 dB. The fifth gives 20 × 100
    // × 1.05 = 2100 Hz and 0.25 × 15 = 3.75 dB: a full peak is 15 dB, a full notch 30 dB.
    const Case cases[] = {
        { 1, 1, 100, 0, 1, 100, 15 },
        { 2, 2, 150, -1, -1, 1350, -30 },
        { 1, 3, 220, 1, 0.5f, 24200, 7.5 },
        { 2, 2, 100, 0, -0.5f, 1000, -15 },
        { 1, 3, 20, 0.5f, 0.25f, 2100, 3.75 },
        { 2, 1, 20, -1, 0.8f, 18, 12 },
    };
    for (double fs : { 44100.0, 48000.0, 96000.0 })
    {
        const auto impulse = signal::impulse (int (fs));
        for (const auto& c : cases)
        {
            FilterRig rig (urei565Filter, fs);
            setSection (rig, c.section, c.range, c.hz, c.fine, c.balance);
            // Only the 24200 Hz case reaches the limit: it becomes 19845 Hz at 44.1 kHz and 21600
            // Hz at 48 kHz, but stays as it is at 96 kHz.
            const double f = std::min (c.expectedHz, double (float (0.45 * fs)));
            ref::Cascade expected;
            expected.add (ref::peaking (fs, f, 2.5, c.expectedDb));
            const auto ir = rig.run (impulse);
            const auto what = juce::String (c.expectedHz) + " Hz @ " + juce::String (fs);
            EXPECT_LT (ref::maxDifference (ir, expected.run (impulse)), 1e-5) << what;
            EXPECT_NEAR (responseDb (ir, f, fs), c.expectedDb, 0.02) << what;
        }
    }
}

TEST (UreiFilter, BellFrequencyFloorsAtTenHertz)
{
    // Outside the knob's range (a raw value), the bell still never goes below 10 Hz.
    FilterRig rig (urei565Filter, 48000.0);
    setSection (rig, 1, 1, 20, 0, 1);
    // Overwrites the 20 Hz set before. Range 1 and fine 0 leave 5 Hz, which must be raised to 10.
    rig.setRaw (np (1, "Hz"), 5.0f);
    const auto in = signal::noise (8192, 0.5f);
    ref::Cascade expected;
    expected.add (ref::peaking (48000.0, 10.0, 2.5, 15.0));
    EXPECT_LT (ref::maxDifference (rig.run (in), expected.run (in)), 1e-5);
}

TEST (UreiFilter, SectionsOutOfRangeOrTooSmallStayOut)
{
    const auto in = signal::noise (4096, 0.5f);
    {
        FilterRig rig (urei565Filter, 48000.0);
        setSection (rig, 1, 0, 100, 0, 1); // range "OUT" at full peak
        setSection (rig, 2, 0, 50, 0, -1);
        // Both sections have full gain but range 0, so the samples must pass bit for bit.
        EXPECT_EQ (rig.run (in), in);
    }
    {
        FilterRig rig (urei565Filter, 48000.0);
        setSection (rig, 1, 1, 100, 0, 0);
        // Positive, so it scales by 15: 0.003 × 15 = 0.045 dB.
        rig.setRaw (np (1, "Bal"), 0.003f); // 0.045 dB: inaudible, left out
        EXPECT_EQ (rig.run (in), in);
        // Negative values scale by 30, so a smaller setting gives the larger gain. The two cases
        // put the threshold between 0.045 and 0.06 dB.
        rig.setRaw (np (1, "Bal"), -0.002f); // -0.06 dB: in
        ref::Cascade expected;
        expected.add (ref::peaking (48000.0, 100.0, 2.5, -0.06));
        // Same rig as before. The reference starts from silence, so the section must not have
        // collected memory while it was out.
        const auto out = rig.run (in);
        EXPECT_NE (out, in);
        EXPECT_LT (ref::maxDifference (out, expected.run (in)), 1e-5);
    }
}

TEST (UreiFilter, WholeChainInOrder)
{
    const auto in = signal::noise (16384, 0.5f);
    for (double fs : { 44100.0, 48000.0, 96000.0 })
    {
        FilterRig rig (urei565Filter, fs);
        rig.set ("filter.urei565.hpfOn", 1.0f);
        rig.set ("filter.urei565.hpfHz", 60.0f);
        rig.set ("filter.urei565.lpfOn", 1.0f);
        rig.set ("filter.urei565.lpfHz", 8000.0f);
        setSection (rig, 1, 1, 100, 0, 0.5f);
        // 150 × 10 × 1.03 = 1545 Hz and -0.4 × 30 = -12 dB, as in the reference below.
        setSection (rig, 2, 2, 150, 0.3f, -0.4f);

        ref::Cascade expected;
        expected.butterworth (3, fs, 60.0, true).butterworth (3, fs, 8000.0, false);
        expected.add (ref::peaking (fs, 100.0, 2.5, 7.5)).add (ref::peaking (fs, 1545.0, 2.5, -12.0));
        EXPECT_LT (ref::maxDifference (rig.run (in), expected.run (in)), 1e-5) << fs;
    }
}

TEST (UreiFilter, LowPassDropsOutFromJustBelowNyquist)
{
    // The low-pass runs only below 0.475 × the rate (20947.5 Hz at 44.1 kHz, 22800 Hz at 48 kHz).
    struct Case
    {
        double fs;
        float lowPassHz;
        bool lowPassRuns;
    };
    // 21000 and 20900 Hz lie on either side of the 44.1 kHz limit. At 32 kHz the limit is 15200
    // Hz, so 16 kHz drops out.
    const Case cases[] = {
        { 44100.0, 22000.0f, false },
        { 44100.0, 21000.0f, false },
        { 44100.0, 20900.0f, true },
        { 48000.0, 22000.0f, true },
        { 96000.0, 22000.0f, true },
        { 32000.0, 16000.0f, false },
    };
    const auto in = signal::noise (8192, 0.5f);
    for (const auto& c : cases)
    {
        FilterRig rig (urei565Filter, c.fs);
        rig.set ("filter.urei565.hpfOn", 1.0f);
        rig.set ("filter.urei565.lpfOn", 1.0f);
        rig.set ("filter.urei565.lpfHz", c.lowPassHz);
        ref::Cascade expected;
        // The test never sets the high-pass frequency; 40 Hz is its default.
        expected.butterworth (3, c.fs, 40.0, true);
        if (c.lowPassRuns)
            expected.butterworth (3, c.fs, c.lowPassHz, false);
        EXPECT_LT (ref::maxDifference (rig.run (in), expected.run (in)), 1e-5) << c.lowPassHz << " @ " << c.fs;
    }
}

TEST (UreiFilter, MovingTheHighPassRestartsOnlyTheHighPass)
{
    const double fs = 48000.0;
    const auto a = signal::noise (2048, 0.5f, 1), b = signal::noise (2048, 0.5f, 2);
    FilterRig rig (urei565Filter, fs);
    rig.set ("filter.urei565.hpfOn", 1.0f);
    rig.set ("filter.urei565.lpfOn", 1.0f);
    rig.set ("filter.urei565.lpfHz", 5000.0f);
    ref::Cascade hp40, hp120, lp;
    hp40.butterworth (3, fs, 40.0, true);
    hp120.butterworth (3, fs, 120.0, true);
    lp.butterworth (3, fs, 5000.0, false);

    EXPECT_LT (ref::maxDifference (rig.run (a), lp.run (hp40.run (a))), 1e-5);
    rig.set ("filter.urei565.hpfHz", 120.0f);
    // lp goes on from the end of a while hp120 starts empty. Clearing the whole chain, or keeping
    // the old high-pass memory, would both give a different output.
    EXPECT_LT (ref::maxDifference (rig.run (b), lp.run (hp120.run (b))), 1e-5);
}

} // namespace
