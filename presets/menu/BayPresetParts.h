#pragma once

#include "core/ModelTable.h"

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** The device name and preset parts (prefix, label) of the model in a movable chain slot, for the
    module bay's device-preset menu; an empty name and no parts for models without one. withEq adds
    the Neve 1073 equaliser to the Neve 1073 preamp. */
std::pair<juce::String, std::vector<std::pair<juce::String, juce::String>>> bayPresetParts (
    kol::routing::ChainSlot slot, int model, bool withEq);
