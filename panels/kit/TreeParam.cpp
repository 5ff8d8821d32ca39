/*
 * Looks up a parameter or its stored value by ID.
 */
#include "panels/kit/TreeParam.h"

#include <stdexcept>

juce::RangedAudioParameter& treeParam (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    if (auto* p = tree.getParameter (id))
        return *p;
    jassertfalse;
    throw std::invalid_argument ("no parameter " + id.toStdString());
}

const std::atomic<float>& treeValue (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    // Called for its check alone: a missing ID throws here, before the pointer below is
    // dereferenced.
    treeParam (tree, id);
    return *tree.getRawParameterValue (id);
}
