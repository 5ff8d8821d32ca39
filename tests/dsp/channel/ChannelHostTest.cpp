// The rack as a host sees it with the tape and exciter modules in its chain: the latency it
// reports follows the oversampled modules of the chain.

#include "core/ParamIds.h"
#include "support/DspHarness.h"
#include "support/HostedPlugin.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace kol::test;

TEST (HostedRackChannel, DefaultChainReportsTheTapeAndExciterLatency)
{
    juce::dsp::Oversampling<float> os (2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    os.initProcessing (512);
    const int oversampler = (int)std::round (os.getLatencyInSamples());

    juce::String error;
    auto plugin = loadPlugin ("Kolvarium", 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    plugin->prepareToPlay (48000.0, 512);
    pumpMessages (50);

    // Neve 1073 preamp, Pultec, SSL G, Studer A80, Aphex 204: the A80 (its oversampler and
    // its rest delay, seven samples at 48 kHz, where its widest wow swings by 6.6) and the
    // exciter delay.
    EXPECT_EQ (plugin->getLatencySamples(), 2 * oversampler + 7);

    auto buffer = stereo (signal::sine (512, 440.0, 48000.0, 0.5f));
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);
    EXPECT_TRUE (std::isfinite (peakAbs (buffer)));

    setHostedPlain (*plugin, kol::id::routingTapeModel, 1); // "Empty"
    for (int waited = 0; waited < 2000 && plugin->getLatencySamples() != oversampler; waited += 50)
    {
        juce::Thread::sleep (50);
        pumpMessages (10);
    }
    EXPECT_EQ (plugin->getLatencySamples(), oversampler);

    plugin->releaseResources();
}
