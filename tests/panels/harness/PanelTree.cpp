/*
 * Puts typed lookups on top of a parameter tree, so that a wrong ID or kind stops a test at the
 * place of the mistake. The public lookups differ only in the type they ask lookUp() for.
 */
#include "harness/PanelTree.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kol::test
{

namespace
{

template <typename Kind> Kind& lookUp (const ParameterTree& tree, const juce::String& id, const char* kindName)
{
    auto* p = tree.get (id);
    if (p == nullptr)
    {
        // ADD_FAILURE records the failure but does not stop the test; the throw does, as there is
        // no parameter to return a reference to.
        ADD_FAILURE() << "the registry has no parameter \"" << id << "\" under the tree's prefixes";
        throw std::runtime_error ("missing parameter");
    }
    auto* typed = dynamic_cast<Kind*> (p);
    if (typed == nullptr)
    {
        ADD_FAILURE() << "parameter \"" << id << "\" is not " << kindName;
        throw std::runtime_error ("parameter of another kind");
    }
    return *typed;
}

} // namespace

PanelTree::PanelTree (const juce::StringArray& prefixes)
    : ParameterTree (prefixes)
{
}

juce::RangedAudioParameter& PanelTree::param (const juce::String& id) const
{
    return lookUp<juce::RangedAudioParameter> (*this, id, "a ranged parameter");
}

juce::AudioParameterChoice& PanelTree::choice (const juce::String& id) const
{
    return lookUp<juce::AudioParameterChoice> (*this, id, "a choice");
}

juce::AudioParameterBool& PanelTree::toggle (const juce::String& id) const
{
    return lookUp<juce::AudioParameterBool> (*this, id, "a boolean");
}

juce::AudioParameterFloat& PanelTree::continuous (const juce::String& id) const
{
    return lookUp<juce::AudioParameterFloat> (*this, id, "a float");
}

// Finds the parameter through param(), so an unknown ID fails here too; only the value goes
// unchecked.
void PanelTree::hostSet (const juce::String& id, float normalised) const
{
    param (id).setValueNotifyingHost (normalised);
}

} // namespace kol::test
