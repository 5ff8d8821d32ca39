#pragma once

#include "panels/console/BareToggle.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The faceplate of the Studer 017 input equaliser ("eq.studer017."): the presence, treble and
    bass gain pots (±8 dB, each with its printed scale), the six-position presence-frequency
    switch with its red knob, and the round IN push button, pressed in while the equaliser is in
    (the inverse of the bypass parameter, bound by hand). Lays out in hundredths of its height (u)
    and fractions of its width. */
class Studer017ModulePanel : public juce::Component
{
public:
    /** Width / height of the faceplate. */
    static constexpr float aspect = 0.2857143f;
    /** The width the solo plug-in opens the faceplate at. */
    static constexpr int openingWidth = 300;
    /** The height the solo plug-in opens the faceplate at. */
    static constexpr int openingHeight = 1050;

    /** Builds the faceplate on the tree's "eq.studer017." parameters. Does not size itself. */
    explicit Studer017ModulePanel (juce::AudioProcessorValueTreeState& apvts);
    ~Studer017ModulePanel() override;

    /** The gain pot face: the scale legends 8, 4, -, 0, +, 4, 8 at 1.45 radii, nine dots (one per
        2 dB) at 1.3 radii and the dark knurled knob turned to the angle. */
    static void gainFace (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

    /** The presence switch face: the legends at 1.55 radii from −150° in steps of 38° (the
        selected and the hovered one at full alpha) and the red knurled knob. */
    static void presenceFace (juce::Graphics& g, juce::Point<float> centre, float radius,
        const juce::StringArray& labels, int selected, int hover);

    /** The plate with its printing (cached per size) and the IN button under its toggle. */
    void paint (juce::Graphics& g) override;
    /** Places every control from the panel's size. */
    void resized() override;

    NevePot treble; ///< "eq.studer017.trebleDb", −8 … +8
    NevePot presence; ///< "eq.studer017.presenceDb", −8 … +8
    NevePot bass; ///< "eq.studer017.bassDb", −8 … +8
    NeveBlueSwitch presenceFreq; ///< "eq.studer017.presenceFreq": 600 … 2.8k
    BareToggle inToggle; ///< "IN": on while "eq.studer017.bypass" is off
    std::unique_ptr<juce::ParameterAttachment> bypassAttachment; ///< inToggle to "eq.studer017.bypass", by hand

private:
    void paintPlate (juce::Graphics& g) const;
    void paintInButton (juce::Graphics& g) const;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Studer017ModulePanel)
};
