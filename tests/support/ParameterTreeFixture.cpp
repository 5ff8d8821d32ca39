/*
 * Builds a value tree of registry parameters on a processor that does nothing, and reads and
 * writes them as plain values, converting through each parameter's own range.
 */
#include "support/ParameterTreeFixture.h"

#include "core/ParameterRegistry.h"
#include "support/SilentProcessor.h"

namespace kol::test
{

namespace
{
using BareProcessor = SilentProcessor<juce::AudioProcessor>;
} // namespace

ParameterTree::ParameterTree (const juce::StringArray& prefixes)
    : holder (std::make_unique<BareProcessor>())
{
    // The tree adds its parameters to the holder and keeps a reference to it, so the holder must
    // be created first and destroyed last, as the member order ensures.
    tree = std::make_unique<juce::AudioProcessorValueTreeState> (
        *holder, nullptr, "TestParams", kol::createParameterLayoutFor (prefixes));
}

ParameterTree::~ParameterTree() = default;

void ParameterTree::setPlain (const juce::String& id, float plainValue)
{
    auto* p = tree->getParameter (id);
    jassert (p != nullptr);
    if (p != nullptr)
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
}

float ParameterTree::plain (const juce::String& id) const
{
    auto* p = tree->getParameter (id);
    // An unknown ID reads as 0, just like a parameter set to 0.
    return p != nullptr ? p->convertFrom0to1 (p->getValue()) : 0.0f;
}

juce::StringArray ParameterTree::ids() const
{
    juce::StringArray result;
    for (auto* p : holder->getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            result.add (ranged->getParameterID());
    return result;
}

} // namespace kol::test
