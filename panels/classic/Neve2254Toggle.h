#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The bat-handle lever of the 2254's LIMIT and COMPRESS switches: leaning right while its toggle
    state is on (the stage is in), left while off. The owner sets clicking-toggles-state and binds
    it with a ButtonParameterAttachment. */
class Neve2254Toggle : public juce::Button
{
public:
    /** A lever with the button name ("LIMIT", "COMPRESS"). */
    explicit Neve2254Toggle (const juce::String& name);
    ~Neve2254Toggle() override;

    /** n73::toggle at (0.5·width, 0.62·height), radius 0.34·min(width, height); hover and press are not drawn. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Neve2254Toggle)
};
