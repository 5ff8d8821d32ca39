#include "core/PresetApplier.h"

#include <cmath>
#include <map>

namespace kol
{

void applyPresetEntries (
    juce::AudioProcessorValueTreeState& tree, const std::vector<presets::Entry>& entries, bool resetFirst)
{
    // Every parameter is set once, straight to its final value: a reset to the defaults followed
    // by the entries would let the chain builder, which wakes on each routing change, build and
    // crossfade to a chain of default models in between.
    std::map<juce::RangedAudioParameter*, float> finalValues;
    if (resetFirst)
        for (auto* parameter : tree.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                finalValues[ranged] = ranged->getDefaultValue();

    for (const auto& entry : entries)
        if (entry.id != nullptr && std::isfinite (entry.value))
            if (auto* parameter = tree.getParameter (entry.id))
                finalValues[parameter] = parameter->convertTo0to1 (entry.value);

    // In the processor's order, so hosts see the changes in the order they list the parameters.
    for (auto* parameter : tree.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (const auto found = finalValues.find (ranged); found != finalValues.end())
                ranged->setValueNotifyingHost (found->second);
}

} // namespace kol
