// Every deliverable's editor under the abuse hosts put editors through, loaded through the
// framework's VST3 hosting: opened and closed over and over, with audio running and without; the
// plug-in destroyed with its editor open; two instances' editors side by side; every parameter
// moved from the audio thread while the editor is open, states restored (damaged ones too) and the
// sample rate changed under it; host resizes to the limits, beyond them and to 1 x 1 at every
// content scale; and a user's mouse, through the X server, pressing, dragging and turning the
// wheel at random points of the window, opening menus and overlays and dismissing them.

#include "core/ParameterRegistry.h"
#include "solo/KolSoloEditor.h"
#include "support/HostedPlugin.h"
#include "support/XErrors.h"
#include "support/XInput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <random>

namespace
{

using namespace kol::test;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int openCloseRounds = 50;

std::string testName (const ::testing::TestParamInfo<juce::String>& info)
{
    return info.param.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").toStdString();
}

/** The window size limits a deliverable's editor keeps. */
struct SizeLimits
{
    int minWidth, minHeight, maxWidth, maxHeight;
};

SizeLimits limitsOf (const juce::String& name)
{
    if (name == "Kolvarium")
        return { 1000, 880, 2200, 1800 };
    if (name == "KOL DovorOzivez")
        return { 480, 88, 2400, 440 };
    return { KolSoloEditor::minWidth, KolSoloEditor::minHeight, KolSoloEditor::maxWidth, KolSoloEditor::maxHeight };
}

/** The size, measured in the editor's own pixels, lies within the limits (a pixel of rounding
    for each side at a scale other than 1). */
::testing::AssertionResult withinLimits (juce::Rectangle<int> r, const SizeLimits& l, float scale)
{
    const float slack = scale == 1.0f ? 0.0f : 1.5f;
    const float w = float (r.getWidth()) / scale, h = float (r.getHeight()) / scale;
    if (w >= float (l.minWidth) - slack && w <= float (l.maxWidth) + slack && h >= float (l.minHeight) - slack
        && h <= float (l.maxHeight) + slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.getWidth() << " x " << r.getHeight() << " at scale " << scale
                                         << " is outside " << l.minWidth << " x " << l.minHeight << " … " << l.maxWidth
                                         << " x " << l.maxHeight;
}

/** The host's audio thread: a block of noise at a moving level every two milliseconds; with
    automation on, every parameter is set to a random value before each block (fixed seed), as
    host automation does, the rack's routing parameters included. */
class HostAudio final : public juce::Thread
{
public:
    HostAudio (juce::AudioPluginInstance& p, bool automates, unsigned seed)
        : juce::Thread ("host audio")
        , plugin (p)
        , random (seed)
    {
        automation = automates;
    }

    ~HostAudio() override { stopThread (10000); }

    void run() override
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        auto& parameters = plugin.getParameters();
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        for (int block = 0; !threadShouldExit(); ++block)
        {
            if (automation.load())
                for (auto* p : parameters)
                    p->setValue (unit (random));

            const float level = 0.05f + 0.6f * (0.5f + 0.5f * std::sin (0.01f * float (block)));
            for (int c = 0; c < 2; ++c)
                for (int n = 0; n < blockSize; ++n)
                    buffer.setSample (c, n, level * (2.0f * unit (random) - 1.0f));
            plugin.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                if (!std::isfinite (buffer.getMagnitude (c, 0, blockSize)))
                    nonFinite = true;
            blocks.store (block + 1);
            wait (2);
        }
    }

    std::atomic<bool> automation { false };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> nonFinite { false };

private:
    juce::AudioPluginInstance& plugin;
    std::mt19937 random;
};

/** The host's desktop window holding the view. */
struct HostFrame final : juce::Component
{
    HostFrame() { setOpaque (true); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
};

/** A plug-in's editor as the host shows it: the view in the host's window on the desktop. */
struct HostWindow
{
    HostFrame frame;
    std::unique_ptr<juce::AudioProcessorEditor> view;

    bool open (juce::AudioPluginInstance& plugin, juce::Point<int> at = {})
    {
        view.reset (plugin.createEditorIfNeeded());
        if (view == nullptr)
            return false;
        frame.setTopLeftPosition (at);
        frame.addAndMakeVisible (*view);
        frame.setSize (view->getWidth(), view->getHeight());
        frame.addToDesktop (0);
        frame.setVisible (true);
        runPostedMessages();
        return true;
    }

    /** The host takes the view off screen, lets its window settle, then destroys it. */
    void close()
    {
        if (view == nullptr)
            return;
        frame.removeChildComponent (view.get());
        frame.removeFromDesktop();
        runPostedMessages();
        view.reset();
    }

    ~HostWindow() { close(); }

    /** The host resizes its view: the view asks the plug-in for the size it accepts, and the
        host's window takes the size the view settled on. */
    juce::Rectangle<int> resize (int w, int h)
    {
        view->setSize (w, h);
        fit();
        return view->getLocalBounds();
    }

    /** The host's window takes the view's size (after the plug-in asked for a new one). */
    void fit()
    {
        frame.setSize (view->getWidth(), view->getHeight());
        runPostedMessages();
    }

    /** The part of the window on the screen, in screen pixels. */
    juce::Rectangle<int> onScreen (juce::Rectangle<int> screen) const
    {
        return frame.getScreenBounds().getIntersection (screen);
    }
};

/** A hosted parameter's value as the plug-in holds it: the host's normalised value mapped
    through the registry row's range and snapped to its steps. */
struct PlainValues
{
    explicit PlainValues (juce::AudioPluginInstance& plugin)
    {
        std::map<juce::String, const kol::ParamDescriptor*> byHostId;
        for (const auto& row : kol::allParameters())
            byHostId[juce::String (vst3ParamId (row.id))] = &row;
        for (auto* p : plugin.getParameters())
        {
            const kol::ParamDescriptor* row = nullptr;
            if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
                if (auto found = byHostId.find (hosted->getParameterID()); found != byHostId.end())
                    row = found->second;
            if (row == nullptr)
            {
                // The framework's own parameters (the host bypass) snap to their steps.
                const int steps = p->getNumSteps();
                const float v = steps > 1 && steps < 1000
                    ? std::round (p->getValue() * float (steps - 1)) / float (steps - 1)
                    : p->getValue();
                values.emplace_back (p->getName (64), v);
                continue;
            }
            const bool stepped = row->kind == kol::Choice || row->kind == kol::Bool;
            const juce::NormalisableRange<float> range (
                row->minValue, row->maxValue, stepped ? 1.0f : row->step, kol::skewFor (*row));
            const float plain = range.snapToLegalValue (range.convertFrom0to1 (p->getValue()));
            values.emplace_back (row->id, (plain - row->minValue) / std::max (1.0e-9f, row->maxValue - row->minValue));
        }
    }

    /** The names of the parameters whose values differ by more than a rounding. The meter
        bridge's reset is left out: the plug-in's audio thread sets it back, and the framework's
        VST3 hosting passes a processor's own changes to the edit controller but not to the values
        it shows. */
    static juce::StringArray differences (const PlainValues& a, const PlainValues& b)
    {
        juce::StringArray names;
        for (size_t i = 0; i < std::min (a.values.size(), b.values.size()); ++i)
            if (a.values[i].first != "meter.bridge.reset"
                && std::abs (a.values[i].second - b.values[i].second) > 1.0e-4f)
                names.add (a.values[i].first + " " + juce::String (a.values[i].second) + " vs "
                    + juce::String (b.values[i].second));
        if (a.values.size() != b.values.size())
            names.add ("the parameter count");
        return names;
    }

    std::vector<std::pair<juce::String, float>> values;
};

/** A user's mouse over the window, at random points (fixed seed): clicks, right clicks, drags and
    wheel turns, with the Escape key now and then; what the clicks open (menus, overlays, the zoom
    view) opens and is dismissed by later events. */
class RandomMouse
{
public:
    explicit RandomMouse (unsigned seed)
        : random (seed)
    {
    }

    bool isAvailable() const { return input.isAvailable(); }
    juce::Rectangle<int> screen() const { return input.screenBounds(); }

    /** Clicks a point of the screen with the left button. */
    void clickAt (juce::Point<int> p)
    {
        input.moveTo (p);
        settle();
        click (1);
        settle();
    }

    void run (juce::Rectangle<int> area, int events)
    {
        if (area.isEmpty())
            return;
        std::uniform_int_distribution<int> x (area.getX(), area.getRight() - 1), y (area.getY(), area.getBottom() - 1);
        std::uniform_int_distribution<int> kind (0, 99);
        const auto at = [&] { return juce::Point<int> (x (random), y (random)); };
        for (int e = 0; e < events; ++e)
        {
            const int k = kind (random);
            input.moveTo (at());
            settle();
            if (k < 35)
                click (1);
            else if (k < 55)
            {
                input.button (1, true);
                settle();
                const auto p = at();
                for (int step = 0; step < 4; ++step)
                {
                    input.moveTo (p + juce::Point<int> (step * 7 - 10, step * 5 - 8));
                    settle();
                }
                input.button (1, false);
            }
            else if (k < 65)
                click (3);
            else if (k < 75)
            {
                // Two right clicks in quick succession (the rack's path nodes open their menus).
                click (3);
                settle();
                click (3);
            }
            else if (k < 92)
                for (int n = 1 + k % 3; --n >= 0;)
                    input.wheel (k % 2 == 0);
            else
                input.escape();
            settle();
        }
        input.escape();
        settle();
    }

private:
    void click (int which)
    {
        input.button (which, true);
        settle();
        input.button (which, false);
    }

    static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (2); }

    XInput input;
    std::mt19937 random;
};

struct EditorTorture : ::testing::TestWithParam<juce::String>
{
    static void SetUpTestSuite() { tolerateXErrors(); }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto p = loadPlugin (GetParam(), sampleRate, blockSize, error);
        EXPECT_NE (p, nullptr) << error;
        if (p != nullptr)
            p->prepareToPlay (sampleRate, blockSize);
        return p;
    }

    /** Runs one block on the message thread, so the host's last values reach the processor. */
    static void flushBlock (juce::AudioPluginInstance& p)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        buffer.clear();
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        runPostedMessages();
    }

    /** The plug-in's parameter values equal the values the host saw: what the host holds now and
        what it reads back from the plug-in's saved state are the same. */
    static void expectHostAndPluginAgree (juce::AudioPluginInstance& p)
    {
        flushBlock (p);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
        const PlainValues seen (p);
        juce::MemoryBlock state;
        p.getStateInformation (state);
        p.setStateInformation (state.getData(), int (state.getSize()));
        runPostedMessages();
        const PlainValues held (p);
        EXPECT_EQ (PlainValues::differences (seen, held).joinIntoString (", "), juce::String());
    }
};

TEST_P (EditorTorture, OpensAndClosesFiftyTimesWithAudioRunningAndWithNone)
{
    // The host's audio starts and stops between the rounds: every other round opens and closes the
    // editor while blocks run and the host automates every parameter, the others with no audio.
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    int blocksRun = 0;
    for (int round = 0; round < openCloseRounds; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        std::unique_ptr<HostAudio> audio;
        if (round % 2 == 0)
        {
            audio = std::make_unique<HostAudio> (*plugin, true, 11u + unsigned (round));
            audio->startThread();
        }
        HostWindow window;
        ASSERT_TRUE (window.open (*plugin));
        window.close();
        ASSERT_EQ (plugin->getActiveEditor(), nullptr);
        if (audio != nullptr)
        {
            audio->stopThread (10000);
            blocksRun += audio->blocks.load();
            EXPECT_FALSE (audio->nonFinite.load());
        }
    }
    EXPECT_GT (blocksRun, 0);
}

TEST_P (EditorTorture, ThePlugInIsDestroyedWithItsEditorOpen)
{
    // The host ends the session with the editor showing and the user's hand on it: the audio
    // stops, the view goes (after the host's own window settled) and the plug-in goes right after
    // it, with what the editor and the processor posted to the message thread still queued.
    RandomMouse mouse (5);
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    auto window = std::make_unique<HostWindow>();
    ASSERT_TRUE (window->open (*plugin));
    {
        HostAudio audio (*plugin, true, 7);
        audio.startThread();
        mouse.run (window->onScreen (mouse.screen()), 4);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
        audio.stopThread (10000);
    }
    window.reset();
    plugin.reset();
    runPostedMessages();
}

TEST_P (EditorTorture, TwoInstancesEditorsSideBySide)
{
    auto first = load();
    auto second = load();
    ASSERT_TRUE (first != nullptr && second != nullptr);
    RandomMouse mouse (21);
    HostWindow left, right;
    ASSERT_TRUE (left.open (*first));
    ASSERT_TRUE (right.open (*second, { left.frame.getRight() / 3, 40 }));
    {
        // Both play; their meters move while the user works in one window and then the other.
        HostAudio audioLeft (*first, false, 1), audioRight (*second, false, 2);
        audioLeft.startThread();
        audioRight.startThread();
        for (int k = 0; k < 2; ++k)
        {
            mouse.run (left.onScreen (mouse.screen()), 8);
            mouse.run (right.onScreen (mouse.screen()), 8);
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
    }
    // The first one opened closes first; the other goes on painting and ticking.
    left.close();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
    mouse.run (right.onScreen (mouse.screen()), 6);
    right.close();
    expectHostAndPluginAgree (*first);
    expectHostAndPluginAgree (*second);
}

TEST_P (EditorTorture, AutomationStateRestoresAndRateChangesWhileOpen)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    HostWindow window;
    ASSERT_TRUE (window.open (*plugin));

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    const auto component = componentStateOf (saved);
    std::mt19937 random (1234);

    auto audio = std::make_unique<HostAudio> (*plugin, true, 99);
    audio->startThread();
    for (const double rate : { 44100.0, 192000.0, 22050.0, sampleRate })
    {
        SCOPED_TRACE (juce::String (rate) + " Hz");
        for (int k = 0; k < 3; ++k)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
            // The saved state, then a damaged copy of it (cut short or with bytes changed).
            juce::MemoryBlock block = saved;
            if (k > 0 && component.getSize() > 0)
            {
                auto damaged = component;
                if (k == 1)
                    damaged.setSize (size_t (random()) % damaged.getSize());
                else
                    for (int n = 0; n < 4; ++n)
                        static_cast<char*> (damaged.getData())[size_t (random()) % damaged.getSize()] = char (random());
                block = withComponentState (saved, damaged);
            }
            plugin->setStateInformation (block.getData(), int (block.getSize()));
        }
        // The host stops the audio, prepares the plug-in at the new rate and starts it again.
        audio.reset();
        plugin->releaseResources();
        plugin->setRateAndBufferSizeDetails (rate, blockSize);
        plugin->prepareToPlay (rate, blockSize);
        audio = std::make_unique<HostAudio> (*plugin, true, unsigned (rate));
        audio->startThread();
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    audio->stopThread (10000);
    EXPECT_FALSE (audio->nonFinite.load());
    audio.reset();
    expectHostAndPluginAgree (*plugin);
    window.close();
}

TEST_P (EditorTorture, HostResizesToTheLimitsBeyondAndToOnePixelAtEveryScale)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const auto limits = limitsOf (GetParam());
    HostWindow window;
    ASSERT_TRUE (window.open (*plugin));
    const auto opening = window.view->getLocalBounds();
    HostAudio audio (*plugin, false, 3);
    audio.startThread();

    for (const float scale : { 1.0f, 1.25f, 1.5f, 2.0f })
    {
        SCOPED_TRACE ("scale " + juce::String (scale));
        window.view->setScaleFactor (scale);
        window.fit();
        const auto scaled = window.view->getLocalBounds();
        EXPECT_TRUE (withinLimits (scaled, limits, scale));

        // Three times beyond the largest size, 1 x 1, beyond in one direction only and the
        // opening size again; at the whole scales the limits themselves too.
        const auto s = [scale] (int v) { return int (std::lround (float (v) * scale)); };
        std::vector<juce::Rectangle<int>> asks { { s (limits.maxWidth) * 3, s (limits.maxHeight) * 3 }, { 1, 1 },
            { 1, s (limits.maxHeight) * 3 }, { s (opening.getWidth()), s (opening.getHeight()) } };
        if (scale == 1.0f || scale == 2.0f)
            asks.insert (asks.begin(),
                { { s (limits.maxWidth), s (limits.maxHeight) }, { s (limits.minWidth), s (limits.minHeight) } });
        for (const auto& ask : asks)
        {
            const auto got = window.resize (ask.getWidth(), ask.getHeight());
            EXPECT_TRUE (withinLimits (got, limits, scale)) << "asked " << ask.getWidth() << " x " << ask.getHeight();
        }
    }
    window.view->setScaleFactor (1.0f);
    window.fit();
    EXPECT_TRUE (withinLimits (window.view->getLocalBounds(), limits, 1.0f));
    audio.stopThread (10000);
    window.close();
}

TEST_P (EditorTorture, RandomMouseMenusAndOverlaysWhileAudioRuns)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    RandomMouse mouse (20240 + unsigned (GetParam().hashCode() & 0xff));
    if (!mouse.isAvailable())
        GTEST_SKIP() << "no X test extension";
    HostWindow window;
    ASSERT_TRUE (window.open (*plugin));
    // The whole window on the screen: the rack opens taller than a 1024-pixel display.
    const auto screen = mouse.screen();
    if (!screen.contains (window.frame.getScreenBounds()))
        window.resize (std::min (window.view->getWidth(), screen.getWidth()),
            std::min (window.view->getHeight(), screen.getHeight()));

    {
        HostAudio audio (*plugin, true, 42);
        audio.startThread();
        mouse.run (window.onScreen (screen), 30);
        // The host's automation and the user's hand write the same parameters from two threads
        // with no order between them; the host then loads a saved state, which both agree on,
        // and the user goes on alone.
        audio.automation = false;
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        plugin->setStateInformation (state.getData(), int (state.getSize()));
        mouse.run (window.onScreen (screen), 50);
        if (GetParam() == "Kolvarium")
        {
            // The rack's signal-path strip (its nodes' clicks, jumps and model menus) and the
            // routing overlay it opens over the whole window (its cards dragged, its ways to close).
            const auto origin = window.view->getScreenPosition();
            const int width = window.view->getWidth();
            mouse.run (juce::Rectangle<int> (origin.x, origin.y + 58, width - 88, 56).getIntersection (screen), 30);
            for (int k = 0; k < 3; ++k)
            {
                mouse.clickAt (origin + juce::Point<int> (width - 88 - 56, 56 + 30));
                mouse.run (window.onScreen (screen), 12);
            }
        }
        audio.stopThread (10000);
        EXPECT_FALSE (audio.nonFinite.load());
    }
    expectHostAndPluginAgree (*plugin);
    window.close();
}

INSTANTIATE_TEST_SUITE_P (EveryDeliverable, EditorTorture, ::testing::ValuesIn (deliverableNames()), testName);

} // namespace
