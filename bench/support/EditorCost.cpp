#include "support/EditorCost.h"

#include "harness/RepaintProbe.h"
#include "support/XErrors.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace juce
{
// The framework's own step of its message loop (juce_events): waits for the next event and
// dispatches what is pending.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace kol::bench
{

namespace
{

using Clock = std::chrono::steady_clock;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
/** The blocks of one 33 ms timer period at 48 kHz. */
constexpr int blocksPerTick = 3;

/** How long the share of the message thread is measured: 10 s, or KOL_EDITOR_SECONDS. */
double shareSeconds()
{
    if (const char* text = std::getenv ("KOL_EDITOR_SECONDS"))
        if (const double seconds = std::atof (text); seconds > 0.0)
            return seconds;
    return 10.0;
}

double secondsBetween (Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double> (end - start).count();
}

/** CPU time of the calling thread, in seconds. */
double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return double (now.tv_sec) + 1.0e-9 * double (now.tv_nsec);
}

/** A host's transport at 120 bpm, playing or stopped, moved on by the audio blocks. */
class Transport final : public juce::AudioPlayHead
{
public:
    std::atomic<bool> playing { false };
    std::atomic<juce::int64> samples { 0 };

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        const auto time = samples.load();
        info.setIsPlaying (playing.load());
        info.setTimeInSamples (time);
        info.setTimeInSeconds (double (time) / sampleRate);
        info.setBpm (120.0);
        info.setPpqPosition (double (time) / sampleRate * 2.0);
        return info;
    }
};

/** Music-like input: stereo noise whose level moves as music does, a beat every 500 ms decaying
    over 150 ms on a swell of 4 s, between about -40 and -6 dBFS; or silence. */
class Input
{
public:
    void fill (juce::AudioBuffer<float>& buffer, bool music)
    {
        buffer.clear();
        const int frames = buffer.getNumSamples();
        if (music)
            for (int i = 0; i < frames; ++i)
            {
                const double t = double (frame + i) / sampleRate;
                const double beat = std::exp (-std::fmod (t, 0.5) / 0.15);
                const double swell = 0.6 + 0.4 * std::sin (juce::MathConstants<double>::twoPi * t / 4.0);
                const auto level = float (0.01 + 0.5 * beat * swell);
                for (int c = 0; c < std::min (2, buffer.getNumChannels()); ++c)
                    buffer.setSample (c, i, level * (2.0f * random.nextFloat() - 1.0f));
            }
        frame += frames;
    }

private:
    juce::Random random { 1234 };
    juce::int64 frame = 0;
};

/** The deliverable's processor as a host runs it (48 kHz, blocks of 512, its transport), and
    its window once opened. */
struct Host
{
    explicit Host (const EditorSubject& subject)
        : processor (subject.makeProcessor())
    {
        processor->setPlayHead (&transport);
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
        const int channels
            = std::max ({ 2, processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels() });
        buffer.setSize (channels, blockSize);
    }

    ~Host()
    {
        editor.reset();
        processor->releaseResources();
        processor->setPlayHead (nullptr);
    }

    /** Runs blocks of music (the transport playing) or of silence (the transport stopped). */
    void process (int blocks, bool music)
    {
        transport.playing = music;
        for (int b = 0; b < blocks; ++b)
        {
            input.fill (buffer, music);
            processor->processBlock (buffer, midi);
            transport.samples += blockSize;
        }
    }

    /** Creates the window, shown, at its opening size. */
    juce::AudioProcessorEditor& open()
    {
        editor.reset (processor->createEditor());
        editor->setVisible (true);
        return *editor;
    }

    Transport transport;
    std::unique_ptr<juce::AudioProcessor> processor;
    Input input;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

/** The image a host's window paints into: opaque, the software renderer's. */
juce::Image windowImage (const juce::Component& window)
{
    return juce::Image (juce::Image::RGB, window.getWidth(), window.getHeight(), false, juce::SoftwareImageType());
}

void paintWhole (juce::Component& window, juce::Image& image)
{
    juce::Graphics g (image);
    window.paintEntireComponent (g, true);
}

std::string sizeText (const juce::Component& window)
{
    return std::to_string (window.getWidth()) + "x" + std::to_string (window.getHeight());
}

void open (benchmark::State& state, const EditorSubject& subject)
{
    Host host (subject);
    auto image = windowImage (host.open());
    const auto size = sizeText (*host.editor);
    host.editor.reset();
    for (auto _ : state)
    {
        const auto start = Clock::now();
        std::unique_ptr<juce::AudioProcessorEditor> editor (host.processor->createEditor());
        paintWhole (*editor, image);
        benchmark::DoNotOptimize (image.getPixelData());
        state.SetIterationTime (secondsBetween (start, Clock::now()));
    }
    state.SetLabel ("construction to first paint at " + size);
}

void repaint (benchmark::State& state, const EditorSubject& subject, bool largest)
{
    Host host (subject);
    auto& editor = host.open();
    if (largest)
        editor.setBoundsConstrained ({ 0, 0, 1 << 16, 1 << 16 });
    auto image = windowImage (editor);
    // The first paint at a size renders what the window caches per size; what is timed is every
    // paint after it.
    paintWhole (editor, image);
    for (auto _ : state)
    {
        paintWhole (editor, image);
        benchmark::DoNotOptimize (image.getPixelData());
    }
    state.SetLabel ("full repaint at " + sizeText (editor));
}

/** Paints the window within the areas it asked to repaint, as a host's window does: one paint
    clipped to all of them. Gives the number of pixels painted. */
double paintAreas (juce::Component& window, juce::Image& image, const std::vector<juce::Rectangle<int>>& areas)
{
    juce::RectangleList<int> dirty;
    for (const auto& area : areas)
        dirty.add (area.getIntersection (window.getLocalBounds()));
    dirty.consolidate();
    if (dirty.isEmpty())
        return 0.0;
    juce::Graphics g (image);
    g.reduceClipRegion (dirty);
    window.paintEntireComponent (g, true);
    double pixels = 0.0;
    for (const auto& area : dirty)
        pixels += double (area.getWidth()) * double (area.getHeight());
    return pixels;
}

void tick (benchmark::State& state, const EditorSubject& subject, bool moving)
{
    Host host (subject);
    auto& editor = host.open();
    auto image = windowImage (editor);
    paintWhole (editor, image);

    // A second of music; for steady readings, then the transport stopped and the audio held for
    // 200 ticks, so that every needle, hold and reel has come to rest.
    for (int i = 0; i < 30; ++i)
    {
        host.process (blocksPerTick, true);
        subject.tick (editor);
    }
    if (!moving)
    {
        host.process (1, false);
        for (int i = 0; i < 200; ++i)
            subject.tick (editor);
    }

    double pixels = 0.0;
    std::vector<juce::Rectangle<int>> areas;
    for (auto _ : state)
    {
        if (moving)
            host.process (blocksPerTick, true);
        kol::test::RepaintProbe probe (editor);
        const auto start = Clock::now();
        subject.tick (editor);
        const auto ticked = Clock::now();
        areas = probe.areas();
        probe.release();
        const auto paintStart = Clock::now();
        pixels += paintAreas (editor, image, areas);
        state.SetIterationTime (secondsBetween (start, ticked) + secondsBetween (paintStart, Clock::now()));
    }
    state.counters["px_painted"] = benchmark::Counter (pixels, benchmark::Counter::kAvgIterations);
    state.SetLabel (moving ? "tick with moving meters and its repaint" : "tick with readings held and its repaint");
}

// The share of one core is measured as a host sees it: the window is on the desktop (under
// Xvfb), the audio runs on its own thread in real time (blocks of 512 at 48 kHz, paced by the
// clock), and the message loop runs for the whole period with every timer of the window and of
// the framework, the repaints they ask for painted by the window's peer and handed to the
// display. The loop waits for its events as a host's does (the framework's own loop step, not
// runDispatchLoopUntil, which polls every millisecond). The CPU time of the message thread (CLOCK_THREAD_CPUTIME_ID)
// over the period, divided by the period, is its share: the audio thread, the display server and the framework's timer
// thread are not counted.
void share (benchmark::State& state, const EditorSubject& subject, bool music)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        state.SkipWithError ("needs a display: run under xvfb-run");
        return;
    }

    kol::test::tolerateXErrors();
    Host host (subject);
    auto& editor = host.open();
    editor.setTopLeftPosition (0, 0);
    editor.addToDesktop (0);
    editor.toFront (false);

    std::atomic<bool> running { true };
    std::thread audio (
        [&]
        {
            const auto period = std::chrono::duration_cast<Clock::duration> (
                std::chrono::duration<double> (double (blockSize) / sampleRate));
            auto next = Clock::now();
            while (running.load())
            {
                host.process (1, music);
                next += period;
                std::this_thread::sleep_until (next);
            }
        });

    auto& messages = *juce::MessageManager::getInstance();
    // The window is mapped, painted whole and its caches filled before the measurement starts.
    messages.runDispatchLoopUntil (1000);
    const double seconds = shareSeconds();
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state)
    {
        const double cpuStart = threadCpuSeconds();
        const auto start = Clock::now();
        const auto end = start + std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (seconds));
        while (Clock::now() < end)
            juce::dispatchNextMessageOnSystemQueue (false);
        wall = secondsBetween (start, Clock::now());
        cpu = threadCpuSeconds() - cpuStart;
        state.SetIterationTime (wall);
    }
    running = false;
    audio.join();
    editor.removeFromDesktop();

    state.counters["pct_core"] = wall > 0.0 ? 100.0 * cpu / wall : 0.0;
    state.SetLabel (std::string (music ? "music" : "silence") + ", " + sizeText (editor) + " on the desktop");
}

} // namespace

void registerEditorCost (const EditorSubject& subject)
{
    const auto name = [&subject] (const char* measure) { return "EditorCost/" + subject.deliverable + "/" + measure; };
    benchmark::RegisterBenchmark (name ("open").c_str(), [subject] (benchmark::State& s) { open (s, subject); })
        ->UseManualTime()
        ->Iterations (5)
        ->Unit (benchmark::kMillisecond);
    for (const bool largest : { false, true })
        benchmark::RegisterBenchmark (name (largest ? "repaintLargest" : "repaintOpening").c_str(),
            [subject, largest] (benchmark::State& s) { repaint (s, subject, largest); })
            ->MinTime (0.1)
            ->Unit (benchmark::kMillisecond);
    for (const bool moving : { false, true })
        benchmark::RegisterBenchmark (name (moving ? "tickMoving" : "tickSteady").c_str(),
            [subject, moving] (benchmark::State& s) { tick (s, subject, moving); })
            ->UseManualTime()
            ->Iterations (100)
            ->Unit (benchmark::kMicrosecond);
    // One long run each: the period itself averages what a repetition would.
    for (const bool music : { true, false })
        benchmark::RegisterBenchmark (name (music ? "shareMusic" : "shareSilence").c_str(),
            [subject, music] (benchmark::State& s) { share (s, subject, music); })
            ->UseManualTime()
            ->Iterations (1)
            ->Repetitions (1)
            ->Unit (benchmark::kSecond);
}

} // namespace kol::bench
