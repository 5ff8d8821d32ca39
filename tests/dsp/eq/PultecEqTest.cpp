/*
 * Checks the PultecEqModule against formulas for its knobs and for the coil and capacitor networks
 * of its high boost. A table row gives two chains: the equaliser's curve, and the valve stage with
 * the subsonic high-pass, which colour the audio even with all knobs at zero. The remaining tests
 * read the curve at the resonances and then measure the nonlinear path with sines and DC.
 */
#include "EqTestSupport.h"

#include "core/ParamIds.h"
#include "dsp/eq/PultecEqModule.h"

#include <cmath>

namespace kol::test
{

namespace
{
const juce::String prefix = "eq.pultec.";

/** High-boost resonance of a network: 1/(2π·sqrt(L·C)). */
double resonanceHz (double milliHenry, double nanoFarad)
{
    // The factors turn millihenries and nanofarads into henries and farads: 33 mH with 5.6 nF
    // resonates at about 11708 Hz.
    return 1.0 / (2.0 * juce::MathConstants<double>::pi * std::sqrt (milliHenry * 1.0e-3 * nanoFarad * 1.0e-9));
}

/** Q of the high-boost bell: 2π·f0·L/R with R = 135 + 2500·(bandwidth/10), held to 0.35..8. */
double highBoostQ (double milliHenry, double nanoFarad, double bandwidth)
{
    // 250 per knob unit equals 2500·(bandwidth/10). For 33 mH and 5.6 nF the reactance at
    // resonance is about 2427 ohms, so bandwidth 10 gives 2427/2635 = 0.92, while bandwidth 0
    // gives 2427/135 = 18, which the clamp brings down to 8.
    const double q = 2.0 * juce::MathConstants<double>::pi * resonanceHz (milliHenry, nanoFarad) * milliHenry * 1.0e-3
        / (135.0 + 250.0 * bandwidth);
    return std::clamp (q, 0.35, 8.0);
}

/** The valve stage at small level (gain 0.92 after the 0.18 smoothing pole) and the 22 Hz high-pass. */
eqref::Chain valveAndSubsonic (double)
{
    eqref::Chain c;
    // 0.82 is 1 - 0.18, which gives the smoothing pole unity gain at DC and leaves 0.92, or -0.72
    // dB, as the level at low frequencies.
    c.digital (0.92 * 0.82, 0.0, 0.0, -0.18, 0.0).highPass2 (22.0, 0.7);
    return c;
}
} // namespace

TEST (PultecEq, ResponseFollowsTheKnobLawsAndTheNetworks)
{
    const std::vector<ResponseRow> rows {
        { "all knobs at zero", {}, [] (double) { return eqref::Chain {}; }, valveAndSubsonic },
        { "low boost and attenuation 10 at 60 Hz",
            { { id::pulLowFreqHz, 2 }, { id::pulLowBoost, 10 }, { id::pulLowAtten, 10 } },
            [] (double)
            {
                eqref::Chain c;
                // Boost and attenuation do not cancel, as they sit at different places: the boost
                // at 1.15 times the selected frequency (69 Hz), the dip at 3 times (180 Hz).
                return c.peaking (69.0, 0.55, 13.5).peaking (180.0, 0.55, -17.5);
            },
            valveAndSubsonic },
        { "low boost 5 at 20 Hz", { { id::pulLowFreqHz, 0 }, { id::pulLowBoost, 5 } },
            [] (double)
            {
                eqref::Chain c;
                // The low boost is 13.5·(knob/10)^1.35 dB, so half travel gives about 5.3 dB
                // rather than 6.75.
                return c.peaking (23.0, 0.55, 13.5 * std::pow (0.5, 1.35));
            },
            valveAndSubsonic },
        { "low attenuation 3 at 100 Hz", { { id::pulLowFreqHz, 3 }, { id::pulLowAtten, 3 } },
            [] (double)
            {
                eqref::Chain c;
                // The attenuation follows a steeper power, 1.7, so knob 3 cuts only about 2.3 dB
                // of the possible 17.5.
                return c.peaking (300.0, 0.55, -17.5 * std::pow (0.3, 1.7));
            },
            valveAndSubsonic },
        { "high boost 10 at 10k, sharpest", { { id::pulHiFreqHz, 4 }, { id::pulHiBoost, 10 }, { id::pulBandwidth, 0 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (resonanceHz (33, 5.6), 8.0, 18.0);
            },
            valveAndSubsonic },
        { "high boost 10 at 10k, broadest",
            { { id::pulHiFreqHz, 4 }, { id::pulHiBoost, 10 }, { id::pulBandwidth, 10 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (resonanceHz (33, 5.6), highBoostQ (33, 5.6, 10), 10.0);
            },
            valveAndSubsonic },
        { "high boost 6 at 3k, bandwidth 5", { { id::pulHiFreqHz, 0 }, { id::pulHiBoost, 6 }, { id::pulBandwidth, 5 } },
            [] (double)
            {
                eqref::Chain c;
                // The full boost shrinks with bandwidth by 0.8 dB per knob unit, from 18 dB at 0
                // to 10 dB at 10. Bandwidth 5 leaves 14 dB, and knob 6 scales that by 0.6^1.3 to
                // about 7.2 dB.
                return c.peaking (resonanceHz (150, 18), highBoostQ (150, 18, 5), 14.0 * std::pow (0.6, 1.3));
            },
            valveAndSubsonic },
        { "high boost 8 at 16k, bandwidth 2",
            { { id::pulHiFreqHz, 6 }, { id::pulHiBoost, 8 }, { id::pulBandwidth, 2 } },
            [] (double)
            {
                eqref::Chain c;
                return c.peaking (resonanceHz (27, 3.3), highBoostQ (27, 3.3, 2), 16.4 * std::pow (0.8, 1.3));
            },
            valveAndSubsonic },
        { "high attenuation 10 at 20k", { { id::pulAttenFreqHz, 2 }, { id::pulHiAtten, 10 } },
            [] (double)
            {
                eqref::Chain c;
                // The shelf is placed at 0.8 times the selected frequency: 16 kHz for 20 kHz here,
                // 4 kHz for 5 kHz in the next row.
                return c.highShelf (16000.0, -16.0, 0.8);
            },
            valveAndSubsonic },
        { "high attenuation 4 at 5k with low boost 7 at 30 Hz",
            { { id::pulAttenFreqHz, 0 }, { id::pulHiAtten, 4 }, { id::pulLowFreqHz, 1 }, { id::pulLowBoost, 7 } },
            [] (double)
            {
                eqref::Chain c;
                return c.highShelf (4000.0, -16.0 * std::pow (0.4, 1.5), 0.8)
                    .peaking (34.5, 0.55, 13.5 * std::pow (0.7, 1.35));
            },
            valveAndSubsonic },
    };

    checkResponseTable<PultecEqModule> (prefix, rows, probeGrid ({ 69.0, 180.0, 3063.0, 11708.0, 16861.0 }), 1.0e-4f);
}

TEST (PultecEq, TheNetworksResonateWhereTheirPartsSay)
{
    const double expected[] = { 3063, 4538, 6740, 8107, 11708, 12943, 16861 };
    for (int choice = 0; choice < 7; ++choice)
    {
        // Boost 10 and bandwidth 0 ask for the full +18 dB, so a resonance away from the listed
        // frequency would read lower there.
        Rig<PultecEqModule> rig (
            prefix, { { id::pulHiFreqHz, float (choice) }, { id::pulHiBoost, 10 }, { id::pulBandwidth, 0 } });
        (void)impulseResponse (rig.module, 48000.0, 64);
        // The bell's peak is where the curve is highest; the sharpest setting puts +18 dB there.
        EXPECT_NEAR (20.0 * std::log10 (rig.module.curveMagnitude (expected[choice])), 18.0, 0.01) << choice;
    }
}

TEST (PultecEq, NeutralSettingsStillColourTheSignal)
{
    // A −40 dBFS 1 kHz sine loses about 0.75 dB: 0.72 dB of make-up gain, the rest the smoothing pole.
    const double fs = 44100.0;
    Rig<PultecEqModule> rig (prefix);
    rig.module.prepare (fs, 512, 2);
    // At 1 kHz the smoothing pole takes about 0.02 dB on top of the 0.72 dB; the sine is small
    // enough for the valve stage to act almost linearly.
    EXPECT_NEAR (sineLevelChangeDb (rig.module, fs, 1000.0, 0.01f), -0.75, 0.05);

    // DC at the input is taken out by the 22 Hz high-pass.
    auto dc = stereo (signal::dc (int (fs), 0.25f));
    // One second is many time constants of a 22 Hz filter, so the last sample shows what remains
    // after settling.
    runModule (rig.module, dc, fs);
    EXPECT_LT (std::abs (dc.getSample (0, int (fs) - 1)), 1.0e-4f);
}

TEST (PultecEq, AFullScaleSineGainsEvenHarmonicsButNoOffset)
{
    const double fs = 48000.0;
    Rig<PultecEqModule> rig (prefix);
    rig.module.prepare (fs, 512, 2);
    auto buffer = stereo (signal::sine (2 * int (fs), 1000.0, fs, 1.0f));
    runModule (rig.module, buffer, fs);

    // Only the second of the two seconds is used, after the high-pass has settled. It holds
    // exactly 1000 cycles, so the sine itself adds nothing to the mean and does not leak into the
    // 2 kHz reading.
    std::vector<float> tail (buffer.getReadPointer (0) + int (fs), buffer.getReadPointer (0) + 2 * int (fs));
    double mean = 0.0;
    for (float x : tail)
        mean += x;
    mean /= double (tail.size());
    EXPECT_LT (std::abs (mean), 1.0e-3);
    // The second harmonic stands well above the float noise floor.
    EXPECT_GT (responseDb (tail, 2000.0, fs) - responseDb (tail, 1000.0, fs), -60.0);
}

} // namespace kol::test
