#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace kol::test
{

/** A parameter tree built from the real registry for the given prefixes (all rows when empty),
    on a processor that does nothing else. An ID that is not registered is simply absent, so
    a module reading a misspelt ID sees its fallback and its test fails. */
class ParameterTree
{
public:
    explicit ParameterTree (const juce::StringArray& prefixes);
    ~ParameterTree();

    juce::AudioProcessorValueTreeState& state() { return *tree; }
    juce::AudioProcessor& processor() { return *holder; }

    /** The parameter, or null when the tree does not hold it. */
    juce::RangedAudioParameter* get (const juce::String& id) const { return tree->getParameter (id); }

    /** Sets a parameter to a plain value (through the normalised range, notifying listeners). */
    void setPlain (const juce::String& id, float plainValue);

    /** The parameter's current plain value. */
    float plain (const juce::String& id) const;

    /** The parameter IDs in the processor's order. */
    juce::StringArray ids() const;

private:
    std::unique_ptr<juce::AudioProcessor> holder;
    std::unique_ptr<juce::AudioProcessorValueTreeState> tree;
};

} // namespace kol::test
