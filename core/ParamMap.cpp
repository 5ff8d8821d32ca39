/*
 * Looks up each ranged parameter of a processor in a map of plain values and sends every match to
 * the host in normalised form.
 */
#include "core/ParamMap.h"

#include <cmath>

namespace kol::state
{

void setPlainNotifying (juce::RangedAudioParameter& parameter, float plainValue)
{
    // Tested before the conversion, so the parameter keeps its present value and the host hears
    // nothing.
    if (!std::isfinite (plainValue))
        return;
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
}

void applyParamMap (juce::AudioProcessorValueTreeState& tree, const std::map<juce::String, float>& values, bool)
{
    for (auto* p : tree.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        if (ranged == nullptr)
            continue;

        const auto it = values.find (ranged->getParameterID());
        if (it != values.end())
            setPlainNotifying (*ranged, it->second);
    }
}

} // namespace kol::state
