#include "core/PresetApplier.h"

namespace kol
{

void applyPresetEntries (juce::AudioProcessorValueTreeState& tree, const std::vector<presets::Entry>& entries,
                         bool resetFirst)
{
    if (resetFirst)
        for (auto* parameter : tree.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                ranged->setValueNotifyingHost (ranged->getDefaultValue());

    for (const auto& entry : entries)
        if (entry.id != nullptr)
            if (auto* parameter = tree.getParameter (entry.id))
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (entry.value));
}

} // namespace kol
