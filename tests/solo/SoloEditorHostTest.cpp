// Each solo bundle's window as a host drives it through the framework's VST3 hosting: opened in a
// host window, resized past its limits and back, and closed, twenty times in a row, while a host
// audio thread runs blocks and automates every parameter.

#include "SoloSizes.h"
#include "solo/KolSoloEditor.h"
#include "solo/SoloDevice.h"
#include "support/HostedPlugin.h"
#include "support/XErrors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>

namespace
{

using namespace kol::test;
using kol::test::solo::withinLimits;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int rounds = 20;

/** The host's audio thread: a block of a sine every few milliseconds, every parameter moved
    before each block as host automation does. */
class HostAudio final : public juce::Thread
{
public:
    explicit HostAudio (juce::AudioPluginInstance& p)
        : juce::Thread ("host audio")
        , plugin (p)
    {
    }

    ~HostAudio() override { stopThread (5000); }

    void run() override
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        auto& parameters = plugin.getParameters();
        double phase = 0.0;
        for (int block = 0; !threadShouldExit(); ++block)
        {
            for (int i = 0; i < parameters.size(); ++i)
                parameters[i]->setValue (0.5f + 0.5f * std::sin (0.07f * float (block) + 1.3f * float (i)));

            for (int n = 0; n < blockSize; ++n, phase += 2.0 * juce::MathConstants<double>::pi * 220.0 / sampleRate)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, n, 0.5f * float (std::sin (phase)));
            plugin.processBlock (buffer, midi);

            float peak = 0.0f;
            for (int c = 0; c < 2; ++c)
                peak = std::max (peak, buffer.getMagnitude (c, 0, blockSize));
            if (!std::isfinite (peak))
                nonFinite = true;
            blocks.store (block + 1);
            wait (2);
        }
    }

    std::atomic<int> blocks { 0 };
    std::atomic<bool> nonFinite { false };

private:
    juce::AudioPluginInstance& plugin;
};

/** The host's size check works in floats and rounds to whole pixels. */
::testing::AssertionResult keepsAspect (juce::Rectangle<int> r, float aspect)
{
    return kol::test::solo::keepsAspect (r, aspect, 1.0);
}

struct HostedSoloWindow : ::testing::TestWithParam<int>
{
    static void SetUpTestSuite() { tolerateXErrors(); }
};

TEST_P (HostedSoloWindow, OpensResizesAndClosesTwentyTimesWhileAudioRunsAndTheHostAutomates)
{
    const int index = GetParam();
    const auto& row = kol::solo::device (index);
    const auto name = juce::String ("KOL ") + row.name;
    SCOPED_TRACE (name);

    juce::String error;
    auto plugin = loadPlugin (name, sampleRate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;
    plugin->prepareToPlay (sampleRate, blockSize);
    const auto opening = kol::solo::editorOpeningBounds (row.aspect);

    HostAudio audio (*plugin);
    audio.startThread();

    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        std::unique_ptr<juce::AudioProcessorEditor> window (plugin->createEditorIfNeeded());
        ASSERT_NE (window, nullptr);

        // The host's own window holds the plug-in's view.
        juce::Component frame;
        frame.setOpaque (true);
        frame.addAndMakeVisible (*window);
        frame.setSize (window->getWidth(), window->getHeight());
        frame.addToDesktop (0);
        frame.setVisible (true);
        pumpMessages (15);

        // The host asks the view to check its size as it attaches it: the height stays, the
        // width comes from the height by the aspect, at most the opening width.
        const auto opened = window->getLocalBounds();
        EXPECT_EQ (opened.getHeight(), opening.getHeight());
        EXPECT_LE (opened.getWidth(), opening.getWidth());
        EXPECT_TRUE (keepsAspect (opened, row.aspect));

        // Past the limits and back to a little above the opening size: the plug-in's constrainer
        // answers the host every time; the window paints at the last size.
        const auto larger = juce::Rectangle<int> (opening.getWidth() * 5 / 4, opening.getHeight() * 5 / 4);
        for (const auto& asked : { juce::Rectangle<int> (5000, 5000), juce::Rectangle<int> (20, 20), larger })
        {
            window->setSize (asked.getWidth(), asked.getHeight());
            const auto got = window->getLocalBounds();
            EXPECT_TRUE (withinLimits (got)) << asked.toString();
            EXPECT_TRUE (keepsAspect (got, row.aspect)) << asked.toString();
        }
        frame.setSize (window->getWidth(), window->getHeight());
        pumpMessages (10);

        // Closing: the host takes the view off screen and lets its window settle before it
        // destroys it.
        frame.removeChildComponent (window.get());
        frame.removeFromDesktop();
        pumpMessages (5);
        runPostedMessages();
        window.reset();
        pumpMessages (5);
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    }

    audio.stopThread (5000);
    EXPECT_GT (audio.blocks.load(), rounds);
    EXPECT_FALSE (audio.nonFinite.load());
    plugin->releaseResources();
}

std::string deviceName (const ::testing::TestParamInfo<int>& info)
{
    return juce::String (kol::solo::device (info.param).name)
        .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P (EveryDevice, HostedSoloWindow, ::testing::Range (0, kol::solo::numDevices), deviceName);

} // namespace
