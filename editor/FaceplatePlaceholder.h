#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the rack shows in place of a device whose faceplate is not built yet: a plain dark plate
    named after the device, with the name in its middle, filling whatever bounds it is given (its
    owner keeps the device's proportions). */
class FaceplatePlaceholder : public juce::Component
{
public:
    /** A plate named and labelled with the device's name. */
    explicit FaceplatePlaceholder (const juce::String& deviceName);
    ~FaceplatePlaceholder() override;

    /** The plate, its outline and the device's name. */
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaceplatePlaceholder)
};
