#include "solo/SoloState.h"

#include "core/StateBlock.h"

#include <set>

namespace kol::solo
{

bool restorableState (juce::XmlElement& root, juce::AudioProcessorValueTreeState& tree)
{
    const auto type = tree.state.getType().toString();
    if (!root.getTagName().equalsIgnoreCase (type))
        return false;

    // Walk from the end so that the last child for an ID is the one kept, as the framework
    // would apply it; what is not one of this plug-in's parameters would only ride along in
    // every later save.
    std::set<juce::String> kept;
    for (int i = root.getNumChildElements(); --i >= 0;)
    {
        auto* child = root.getChildElement (i);
        const auto id = child->getStringAttribute ("id");
        const bool usable = child->hasTagName ("PARAM") && tree.getParameter (id) != nullptr
            && child->hasAttribute ("value") && kept.insert (id).second;
        if (!usable)
            root.removeChildElement (child, true);
    }
    if (kept.empty())
        return false;

    root.setTagName (type);
    kol::state::sanitiseParameterState (root, tree);
    return true;
}

} // namespace kol::solo
