#pragma once

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

// Paint benchmarks of the panels: every painter and control is painted with the software
// renderer at the sizes the faceplates use, and reported beside the reference measured in the
// same run, a plain fillEllipse plus drawText of the same area, so that a shared machine's
// noise cancels out of the ratio (tools/bench_table.py prints it).

namespace kol::bench
{

/** A painter: draws into the context it is given. */
using PaintFn = std::function<void (juce::Graphics&)>;

/** Registers the benchmark "Paint/<name>/<width>x<height>", whose body is given the benchmark
    state and the size, and once per size the reference "PaintReference/<width>x<height>". */
void registerPaint (
    const std::string& name, int width, int height, std::function<void (benchmark::State&, int, int)> body);

/** The timing loop of a painter: one paint of it into a cleared software image of width ×
    height per iteration. */
void paintLoop (benchmark::State& state, int width, int height, const PaintFn& painter);

/** The timing loop of a component: sized width × height, painted once untimed (its surfaces
    cached per size are rendered then), then painted with its children into a cleared software
    image per iteration, as the framework paints it. */
void paintLoop (benchmark::State& state, juce::Component& component, int width, int height);

/** Registers a painter at a size: registerPaint with paintLoop of the painter. */
void registerPainter (const std::string& name, int width, int height, PaintFn painter);

} // namespace kol::bench
