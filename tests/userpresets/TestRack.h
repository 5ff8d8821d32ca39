#pragma once

#include "core/rack/KolvariumProcessor.h"
#include "support/StubModels.h"

#include <map>

namespace kol::test
{

/** The rack processor on stand-in modules: a real KolProcessor with every registry parameter. */
struct TestRack
{
    explicit TestRack (juce::AudioProcessorEditor* (*makeEditor) (KolvariumProcessor&) = nullptr)
        : processor (RackParts { models, makeEditor })
    {
    }

    /** The parameter's current plain value. */
    float plain (const juce::String& id)
    {
        auto* p = processor.apvtsRef().getParameter (id);
        return p != nullptr ? p->convertFrom0to1 (p->getValue()) : -12345.0f;
    }

    /** Sets a parameter to a plain value. */
    void setPlain (const juce::String& id, float value)
    {
        auto* p = processor.apvtsRef().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    /** Every parameter's plain value by ID. */
    std::map<juce::String, float> allValues()
    {
        std::map<juce::String, float> values;
        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[ranged->getParameterID()] = ranged->convertFrom0to1 (ranged->getValue());
        return values;
    }

    StubModelFactory models;
    KolvariumProcessor processor;
};

} // namespace kol::test
