#include "panels/classic/RequireParameter.h"

#include <stdexcept>

juce::RangedAudioParameter& requireParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    if (auto* param = tree.getParameter (id))
        return *param;
    jassertfalse;
    throw std::invalid_argument ("faceplate parameter missing from the tree: " + id.toStdString());
}
