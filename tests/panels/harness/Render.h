#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kol::test
{

/** The folder renders go to: $KOL_RENDER_DIR, or an invalid file when it is unset (renders off).
    Renders are for the engineer's eyes and never go into the tree. */
juce::File renderDir();

/** Writes the component as it paints at 1× and at 2×, over the background colour, to
    <name>@1x.png and <name>@2x.png in the render folder; does nothing when renders are off. */
void renderPng (
    juce::Component& component, const juce::String& name, juce::Colour background = juce::Colour (0xff3a3c40u));

/** The same for a painter drawn into width × height units over the background colour. */
void renderPainterPng (const juce::String& name, int width, int height,
    const std::function<void (juce::Graphics&)>& painter, juce::Colour background = juce::Colour (0xff3a3c40u));

} // namespace kol::test
