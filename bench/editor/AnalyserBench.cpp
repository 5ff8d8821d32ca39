// The analyser's cost on the message thread, per tick of the rack window: an update with new
// audio and a changed equaliser (two transforms, smoothing and the curve), one whose curve
// inputs are unchanged (the curve is not computed again), one without audio (decay only), and
// a repaint at the analyser's size in the window at its opening size (1234 x 156).

#include "core/ParamMap.h"
#include "core/rack/KolvariumProcessor.h"
#include "dsp/ModuleFactory.h"
#include "editor/CrtAnalyzerComponent.h"

#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

constexpr int framesPerTick = 1600; // 33 ms at 48 kHz

/** A rack at 48 kHz with the Neve 1073 equaliser and the clean filter's high-pass drawn. */
struct AnalyserRig
{
    AnalyserRig()
    {
        rack.setRateAndBufferSizeDetails (48000.0, 512);
        set ("routing.eqModel", 2);
        set ("eq.neve1073.lowFrequencyHz", 2);
        set ("eq.neve1073.midFrequencyHz", 3);
        set ("eq.neve1073.hpfHz", 2);
        set ("filter.clean.hpfOn", 1);
        set ("filter.clean.lpfOn", 1);
        set ("filter.clean.lpfHz", 16000);
    }

    void set (const juce::String& id, float plain)
    {
        kol::state::setPlainNotifying (*rack.apvts.getParameter (id), plain);
    }

    /** A tick's worth of output into the FIFO, as the audio thread leaves it. */
    void feed()
    {
        int start1, size1, start2, size2;
        rack.analyzerFifo.prepareToWrite (framesPerTick, start1, size1, start2, size2);
        for (int ch = 0; ch < 2; ++ch)
        {
            rack.analyzerBuffer.copyFrom (ch, start1, noise, ch, 0, size1);
            rack.analyzerBuffer.copyFrom (ch, start2, noise, ch, size1, size2);
        }
        rack.analyzerFifo.finishedWrite (size1 + size2);
    }

    KolvariumProcessor rack { kol::RackParts { kol::dspModelFactory(), nullptr } };
    juce::AudioBuffer<float> noise = kol::bench::stereoNoise (framesPerTick);
    kol::CrtAnalyzerComponent analyser { rack };
};

double elapsedNs (std::chrono::steady_clock::time_point start)
{
    return double (
        std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count());
}

/** Times update() alone; before each, new audio when withAudio, a changed midrange gain when
    withChange. Reports the curves computed per update. */
void runUpdates (benchmark::State& state, bool withAudio, bool withChange)
{
    AnalyserRig rig;
    rig.analyser.update();
    const int curvesBefore = rig.analyser.curveComputations();
    double total = 0.0;
    float gain = 0.0f;
    for (auto _ : state)
    {
        if (withAudio)
            rig.feed();
        if (withChange)
            rig.set ("eq.neve1073.midGainDb", gain = (gain == 6.0f ? -6.0f : 6.0f));

        const auto start = std::chrono::steady_clock::now();
        rig.analyser.update();
        total += elapsedNs (start);
        benchmark::ClobberMemory();
    }
    state.counters["ms_per_update"] = total / double (state.iterations()) * 1.0e-6;
    state.counters["curves_per_update"]
        = double (rig.analyser.curveComputations() - curvesBefore) / double (state.iterations());
}

void BM_AnalyserUpdateAudioAndCurve (benchmark::State& state)
{
    runUpdates (state, true, true);
}
void BM_AnalyserUpdateAudioOnly (benchmark::State& state)
{
    runUpdates (state, true, false);
}
void BM_AnalyserUpdateIdle (benchmark::State& state)
{
    runUpdates (state, false, false);
}

BENCHMARK (BM_AnalyserUpdateAudioAndCurve)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AnalyserUpdateAudioOnly)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AnalyserUpdateIdle)->Unit (benchmark::kMicrosecond);

void BM_AnalyserPaint (benchmark::State& state)
{
    AnalyserRig rig;
    rig.analyser.setSize (1234, 156);
    for (int tick = 0; tick < 20; ++tick)
    {
        rig.feed();
        rig.analyser.update();
    }

    juce::Image image (juce::Image::RGB, 1234, 156, true);
    double total = 0.0;
    for (auto _ : state)
    {
        juce::Graphics g (image);
        const auto start = std::chrono::steady_clock::now();
        rig.analyser.paintEntireComponent (g, false);
        total += elapsedNs (start);
        benchmark::ClobberMemory();
    }
    state.counters["ms_per_paint"] = total / double (state.iterations()) * 1.0e-6;
}
BENCHMARK (BM_AnalyserPaint)->Unit (benchmark::kMicrosecond);

} // namespace
