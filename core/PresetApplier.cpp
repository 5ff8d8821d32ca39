#include "core/PresetApplier.h"

#include "core/ParamMap.h"

namespace kol
{

void applyPresetEntries (
    juce::AudioProcessorValueTreeState& tree, const std::vector<presets::Entry>& entries, bool resetFirst)
{
    if (resetFirst)
        for (auto* parameter : tree.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                ranged->setValueNotifyingHost (ranged->getDefaultValue());

    for (const auto& entry : entries)
        if (entry.id != nullptr)
            if (auto* parameter = tree.getParameter (entry.id))
                state::setPlainNotifying (*parameter, entry.value);
}

} // namespace kol
