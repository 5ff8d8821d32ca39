#include "support/ParameterTreeFixture.h"

#include "core/ParameterRegistry.h"

namespace kol::test
{

namespace
{
struct BareProcessor : juce::AudioProcessor
{
    using juce::AudioProcessor::processBlock;
    const juce::String getName() const override { return "test"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace

ParameterTree::ParameterTree (const juce::StringArray& prefixes)
    : holder (std::make_unique<BareProcessor>())
{
    tree = std::make_unique<juce::AudioProcessorValueTreeState> (*holder, nullptr, "TestParams",
                                                                 kol::createParameterLayoutFor (prefixes));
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
