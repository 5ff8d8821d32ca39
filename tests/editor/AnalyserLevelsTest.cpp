// The analyser's spectrum: what a sine on a bin centre settles to and how much leaks beside
// it, the smoothing, the decay while no audio arrives, the 512-sample rule, and the FIFO pull.

#include "AnalyserFixture.h"

#include <algorithm>
#include <cmath>

namespace
{

using kol::CrtAnalyzerComponent;
using kol::test::AnalyserTest;

constexpr int fftSize = CrtAnalyzerComponent::fftSize;

struct SineCase
{
    const char* name;
    int bin;
    float amplitude;
    bool leftOnly;
    double expectedDb; ///< level in its bin once settled
};

class SineLevels : public AnalyserTest, public ::testing::WithParamInterface<SineCase>
{
};

TEST_P (SineLevels, SettleOnTheirBinWithTheWindowsLeakageBeside)
{
    const auto c = GetParam();
    for (int tick = 0; tick < 20; ++tick)
    {
        feedSine (c.bin, c.amplitude, fftSize, c.leftOnly);
        analyser->update();
    }

    const auto& db = analyser->spectrum();
    EXPECT_NEAR (db[(size_t)c.bin], c.expectedDb, 0.2);

    // A Hann window puts half the amplitude into the next bins (-6 dB) and, two bins away,
    // next to nothing; everything further out is at the floor.
    for (int side : { -1, 1 })
    {
        EXPECT_NEAR (db[(size_t)(c.bin + side)], c.expectedDb - 6.02, 0.2) << side;
        EXPECT_LT (db[(size_t)(c.bin + 2 * side)], std::max (c.expectedDb - 60.0, -99.0)) << side;
        EXPECT_LT (db[(size_t)(c.bin + 8 * side)], -95.0) << side;
    }
}

INSTANTIATE_TEST_SUITE_P (Analyser, SineLevels,
    ::testing::Values (SineCase { "FullScale", 64, 1.0f, false, 0.0 },
        SineCase { "Quarter", 300, 0.25f, false, 20.0 * std::log10 (0.25) },
        SineCase { "MinusForty", 901, 0.01f, false, -40.0 },
        // One channel alone: the power average of the two halves it, -3 dB.
        SineCase { "LeftOnly", 128, 0.5f, true, 20.0 * std::log10 (0.5) - 3.0103 }),
    [] (const auto& row) { return std::string (row.param.name); });

TEST_F (AnalyserTest, SilenceSinksThirtyFivePercentPerSpectrumToTheFloor)
{
    // The first tick computes a spectrum at once (of silence): -90 moves 35 % towards -100.
    analyser->update();
    for (float level : analyser->spectrum())
        ASSERT_FLOAT_EQ (level, -93.5f);

    for (int tick = 0; tick < 60; ++tick)
    {
        feed (std::vector<float> (fftSize, 0.0f), std::vector<float> (fftSize, 0.0f));
        analyser->update();
    }
    for (float level : analyser->spectrum())
        ASSERT_NEAR (level, -100.0f, 1.0e-3f);
}

TEST_F (AnalyserTest, ASineStillInTheWindowIsTransformedThoughTheNewestSamplesAreSilent)
{
    // The window holds the sine's last 1448 samples and 600 of silence: its bin stays well above
    // the floor. Only once the window is all silence does every bin sink as at silence.
    for (int tick = 0; tick < 20; ++tick)
    {
        feedSine (300, 0.5f, fftSize);
        analyser->update();
    }
    feed (std::vector<float> (600, 0.0f), std::vector<float> (600, 0.0f));
    analyser->update();
    EXPECT_GT (analyser->spectrum()[300], -20.0f);

    const float before = analyser->spectrum()[300];
    feed (std::vector<float> (fftSize, 0.0f), std::vector<float> (fftSize, 0.0f));
    analyser->update();
    EXPECT_FLOAT_EQ (analyser->spectrum()[300], before + (-100.0f - before) * 0.35f);
}

TEST_F (AnalyserTest, SmoothingTakesThirtyFivePercentOfTheStepPerSpectrum)
{
    std::vector<float> levels;
    for (int tick = 0; tick < 4; ++tick)
    {
        feedSine (200, 0.5f, fftSize);
        analyser->update();
        levels.push_back (analyser->spectrum()[200]);
    }
    // Each step is 65 % of the one before: the remaining distance shrinks by 35 % a spectrum.
    for (size_t i = 2; i < levels.size(); ++i)
        EXPECT_NEAR ((levels[i] - levels[i - 1]) / (levels[i - 1] - levels[i - 2]), 0.65, 1.0e-3) << i;
    EXPECT_NEAR (levels[0], -90.0 + 0.35 * (20.0 * std::log10 (0.5) + 90.0), 0.05);
}

TEST_F (AnalyserTest, WithoutNewSamplesEveryBinDecaysEightPercentTowardsMinusNinety)
{
    feedNoise (0.5f, fftSize);
    analyser->update();
    feedSine (100, 1.0f, fftSize);
    analyser->update();

    auto before = analyser->spectrum();
    for (int tick = 0; tick < 3; ++tick)
    {
        analyser->update();
        const auto& after = analyser->spectrum();
        for (size_t k = 0; k < before.size(); ++k)
            ASSERT_FLOAT_EQ (after[k], before[k] + (-90.0f - before[k]) * 0.08f) << k;
        before = after;
    }
}

TEST_F (AnalyserTest, SpectrumWaitsForMoreThan511NewSamples)
{
    analyser->update();
    feedSine (50, 1.0f, fftSize);
    analyser->update();
    const auto settled = analyser->spectrum();

    // 511 samples leave it as it is (no decay either: samples came), and they keep counting.
    feedSine (50, 1.0f, 300);
    analyser->update();
    feedSine (50, 1.0f, 211);
    analyser->update();
    EXPECT_EQ (analyser->spectrum(), settled);

    // A tick without samples decays; one more sample then completes 512 and computes.
    analyser->update();
    const auto decayed = analyser->spectrum();
    EXPECT_NE (decayed, settled);
    feedSine (50, 1.0f, 1);
    analyser->update();
    EXPECT_GT (analyser->spectrum()[50], decayed[50] + 1.0f);
}

TEST_F (AnalyserTest, PullEmptiesTheFifoAndKeepsTheLast2048Samples)
{
    // A full FIFO (16383 frames): an early tone, then for the last 2048 frames another.
    analyser->update();
    const int pending = rack.processor.analyzerCapacity - 1;
    feedSine (40, 1.0f, pending - fftSize);
    feedSine (400, 1.0f, fftSize);
    ASSERT_EQ (rack.processor.analyzerFifo.getNumReady(), pending);

    analyser->update();
    EXPECT_EQ (rack.processor.analyzerFifo.getNumReady(), 0);
    const auto& db = analyser->spectrum();
    EXPECT_NEAR (db[400], -93.5 + 0.35 * 93.5, 0.2);
    EXPECT_LT (db[40], -95.0f);
}

TEST_F (AnalyserTest, ReadsWhatTheAudioPathWrites)
{
    rack.processor.prepareToPlay (rate, 512);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    for (int n = 0; n < 8; ++n)
    {
        for (int i = 0; i < 512; ++i)
        {
            const float v
                = 0.5f * (float)std::sin (2.0 * juce::MathConstants<double>::pi * 256.0 * (n * 512 + i) / fftSize);
            block.setSample (0, i, v);
            block.setSample (1, i, v);
        }
        rack.processor.processBlock (block, midi);
    }
    rack.processor.releaseResources();

    analyser->update();
    const auto& db = analyser->spectrum();
    const auto peak = std::max_element (db.begin() + 1, db.end()) - db.begin();
    EXPECT_EQ (peak, 256);
}

} // namespace
