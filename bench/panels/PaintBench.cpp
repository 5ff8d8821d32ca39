/*
 * Times painters and components drawing into a software image, and registers those timings with
 * Google Benchmark beside a reference paint of the same size. registerPainter wraps a plain
 * painter in the first paintLoop, while a caller with a component builds it inside its own body
 * and hands it to the second. Nothing is painted at registration: the bodies are stored and run
 * later. The sizes that already have a reference are remembered across calls.
 */
#include "PaintBench.h"

#include "panels/kit/Fonts.h"

#include <set>

namespace kol::bench
{

namespace
{

juce::Image canvas (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

/** The reference: a plain ellipse and a line of text filling the same area. */
void reference (juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<float> (float (width), float (height));
    g.setColour (juce::Colour (0xff46484cu));
    g.fillEllipse (area);
    g.setColour (juce::Colour (0xffecece4u));
    g.setFont (n73::font (0.25f * float (height)));
    g.drawText ("12.5", area, juce::Justification::centred, false);
}

} // namespace

void paintLoop (benchmark::State& state, int width, int height, const PaintFn& painter)
{
    auto image = canvas (width, height);
    for (auto _ : state)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        painter (g);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void paintLoop (benchmark::State& state, juce::Component& component, int width, int height)
{
    component.setBounds (0, 0, width, height);
    auto image = canvas (width, height);
    // The first paint at a size renders the surfaces a panel caches per size; what is timed is
    // every paint after it, the cost of a repaint while the panel is open.
    {
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
    }
    for (auto _ : state)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void registerPaint (
    const std::string& name, int width, int height, std::function<void (benchmark::State&, int, int)> body)
{
    // Local to the function, so it is built on the first call: callers register from initialisers
    // in other source files, whose order is not fixed.
    static std::set<std::pair<int, int>> referenceSizes;
    const auto size = std::to_string (width) + "x" + std::to_string (height);
    // Only the first insert of a size succeeds: three faceplates at 1202x220 give three Paint
    // entries but one PaintReference/1202x220.
    if (referenceSizes.insert ({ width, height }).second)
        benchmark::RegisterBenchmark (("PaintReference/" + size).c_str(),
            [width, height] (benchmark::State& state)
            { paintLoop (state, width, height, [=] (juce::Graphics& g) { reference (g, width, height); }); })
            ->Unit (benchmark::kMicrosecond);
    benchmark::RegisterBenchmark (("Paint/" + name + "/" + size).c_str(),
        [body, width, height] (benchmark::State& state) { body (state, width, height); })
        ->Unit (benchmark::kMicrosecond);
}

void registerPainter (const std::string& name, int width, int height, PaintFn painter)
{
    registerPaint (
        name, width, height, [painter] (benchmark::State& state, int w, int h) { paintLoop (state, w, h, painter); });
}

} // namespace kol::bench
