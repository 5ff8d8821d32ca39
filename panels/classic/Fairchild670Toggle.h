#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The POWER lever of the Fairchild 670, bound to the bypass parameter: it leans right while its
    toggle state is off (in circuit) and left while on (bypassed). The owner sets
    clicking-toggles-state and binds it with a ButtonParameterAttachment. */
class Fairchild670Toggle : public juce::Button
{
public:
    /** A lever with the button name ("POWER"; the name is never drawn). */
    explicit Fairchild670Toggle (const juce::String& name);
    ~Fairchild670Toggle() override;

    /** n73::toggle at (0.5·width, 0.6·height), radius 0.34·min(width, height), leaning right while
        off; hover and press are not drawn. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fairchild670Toggle)
};
