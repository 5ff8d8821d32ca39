#pragma once

#include "support/ParameterTreeFixture.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace kol::test
{

/** A parameter tree of a device's prefixes built from the real registry rows (never from
    hand-written rows), with lookups that fail the running test when the registry has no such ID
    or the row is of another kind: a control bound to a wrong ID or kind fails where it binds. */
class PanelTree : public ParameterTree
{
public:
    /** The tree of every registry row whose ID starts with one of the prefixes. */
    explicit PanelTree (const juce::StringArray& prefixes);

    /** The parameter of the ID; fails the test (and throws) when the tree has none. */
    juce::RangedAudioParameter& param (const juce::String& id) const;

    /** The choice parameter of the ID; fails the test (and throws) when absent or not a choice. */
    juce::AudioParameterChoice& choice (const juce::String& id) const;

    /** The boolean parameter of the ID; fails the test (and throws) when absent or not a boolean. */
    juce::AudioParameterBool& toggle (const juce::String& id) const;

    /** The continuous parameter of the ID; fails the test (and throws) when absent or not a float. */
    juce::AudioParameterFloat& continuous (const juce::String& id) const;

    /** Sets the normalised value as a host does, unchecked: out of range or not a number reaches
        the parameter and its listeners as it is. */
    void hostSet (const juce::String& id, float normalised) const;
};

} // namespace kol::test
