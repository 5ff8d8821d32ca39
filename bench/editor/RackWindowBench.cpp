// The rack window: construction to first paint, a full repaint with the background cached, an
// idle timer tick and a tick with moving meters (software renderer, opening size 1250 × 1176).

#include "core/rack/KolvariumProcessor.h"
#include "editor/KolvariumEditor.h"
#include "editor/RackLayout.h"
#include "support/StubModels.h"

#include <benchmark/benchmark.h>

namespace
{

struct Rack
{
    Rack()
    {
        rack.setRateAndBufferSizeDetails (48000.0, 512);
        rack.prepareToPlay (48000.0, 512);
    }

    kol::test::StubModelFactory models;
    KolvariumProcessor rack { kol::RackParts { models, nullptr } };
};

juce::Image windowImage (float scale = 1.0f)
{
    return juce::Image (juce::Image::RGB, juce::roundToInt (1250 * scale), juce::roundToInt (1176 * scale), false,
        juce::SoftwareImageType());
}

void paintWindow (KolvariumEditor& editor, juce::Image& image, float scale = 1.0f)
{
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    editor.paintEntireComponent (g, true);
}

void BM_RackWindowOpen (benchmark::State& state)
{
    Rack rack;
    auto image = windowImage();
    for (auto _ : state)
    {
        KolvariumEditor editor (rack.rack);
        paintWindow (editor, image);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
    state.SetLabel ("construction to first paint at 1250x1176");
}
BENCHMARK (BM_RackWindowOpen)->Unit (benchmark::kMillisecond)->Iterations (5);

void BM_RackWindowFullRepaint (benchmark::State& state)
{
    Rack rack;
    KolvariumEditor editor (rack.rack);
    const float scale = float (state.range (0));
    auto image = windowImage (scale);
    paintWindow (editor, image, scale);
    for (auto _ : state)
    {
        paintWindow (editor, image, scale);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
    state.SetLabel ("whole window, background cached, scale " + std::to_string (int (scale)));
}
BENCHMARK (BM_RackWindowFullRepaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

void BM_RackWindowIdleTick (benchmark::State& state)
{
    Rack rack;
    KolvariumEditor editor (rack.rack);
    editor.setVisible (true);
    editor.timerCallback();
    for (auto _ : state)
        editor.timerCallback();
    state.SetLabel ("timer tick, readings unchanged");
}
BENCHMARK (BM_RackWindowIdleTick)->Unit (benchmark::kMicrosecond);

void BM_RackWindowMovingTick (benchmark::State& state)
{
    Rack rack;
    KolvariumEditor editor (rack.rack);
    editor.setVisible (true);
    auto image = windowImage();
    paintWindow (editor, image);
    const kol::ui::FooterLayout footer (editor.getWidth(), editor.getHeight());
    float level = 0.1f;
    for (auto _ : state)
    {
        level = level > 0.9f ? 0.1f : level * 1.25f;
        for (auto* peak :
            { &rack.rack.inputPeakL, &rack.rack.inputPeakR, &rack.rack.outputPeakL, &rack.rack.outputPeakR })
            peak->store (level);
        rack.rack.lufsMomentary.store (-30.0f + 20.0f * level);
        editor.timerCallback();

        juce::Graphics g (image);
        g.reduceClipRegion (footer.band());
        editor.paintEntireComponent (g, true);
    }
    state.SetLabel ("timer tick with moving meters, then a repaint of the footer band");
}
BENCHMARK (BM_RackWindowMovingTick)->Unit (benchmark::kMicrosecond);

} // namespace
