// The signal-path strip and the routing overlay in the rack window (software renderer, opening
// size 1250 × 1176): opening the overlay, one drag step of a card, and the strip's share of an
// idle timer tick, which must repaint nothing.

#include "core/rack/KolvariumProcessor.h"
#include "editor/KolvariumEditor.h"
#include "harness/RepaintProbe.h"
#include "support/StubModels.h"

#include <benchmark/benchmark.h>

namespace
{

// The members are destroyed in reverse order of declaration, so the editor goes before the rack it
// was built on, and the rack before the models it was given. Keep that order when adding members.
struct Window
{
    Window()
    {
        rack.setRateAndBufferSizeDetails (48000.0, 512);
        rack.prepareToPlay (48000.0, 512);
        // The rack got nullptr where RackWindowBench passes createKolvariumEditor, so the window
        // is constructed here directly on the rack.
        editor = std::make_unique<KolvariumEditor> (rack);
        editor->setVisible (true);
    }

    kol::ui::RoutingOverlay& overlay() { return *editor->routingOverlay; }

    kol::test::StubModelFactory models;
    KolvariumProcessor rack { kol::RackParts { models, nullptr } };
    std::unique_ptr<KolvariumEditor> editor;
    juce::Image image { juce::Image::ARGB, 1250, 1176, true, juce::SoftwareImageType() };
};

/** A mouse event on the card at a point in the card's coordinates. */
juce::MouseEvent cardEvent (juce::Component& card, juce::Point<float> at, juce::ModifierKeys mods)
{
    // The press position and time are the event's own, so the offset from the drag start is zero
    // in every event made here; a drag shows only in the position.
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at, mods, juce::MouseInputSource::defaultPressure,
        juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
        juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &card, &card, now, at, now, 1,
        true };
}

void paintArea (Window& w, juce::Rectangle<int> area)
{
    juce::Graphics g (w.image);
    // The area is in the overlay's coordinates, because the image's origin stands for the
    // overlay's top left corner.
    g.reduceClipRegion (area);
    w.overlay().paintEntireComponent (g, true);
}

void BM_RoutingOverlayOpen (benchmark::State& state)
{
    Window w;
    // Argument 0 times showing alone, argument 1 adds a paint of the whole overlay.
    const bool withPaint = state.range (0) != 0;
    for (auto _ : state)
    {
        w.editor->showRoutingOverlay();
        if (withPaint)
            paintArea (w, w.overlay().getLocalBounds());
        benchmark::DoNotOptimize (w.image.getPixelAt (600, 600));
        // Closing is kept out of the timing, but it has to happen so that the next iteration opens
        // a closed overlay again.
        state.PauseTiming();
        w.editor->closeRoutingOverlay();
        state.ResumeTiming();
    }
    state.SetLabel (withPaint ? "show, then paint the veil, panel and cards over 1250x1176"
                              : "show: visible, in front, keyboard focus");
}
BENCHMARK (BM_RoutingOverlayOpen)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void BM_RoutingOverlayDragStep (benchmark::State& state)
{
    Window w;
    // Opening the overlay and pressing the card happen once, before the loop, so an iteration
    // holds only a drag step and its repaint.
    w.editor->showRoutingOverlay();
    auto& card = *w.overlay().cards[2];
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    card.mouseDown (cardEvent (card, { 30.0f, 30.0f }, left));
    const float startX = float (card.getX());

    // The first step is at 37. The value 296 is still below 300 and goes on to 333, then dx falls
    // back to 0: a cycle of ten positions.
    float dx = 0.0f;
    for (auto _ : state)
    {
        // Back and forth across two other cards: the drop position changes on most steps.
        dx = dx >= 300.0f ? 0.0f : dx + 37.0f;
        // Taken before the drag, since the place the card leaves has to be painted as well.
        const auto before = card.getBounds();
        // The event wants card coordinates, so the card's present x is subtracted. With startX 100
        // and dx 37 the pointer is at 167 in the parent, which is 67 in a card still at 100.
        card.mouseDrag (cardEvent (card, { startX + 30.0f + dx - float (card.getX()), 30.0f }, left));
        // Read after the drag, which may have changed dropIndex.
        const auto marker = w.overlay().dropMarkerArea (w.overlay().dropIndex);
        paintArea (w, before.getUnion (card.getBounds()).getUnion (marker));
        benchmark::DoNotOptimize (w.image.getPixelAt (400, 600));
    }
    card.mouseUp (cardEvent (card, { 30.0f, 30.0f }, {}));
    state.SetLabel ("one drag event and the repaint of the card's old and new place and the marker");
}
BENCHMARK (BM_RoutingOverlayDragStep)->Unit (benchmark::kMicrosecond);

void BM_SignalStripIdleTick (benchmark::State& state)
{
    Window w;
    auto& strip = *w.editor->signalStrip;
    // One sync before the probe is attached, so that work left from opening the window is not
    // counted as an idle repaint.
    strip.sync();
    kol::test::RepaintProbe probe (strip);
    for (auto _ : state)
        strip.sync();
    if (!probe.nothingRepainted())
        state.SkipWithError ("an idle strip tick repainted something");
    state.counters["repaints"] = double (probe.areas().size());
    state.SetLabel ("strip sync, parameters unchanged (repaints nothing)");
}
BENCHMARK (BM_SignalStripIdleTick)->Unit (benchmark::kMicrosecond);

} // namespace
