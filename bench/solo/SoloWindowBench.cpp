// Every solo window with the software renderer: construction to first paint at its opening size,
// and one tick of its faceplates' timers with the readings steady and the transport stopped.

#include "solo/KolSoloEditor.h"
#include "solo/KolSoloProcessor.h"
#include "solo/SoloDevice.h"
#include "solo/SoloFaceplates.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

void paintWindow (KolSoloEditor& editor, juce::Image& image)
{
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
}

juce::Image windowImageFor (int index)
{
    const auto opening = kol::solo::editorOpeningBounds (kol::solo::device (index).aspect);
    return juce::Image (juce::Image::RGB, opening.getWidth(), opening.getHeight(), false, juce::SoftwareImageType());
}

void BM_SoloWindowOpen (benchmark::State& state)
{
    const int index = int (state.range (0));
    KolSoloProcessor processor (index);
    auto image = windowImageFor (index);
    for (auto _ : state)
    {
        KolSoloEditor editor (processor);
        paintWindow (editor, image);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
    state.SetLabel (juce::String (processor.name + ", construction to first paint at " + juce::String (image.getWidth())
        + "x" + juce::String (image.getHeight()))
                        .toStdString());
}
BENCHMARK (BM_SoloWindowOpen)->DenseRange (0, kol::solo::numDevices - 1)->Unit (benchmark::kMillisecond);

void BM_SoloWindowIdleTick (benchmark::State& state)
{
    const int index = int (state.range (0));
    KolSoloProcessor processor (index);
    processor.playing = false;
    KolSoloEditor editor (processor);
    editor.setVisible (true);
    auto image = windowImageFor (index);
    paintWindow (editor, image);
    kol::test::solo::tickFaceplates (editor, 200);
    for (auto _ : state)
        kol::test::solo::tickFaceplates (editor);
    state.SetLabel (processor.name.toStdString() + ", faceplate timers, readings steady");
}
BENCHMARK (BM_SoloWindowIdleTick)->DenseRange (0, kol::solo::numDevices - 1)->Unit (benchmark::kMicrosecond);

} // namespace
