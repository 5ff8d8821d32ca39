/*
 * Saves a parameter tree as a state block and restores it without losing values that fall between
 * interval steps. Writing tags each entry with its parameter's normalised value; reading checks
 * the block, replaces non-finite entries, restores the plain values and then sets the exact ones.
 * The query and the restore share one acceptance test, so they agree on which blocks to take.
 */
#include "core/TreeState.h"

#include "core/StateBlock.h"

#include <utility>
#include <vector>

namespace kol::state
{

namespace
{
const juce::Identifier normalisedAttribute { "normalised" };

/** The block's element when it is a state of this tree, else null. */
std::unique_ptr<juce::XmlElement> treeElementOf (
    juce::AudioProcessorValueTreeState& tree, const void* data, int sizeInBytes)
{
    auto xml = readStateBlock (data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName (tree.state.getType().toString()))
        return nullptr;
    return xml;
}
} // namespace

void addNormalisedValues (juce::XmlElement& parameterTree, juce::AudioProcessorValueTreeState& tree)
{
    for (auto* child : parameterTree.getChildWithTagNameIterator ("PARAM"))
        if (auto* parameter = tree.getParameter (child->getStringAttribute ("id")))
            child->setAttribute (normalisedAttribute, double (parameter->getValue()));
}

void replaceParameterState (juce::AudioProcessorValueTreeState& tree, juce::XmlElement& parameterTree)
{
    std::vector<std::pair<juce::RangedAudioParameter*, float>> exact;
    for (auto* child : parameterTree.getChildWithTagNameIterator ("PARAM"))
    {
        if (!child->hasAttribute (normalisedAttribute))
            continue;
        const auto normalised = float (child->getDoubleAttribute (normalisedAttribute));
        // Taken out before the element becomes the live state, which should hold plain values
        // only.
        child->removeAttribute (normalisedAttribute);

        auto* parameter = tree.getParameter (child->getStringAttribute ("id"));
        const auto plain = float (child->getDoubleAttribute ("value"));
        // The bounds also reject NaN. If someone edited the plain value, the normalised one no
        // longer converts to it and is dropped.
        if (parameter != nullptr && normalised >= 0.0f && normalised <= 1.0f
            && parameter->convertFrom0to1 (normalised) == plain)
            exact.emplace_back (parameter, normalised);
    }

    // Goes first, because the replace would overwrite exact values set before it. The loop after
    // it notifies the host only where a difference remains.
    tree.replaceState (juce::ValueTree::fromXml (parameterTree));
    for (const auto& [parameter, normalised] : exact)
        if (parameter->getValue() != normalised)
            parameter->setValueNotifyingHost (normalised);
}

void writeTree (juce::AudioProcessorValueTreeState& tree, juce::MemoryBlock& destination)
{
    const auto copy = tree.copyState();
    if (!copy.isValid())
        return;

    if (const auto xml = copy.createXml())
    {
        // Read from the live parameters after the copy was taken; should one have moved to another
        // plain value meanwhile, the restore uses the copied plain value.
        addNormalisedValues (*xml, tree);
        writeStateBlock (*xml, destination);
    }
}

bool isTreeState (juce::AudioProcessorValueTreeState& tree, const void* data, int sizeInBytes)
{
    return treeElementOf (tree, data, sizeInBytes) != nullptr;
}

bool readTree (juce::AudioProcessorValueTreeState& tree, const void* data, int sizeInBytes)
{
    auto xml = treeElementOf (tree, data, sizeInBytes);
    if (xml == nullptr)
        return false;

    // Must precede the replace, while the parameters still hold the values that fill these
    // entries.
    replaceNonFiniteValues (*xml, tree);
    replaceParameterState (tree, *xml);
    return true;
}

} // namespace kol::state
