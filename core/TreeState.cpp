#include "core/TreeState.h"

#include "core/StateBlock.h"

namespace kol::state
{

void writeTree (juce::AudioProcessorValueTreeState& tree, juce::MemoryBlock& destination)
{
    const auto copy = tree.copyState();
    if (!copy.isValid())
        return;

    if (const auto xml = copy.createXml())
        writeStateBlock (*xml, destination);
}

bool readTree (juce::AudioProcessorValueTreeState& tree, const void* data, int sizeInBytes)
{
    auto xml = readStateBlock (data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName (tree.state.getType().toString()))
        return false;

    replaceNonFiniteValues (*xml, tree);
    tree.replaceState (juce::ValueTree::fromXml (*xml));
    return true;
}

} // namespace kol::state
