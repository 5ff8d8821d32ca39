#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kol::ui
{

/** One key cap of the rack's push keys in its dark recess, filling the area: pressed when down,
    the light grey cap of the signal-path nodes when light, else the dark cap of the header keys. */
void drawTasterPad (juce::Graphics& g, juce::Rectangle<float> area, bool down, bool light);

/** The small status LED above a key, centred on centreX at the key's top: a dark well with an
    amber lamp and its glow when lit, a dark amber lamp when not. */
void drawKeyLed (juce::Graphics& g, float centreX, bool lit);

} // namespace kol::ui
