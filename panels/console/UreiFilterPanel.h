#pragma once

#include "panels/console/UreiDial.h"
#include "panels/kit/La2aToggle.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

/** The faceplate of the UREI 565 filter set ("filter.urei565."): the low- and high-frequency
    cutoff dials with their OFF positions, two notch/peak sections (frequency dial, range switch,
    fine and balance pots) and the bypass toggle with its power lamp. Positions are in design
    units d = height / 257, for x and y alike. */
class UreiFilterPanel : public juce::Component
{
public:
    /** The design height of the plate. */
    static constexpr float designHeight = 257.0f;
    /** The design width of the plate: the high-frequency dial's square ends at 920 and the
        footer near 930, with the plate's margin beyond. */
    static constexpr float designWidth = 968.0f;
    /** Width / height of the faceplate. */
    static constexpr float aspect = designWidth / designHeight;
    /** The width the solo plug-in opens the faceplate at. */
    static constexpr int openingWidth = 1400;
    /** The height the solo plug-in opens the faceplate at. */
    static constexpr int openingHeight = 371;

    /** The angles in degrees of the range switches' positions OUT, X1, X10, X100. */
    static constexpr std::array<float, 4> rangeAnglesDeg { -62.0f, -22.0f, 22.0f, 62.0f };

    /** The entries of the low-frequency cutoff dial: OFF, then 20 … 220 Hz. */
    static std::vector<UreiDial::Entry> lowCutEntries();
    /** The entries of the high-frequency cutoff dial: OFF, then 3k … 22k. */
    static std::vector<UreiDial::Entry> highCutEntries();
    /** The entries of a notch/peak dial: 20 … 220, no OFF. */
    static std::vector<UreiDial::Entry> notchEntries();
    /** The label of a frequency in Hz in kilohertz: one decimal where it is not whole, then "k". */
    static juce::String kiloLabel (float hz);

    /** The pot face: the dark knurled knob with a light ring at 0.55 radii. */
    static void potFace (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);
    /** The range switch face: the dark knurled knob pointing at the selected position's angle. */
    static void rangeFace (juce::Graphics& g, juce::Point<float> centre, float radius, int selected);

    /** Builds the faceplate on the tree's "filter.urei565." parameters. Does not size itself. */
    explicit UreiFilterPanel (juce::AudioProcessorValueTreeState& apvts);
    ~UreiFilterPanel() override;

    /** The centre of the power lamp in panel coordinates. */
    juce::Point<float> powerLampCentre() const;
    /** The pixels the power lamp can touch, its glow included: what the panel repaints when the
        bypass toggle changes. */
    juce::Rectangle<int> powerLampArea() const;
    /** True while the power lamp is lit: the bypass toggle is off. */
    bool powerLampLit() const { return !bypassToggle.getToggleState(); }

    /** The plate with its printing (cached per size) and the power lamp over it. */
    void paint (juce::Graphics& g) override;
    /** Places every control from the panel's height. */
    void resized() override;

    UreiDial hpfDial; ///< "filter.urei565.hpfHz" and "filter.urei565.hpfOn"
    UreiDial lpfDial; ///< "filter.urei565.lpfHz" and "filter.urei565.lpfOn"
    UreiDial np1Dial; ///< "filter.urei565.np1Hz"
    UreiDial np2Dial; ///< "filter.urei565.np2Hz"
    NevePot np1Fine; ///< "filter.urei565.np1Fine", −1 … 1
    NevePot np2Fine; ///< "filter.urei565.np2Fine", −1 … 1
    NevePot np1Bal; ///< "filter.urei565.np1Bal", −1 … 1
    NevePot np2Bal; ///< "filter.urei565.np2Bal", −1 … 1
    NeveBlueSwitch np1Range; ///< "filter.urei565.np1Range": OUT, X1, X10, X100
    NeveBlueSwitch np2Range; ///< "filter.urei565.np2Range": OUT, X1, X10, X100
    La2aToggle bypassToggle; ///< "BYPASS", up while "filter.urei565.bypass" is off
    juce::OwnedArray<juce::ButtonParameterAttachment> attachments; ///< the bypass attachment

private:
    void paintPlate (juce::Graphics& g) const;

    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UreiFilterPanel)
};
