#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The value tooltip of a control bound to the parameter: its name, "  -  " and the
    parameter's own text for its current value. */
juce::String paramTip (juce::RangedAudioParameter& param);
