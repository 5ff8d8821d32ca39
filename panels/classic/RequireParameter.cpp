/*
 * Looks up faceplate parameters by ID and fails loudly on an unknown one, before any attachment is
 * built.
 */
#include "panels/classic/RequireParameter.h"

#include <stdexcept>

juce::RangedAudioParameter& requireParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    if (auto* param = tree.getParameter (id))
        return *param;
    // The assertion stops debug builds alone; the throw also ends the call in release builds.
    jassertfalse;
    throw std::invalid_argument ("faceplate parameter missing from the tree: " + id.toStdString());
}

std::unique_ptr<juce::ButtonParameterAttachment> attachButton (
    juce::AudioProcessorValueTreeState& tree, const juce::String& id, juce::Button& button)
{
    return std::make_unique<juce::ButtonParameterAttachment> (requireParameter (tree, id), button, nullptr);
}
