/*
 * Fixes the small rules that processing modules share: reading raw parameter floats as choices and
 * switches, deciding on bypass, converting decibels, smoothing, removing DC and picking channel
 * pointers. Many cases feed NaN, infinities or exact thresholds, where a defined fallback must
 * come out instead of a bad value spreading. A stub module gives the bypass rule a real module and
 * parameter tree to work on.
 */
#include "dsp/primitives/ModuleCommon.h"
#include "support/ParameterTreeFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

// The least a module needs to exist; only isActive does any work. It reads the tree through the
// module's apvts pointer, so a tree must still be alive whenever isActive is called with it set.
struct Probe : kol::Module
{
    juce::String modelId() const override { return "filter.hlf3c"; }
    void prepare (double, int, int) override { }
    void reset() override { }
    void processBlock (juce::AudioBuffer<float>&, const kol::ProcessContext&) override { }
    bool isActive() const override { return kol::common::isActive (*this, "filter.hlf3c.bypass"); }
};

TEST (ModuleCommon, ChoiceIndexRoundsHalvesAwayClampsAndFallsBack)
{
    struct Case
    {
        float raw;
        int expected;
    };
    const Case cases[] = {
        { 2.5f, 3 },
        { 2.49f, 2 },
        { -0.4f, 0 },
        { -0.5f, 0 },
        { -3.0f, 0 },
        { 0.5f, 1 },
        { 10.0f, 10 },
        { 10.4f, 10 },
        { 11.0f, 10 },
        { 1.0e30f, 10 },
        { -1.0e30f, 0 },
        { nan, 4 },
        { inf, 4 },
        { -inf, 4 },
    };
    // Eleven choices give indices 0 to 10, with 4 as fallback. -0.5 rounds away from zero to -1
    // and is then raised to 0; 10.4 rounds to 10 and 11 is cut to 10. Limiting has to come before
    // conversion to int, which cannot hold 1e30. Infinities take the fallback, not the nearest
    // end.
    for (const auto& c : cases)
        EXPECT_EQ (kol::common::choiceIndex (c.raw, 11, 4), c.expected) << c.raw;
}

TEST (ModuleCommon, SwitchesAreOnAboveHalfAndFloatsFallBackWhenNotFinite)
{
    // Exactly half is off here, whereas the bypass rule below counts 0.5 as bypassed.
    EXPECT_FALSE (kol::common::switchOn (0.5f));
    EXPECT_TRUE (kol::common::switchOn (0.51f));
    EXPECT_TRUE (kol::common::switchOn (1.0f));
    EXPECT_FALSE (kol::common::switchOn (nan));
    // A NaN alone reads as off; a switch that should default to on has to go through finiteOr
    // first.
    EXPECT_TRUE (kol::common::switchOn (kol::common::finiteOr (nan, 1.0f)));

    EXPECT_EQ (kol::common::finiteOr (3.0f, 7.0f), 3.0f);
    EXPECT_EQ (kol::common::finiteOr (inf, 7.0f), 7.0f);
    EXPECT_EQ (kol::common::finiteOr (nan, 7.0f), 7.0f);
}

TEST (ModuleCommon, BypassRule)
{
    Probe module;
    EXPECT_TRUE (module.isActive()); // no tree

    kol::test::ParameterTree other ({ "filter.urei565." });
    module.apvts = &other.state();
    EXPECT_TRUE (module.isActive()); // tree without the parameter

    kol::test::ParameterTree tree ({ "filter.hlf3c." });
    module.apvts = &tree.state();
    EXPECT_TRUE (module.isActive());
    tree.setPlain ("filter.hlf3c.bypass", 1.0f);
    EXPECT_FALSE (module.isActive());

    // Storing into the atomic skips the parameter's own range handling, so values such as 0.49 and
    // NaN reach the rule unchanged. A non-finite value leaves the module active.
    auto* raw = tree.state().getRawParameterValue ("filter.hlf3c.bypass");
    for (auto [value, active] : { std::pair { 0.49f, true }, { 0.5f, false }, { nan, true }, { inf, true } })
    {
        raw->store (value);
        EXPECT_EQ (module.isActive(), active) << value;
    }
}

TEST (ModuleCommon, DynamicsArithmeticAtItsEdges)
{
    EXPECT_FLOAT_EQ (kol::common::levelDb (1.0f), 0.0f);
    EXPECT_NEAR (kol::common::levelDb (0.5f), -6.0206f, 1e-3f);
    EXPECT_EQ (kol::common::levelDb (0.0f), -120.0f);
    EXPECT_EQ (kol::common::levelDb (-1.0f), -120.0f);
    EXPECT_EQ (kol::common::levelDb (nan), -120.0f);

    EXPECT_NEAR (kol::common::gainFromReduction (6.0206f), 0.5f, 1e-5f);
    // 99.9 dB is still a gain of about 1.01e-5; at 100 dB the result drops to exactly zero.
    EXPECT_GT (kol::common::gainFromReduction (99.9f), 0.0f);
    EXPECT_EQ (kol::common::gainFromReduction (100.0f), 0.0f);
    EXPECT_FLOAT_EQ (kol::common::gainFromDb (0.0f), 1.0f);
    EXPECT_GT (kol::common::gainFromDb (-99.9f), 0.0f);
    EXPECT_EQ (kol::common::gainFromDb (-100.0f), 0.0f);

    // One time constant of smoothing covers 1 − 1/e of a step.
    const double a = kol::common::onePoleCoeff (0.010, 48000.0);
    double y = 0.0;
    // 10 ms at 48 kHz is 480 samples, so the loop spans exactly one time constant and y ends near
    // 0.6321.
    for (int i = 0; i < 480; ++i)
        y = kol::common::smooth (y, 1.0, a);
    EXPECT_NEAR (y, 1.0 - std::exp (-1.0), 1e-9);

    std::atomic<float> grDb { 3.0f };
    kol::common::publishReduction (grDb, 1.25);
    EXPECT_EQ (grDb.load(), 1.25f);
}

TEST (ModuleCommon, DcBlockerRemovesDcAndPassesAudio)
{
    const double coeff = kol::common::DcBlocker::coefficient (6.0, 48000.0);

    // A 6 Hz corner: a step falls to 1/e of its height in 1 / (2 pi 6 Hz), 1273 samples at
    // 48 kHz, and is gone within a second.
    kol::common::DcBlocker dc;
    std::vector<float> step;
    for (int i = 0; i < 48000; ++i)
        step.push_back (dc.process (0.5f, coeff));
    EXPECT_NEAR (step[1273], 0.5f * std::exp (-1.0f), 1.0e-4f);
    // 48000 samples are about 37.7 time constants, so what remains of the step is far below the
    // bound.
    EXPECT_LT (std::abs (step.back()), 1.0e-6f);

    // Without this, the remembered 0.5 would turn the next output into about 0.25 - 0.5 = -0.25.
    dc.reset();
    EXPECT_EQ (dc.process (0.25f, coeff), 0.25f); // the first sample passes unchanged
}

TEST (ModuleCommon, StereoPointersTakeChannelZeroAndOne)
{
    juce::AudioBuffer<float> one (1, 8), two (2, 8), three (3, 8);
    const kol::common::StereoPointers mono (one), stereo (two), wide (three);
    EXPECT_TRUE (mono.mono);
    // Both pointers address the same samples, so code that processes left and then right must look
    // at the mono flag or it would treat the channel twice.
    EXPECT_EQ (mono.left, mono.right);
    EXPECT_FALSE (stereo.mono);
    EXPECT_EQ (stereo.right, two.getWritePointer (1));
    EXPECT_EQ (wide.left, three.getWritePointer (0));
    EXPECT_EQ (wide.right, three.getWritePointer (1));

    juce::AudioBuffer<float> none (0, 8);
    const kol::common::StereoPointers empty (none);
    // With no channels both pointers are null and must not be read through.
    EXPECT_EQ (empty.left, nullptr);
    EXPECT_EQ (empty.right, nullptr);
}

} // namespace
