#pragma once

#include "panels/kit/La2aToggle.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** The faceplate of the Pultec HLF-3C filter ("filter.hlf3c."): the eleven-position low cut-off
    (high-pass, "CPS") and high cut-off (low-pass, "KCS") switches with dark pointer knobs, and the
    IN toggle, on a blue painted plate of 906 by 166 design units. Every position follows the
    height alone (u = height / 166), so the owner gives it that proportion. */
class Hlf3cFilterPanel : public juce::Component
{
public:
    /** The design width of the plate. */
    static constexpr float designWidth = 906.0f;
    /** The design height of the plate. */
    static constexpr float designHeight = 166.0f;
    /** Width / height of the faceplate. */
    static constexpr float aspect = designWidth / designHeight;
    /** The width the solo plug-in opens the faceplate at. */
    static constexpr int openingWidth = 1400;
    /** The height the solo plug-in opens the faceplate at. */
    static constexpr int openingHeight = 256;

    /** The legend and pointer angles in degrees of the eleven low cut-off positions:
        j · 29.97 − 148.5, OFF at the counter-clockwise start. */
    static std::vector<float> lowCutAngles();
    /** The angles of the eleven high cut-off positions: OFF at 151°, next to "15" at the
        clockwise end, and position j ≥ 1 at (j − 1) · 29.97 − 148.5. */
    static std::vector<float> highCutAngles();
    /** The distance of the legends and of their click boxes, in knob radii. */
    static constexpr float legendRadius = 1.85f;

    /** The face of both switches: the legends at the held angles, and the pointer knob with its
        white cap turned to the selected one. */
    static void drawFace (juce::Graphics& g, juce::Point<float> centre, float radius, const juce::StringArray& labels,
        int selected, int hover, const std::vector<float>& anglesDeg);

    /** Builds the faceplate on the tree's "filter.hlf3c." parameters. Does not size itself. */
    explicit Hlf3cFilterPanel (juce::AudioProcessorValueTreeState& apvts);
    ~Hlf3cFilterPanel() override;

    /** The plate with its grain, blotches and printing, cached per size. */
    void paint (juce::Graphics& g) override;
    /** Places the switches and the toggle from the panel's height. */
    void resized() override;

    std::unique_ptr<NeveBlueSwitch> hpfSwitch; ///< "filter.hlf3c.hpf": OFF, 50 … 2000 Hz
    std::unique_ptr<NeveBlueSwitch> lpfSwitch; ///< "filter.hlf3c.lpf": OFF, 1.5 … 15 kHz
    La2aToggle inToggle; ///< "IN", up while "filter.hlf3c.bypass" is off
    std::unique_ptr<juce::ButtonParameterAttachment> bypassAttachment; ///< inToggle to "filter.hlf3c.bypass"

private:
    std::unique_ptr<NeveBlueSwitch> makeSwitch (
        juce::RangedAudioParameter& param, juce::StringArray labels, std::vector<float> anglesDeg);
    void paintPlate (juce::Graphics& g) const;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Hlf3cFilterPanel)
};
