#pragma once

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <string>

// The editors' cost table: every deliverable's window measured the same way, with its real
// processor and the software renderer, under the names "EditorCost/<deliverable>/<measure>"
// that tools/editor_table.py reads:
//   open            construction to the first paint at the opening size (ms)
//   repaintOpening  a full repaint at the opening size, surfaces already cached (ms)
//   repaintLargest  the same at the largest size the window's limits allow (ms)
//   tickSteady      one tick of the window's timers with the readings held, plus the paint of
//                   every area it asked to repaint (us)
//   tickMoving      the same after 33 ms of noise at a moving level with the transport playing (us)
//   shareMusic      the message thread's share of one core over 10 s of open window on the
//                   desktop, audio of noise at a moving level running in real time (counter
//                   "pct_core")
//   shareSilence    the same with silence and the transport stopped

namespace kol::bench
{

/** One deliverable's window, as the cost benchmarks open and drive it. */
struct EditorSubject
{
    /** The deliverable's name as the host lists it ("KOL Neve 1073"). */
    std::string deliverable;
    /** The deliverable's processor, its editor not yet created. */
    std::function<std::unique_ptr<juce::AudioProcessor>()> makeProcessor;
    /** One tick of every timer of the window, as the message loop runs them in one period. */
    std::function<void (juce::AudioProcessorEditor&)> tick;
};

/** Registers the seven cost benchmarks of the subject. */
void registerEditorCost (const EditorSubject& subject);

} // namespace kol::bench
