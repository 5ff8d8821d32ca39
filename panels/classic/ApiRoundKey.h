#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The round-cornered white latching key of the API 550A: a black body with a white cap that sinks
    and dims while the key is latched or held. It draws no label (the faceplate paints the
    captions); its tooltip starts as its label. */
class ApiRoundKey : public juce::Button
{
public:
    /** A latching key named and labelled label. */
    explicit ApiRoundKey (const juce::String& label);
    ~ApiRoundKey() override;

    /** Draws the body, the cap (down while latched or held), its sheen and the hover veil. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApiRoundKey)
};
