// The rack content: switching one stage's model (the old faceplate destroyed, the new one built
// and laid out, as the window's tick does it) and scrolling the rack by one step with the
// cached surfaces reused (software renderer, opening size 1250 × 1176).

#include "core/rack/KolvariumProcessor.h"
#include "editor/KolvariumEditor.h"
#include "editor/ModuleBay.h"
#include "editor/RackContent.h"
#include "support/StubModels.h"

#include <benchmark/benchmark.h>

#include <tuple>

namespace
{

struct Rack
{
    Rack()
    {
        rack.setRateAndBufferSizeDetails (48000.0, 512);
        rack.prepareToPlay (48000.0, 512);
    }

    void setModel (const char* id, float model)
    {
        auto* p = rack.apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (model));
    }

    kol::test::StubModelFactory models;
    KolvariumProcessor rack { kol::RackParts { models, nullptr } };
};

/** Switches a stage between two models on every iteration, each followed by the window's tick. */
void BM_RackSlotSwitch (benchmark::State& state, const char* id, float a, float b, const char* what)
{
    Rack rack;
    KolvariumEditor editor (rack.rack);
    editor.setVisible (true);
    editor.timerCallback();
    const auto& content = *editor.rackContent;
    const auto shown = [&content]
    {
        return std::make_tuple (content.bay->modules[1].get(), content.bay->modules[2].get(),
            content.compPanel->faceplate.get(), content.tapePanel->faceplate.get());
    };
    bool toB = true;
    int rebuilt = 0;
    for (auto _ : state)
    {
        const auto before = shown();
        rack.setModel (id, toB ? b : a);
        editor.timerCallback();
        toB = !toB;
        rebuilt += shown() != before ? 1 : 0;
    }
    state.counters["rebuilt"] = benchmark::Counter (rebuilt, benchmark::Counter::kAvgIterations);
    state.SetLabel (what);
}
BENCHMARK_CAPTURE (BM_RackSlotSwitch, compressor, "routing.compModel", 0.0f, 5.0f,
    "SSL 4000 G <-> LA-2A in the bay, then the tick (budget 20 ms)")
    ->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_RackSlotSwitch, equaliser, "routing.eqModel", 1.0f, 5.0f,
    "API 550A <-> Neve 1081 in the bay, then the tick (budget 20 ms)")
    ->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_RackSlotSwitch, rackStage, "routing.eqModel", 0.0f, 1.0f,
    "rack Pultec EQP-1A <-> bay API 550A, a new rack height, then the tick (budget 20 ms)")
    ->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_RackSlotSwitch, fairchild, "routing.compModel", 0.0f, 4.0f,
    "bay SSL 4000 G <-> rack Fairchild 670, a new rack height, then the tick (budget 20 ms)")
    ->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_RackSlotSwitch, tape, "routing.tapeModel", 0.0f, 2.0f,
    "Studer A80 <-> Ampex ATR-102 in the tape room, then the tick (budget 20 ms)")
    ->Unit (benchmark::kMillisecond);

/** Scrolls the rack by one step down and back and repaints the viewport; counts the repaints
    that rendered a cached surface again (0 expected). */
void BM_RackScrollStep (benchmark::State& state)
{
    Rack rack;
    KolvariumEditor editor (rack.rack);
    editor.setVisible (true);
    editor.timerCallback();
    auto& content = *editor.rackContent;
    auto& viewport = editor.rackViewport;
    juce::Image image (juce::Image::RGB, editor.getWidth(), editor.getHeight(), false, juce::SoftwareImageType());
    const auto paintViewport = [&]
    {
        juce::Graphics g (image);
        g.reduceClipRegion (viewport.getBounds());
        editor.paintEntireComponent (g, true);
    };
    // Every surface rendered once, at both scroll positions.
    const int step = 16;
    paintViewport();
    viewport.setViewPosition (0, step);
    paintViewport();
    viewport.setViewPosition (0, 0);
    paintViewport();

    int rerendered = 0;
    int y = 0;
    for (auto _ : state)
    {
        y = y == 0 ? step : 0;
        viewport.setViewPosition (0, y);
        paintViewport();
        if (content.lastPaintRendered() || content.bay->lastPaintRendered())
            ++rerendered;
    }
    state.counters["rerendered"] = rerendered;
    state.SetLabel ("viewport repaint after a 16 px scroll, surfaces cached");
}
BENCHMARK (BM_RackScrollStep)->Unit (benchmark::kMillisecond);

/** The rack content's first paint: bay, rack frame, tape room and faceplates rendered anew. */
void BM_RackContentFirstPaint (benchmark::State& state)
{
    Rack rack;
    KolvariumEditor editor (rack.rack);
    editor.timerCallback();
    auto& content = *editor.rackContent;
    juce::Image image (juce::Image::RGB, content.getWidth(), content.getHeight(), false, juce::SoftwareImageType());
    int width = content.getWidth();
    for (auto _ : state)
    {
        // A width one pixel different each time: every cached surface is rendered anew.
        width = width == 1242 ? 1241 : 1242;
        content.setSize (width, content.getHeight());
        juce::Graphics g (image);
        content.paintEntireComponent (g, true);
    }
    state.SetLabel ("whole rack content at 1242 wide, default chain, nothing cached");
}
BENCHMARK (BM_RackContentFirstPaint)->Unit (benchmark::kMillisecond);

} // namespace
