// Controls that shape more than the static curve: fade, mix, side-chain filters, and gains that
// the feedback detectors must or must not see.

#include "DynamicsRig.h"

#include "dsp/dynamics/La2aOptoCompModule.h"
#include "dsp/dynamics/Ssl9kjDynModule.h"
#include "dsp/dynamics/SslgCompressorModule.h"
#include "dsp/dynamics/Urei1176CompModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace kol::test;

constexpr double fs = DynamicsRig::sampleRate;
// Converts an amplitude to decibels, 0.1 giving -20. The absolute value admits negative samples,
// as the alternating signal may end on one; zero gives minus infinity.
double db (double x)
{
    return 20.0 * std::log10 (std::abs (x));
}

// Ignores the channel, so both sides get the same sine. Capturing by value keeps frequency and
// amplitude valid after this function returns.
Generator tone (double frequency, float amplitude)
{
    return [=] (int, long i)
    { return amplitude * float (std::sin (2.0 * 3.14159265358979323846 * frequency * double (i) / fs)); };
}
} // namespace

// The rig keeps its state between runs, so the times add up. At 2 dB per second the fade is at -2
// dB after 1 s and -10 dB after 5 s; after 35 s it would be at -70 dB, but it holds at -60.
TEST (DynamicsControls, SslgAutoFadeFallsAtItsRateStopsAt60AndReturnsWithin50Ms)
{
    DynamicsRig rig (std::make_unique<kol::SslgCompressorModule>());
    rig.set ("threshold", 15.0f); // no compression of the 0.1 DC below
    rig.set ("autoFade", 1.0f);
    rig.set ("fadeRate", 30.0f); // 60 dB in 30 s
    rig.runFor (constant (0.1f), 1.0);
    EXPECT_NEAR (db (rig.lastOutput (0)) - db (0.1), -2.0, 0.01);
    rig.runFor (constant (0.1f), 4.0);
    EXPECT_NEAR (db (rig.lastOutput (1)) - db (0.1), -10.0, 0.01);
    rig.runFor (constant (0.1f), 30.0);
    EXPECT_NEAR (db (rig.lastOutput (0)) - db (0.1), -60.0, 0.01);

    rig.set ("autoFade", 0.0f);
    rig.runFor (constant (0.1f), 0.049);
    EXPECT_LT (rig.lastOutput (0), 0.1f);
    rig.runFor (constant (0.1f), 0.002);
    // Exact equality, 51 ms after release, requires the gain to land on unity and not merely
    // approach it; at 49 ms it was still below.
    EXPECT_EQ (rig.lastOutput (0), 0.1f);
}

TEST (DynamicsControls, MixZeroPassesTheInputAndHalfBlends)
{
    // The unary plus turns each lambda into a plain function pointer, giving the list a single
    // element type.
    for (auto make : { +[]() -> std::unique_ptr<kol::Module> { return std::make_unique<kol::SslgCompressorModule>(); },
             +[]() -> std::unique_ptr<kol::Module> { return std::make_unique<kol::Ssl9kjDynModule>(); } })
    {
        DynamicsRig dry (make());
        dry.set ("threshold", -10.0f);
        dry.set ("mix", 0.0f);
        dry.runFor (constant (1.0f), 1.0);
        // Shows that the compressor is working, so the untouched output comes from the mix and not
        // from a signal under threshold.
        EXPECT_GT (dry.gr(), 4.0f);
        EXPECT_EQ (dry.lastOutput (0), 1.0f);

        DynamicsRig wet (make()), half (make());
        for (auto* rig : { &wet, &half })
            rig->set ("threshold", -10.0f);
        half.set ("mix", 50.0f);
        wet.runFor (constant (1.0f), 1.0);
        half.runFor (constant (1.0f), 1.0);
        // The dry half is 0.5 times the input of 1.0. The wet rig leaves mix at its default, so
        // this also relies on that default being fully wet.
        EXPECT_NEAR (half.lastOutput (0), 0.5 * wet.lastOutput (0) + 0.5, 1e-5);
    }
}

TEST (DynamicsControls, SideChainHighPassIgnoresBassAndIsOffAtOneHertz)
{
    for (auto make : { +[]() -> std::unique_ptr<kol::Module> { return std::make_unique<kol::SslgCompressorModule>(); },
             +[]() -> std::unique_ptr<kol::Module> { return std::make_unique<kol::Ssl9kjDynModule>(); } })
    {
        // Builds a new rig for each cutoff, so no envelope carries over, and returns the last
        // reading after two seconds of a 40 Hz tone.
        auto reduction = [&] (float cutoff)
        {
            DynamicsRig rig (make());
            rig.set ("threshold", -10.0f);
            // The two modules name the same control differently.
            rig.set (rig.module().modelId() == "comp.sslg" ? "sidechainHpf" : "hpf", cutoff);
            const auto trace = rig.runFor (tone (40.0, 1.0f), 2.0);
            return trace.back();
        };
        const float open = reduction (0.0f);
        EXPECT_GT (open, 3.0f);
        // A filter running at 1 Hz would still alter the tone slightly, so an exact match means it
        // is switched out.
        EXPECT_EQ (reduction (1.0f), open);
        EXPECT_LT (reduction (300.0f), 0.2f * open);
    }
}

TEST (DynamicsControls, GainsAfterTheFeedbackPointAreNotSensed)
{
    // 1176 output and LA-2A gain follow the point the detector senses: the reduction stays
    // the same, the output moves by the gain.
    struct Case
    {
        std::function<std::unique_ptr<kol::Module>()> make;
        const char* gain;
        float db;
        // Applied to both rigs before the gain, so that the gain stays the only difference between
        // them.
        std::vector<std::pair<const char*, float>> settings;
    };
    const Case cases[] = {
        { [] { return std::make_unique<kol::Urei1176CompModule>(); }, "outputDb", 10.0f, {} },
        { [] { return std::make_unique<kol::La2aOptoCompModule>(); }, "gainDb", 20.0f,
            { { "peakReduction", 100.0f } } },
    };
    for (const auto& c : cases)
    {
        DynamicsRig plain (c.make()), louder (c.make());
        for (const auto& [name, value] : c.settings)
        {
            plain.set (name, value);
            louder.set (name, value);
        }
        louder.set (c.gain, c.db);
        plain.runFor (alternating (0.5f), 2.0);
        louder.runFor (alternating (0.5f), 2.0);
        EXPECT_GT (plain.gr(), 3.0f) << c.gain;
        // If the detector saw the gain, the louder rig would reduce more and its output would rise
        // by less than the full amount.
        EXPECT_EQ (plain.gr(), louder.gr()) << c.gain;
        EXPECT_NEAR (db (louder.lastOutput (0)) - db (plain.lastOutput (0)), c.db, 0.01) << c.gain;
    }

    // The 1176 input gain comes before it: +20 dB drives it much harder.
    DynamicsRig driven (std::make_unique<kol::Urei1176CompModule>()),
        plain (std::make_unique<kol::Urei1176CompModule>());
    driven.set ("inputDb", 20.0f);
    driven.runFor (alternating (0.5f), 2.0);
    plain.runFor (alternating (0.5f), 2.0);
    // More than half of the added 20 dB must turn into extra reduction, which a gain placed after
    // the sensing point could not cause.
    EXPECT_GT (driven.gr(), plain.gr() + 10.0f);
}
