#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The square grey IN key of the 2254, without a label (the plate carries "IN" below it). Bound to
    the bypass parameter, it is drawn raised and light while on (bypassed) and lowered and darker
    while off (in circuit); held down it is drawn lowered whatever its state. */
class Neve2254Key : public juce::Button
{
public:
    /** A key with the button name ("in"). */
    explicit Neve2254Key (const juce::String& name);
    ~Neve2254Key() override;

    /** The shadow, the black body and the cap with its highlight, shade and hover veil. */
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Neve2254Key)
};
