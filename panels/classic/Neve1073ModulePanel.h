#pragma once

#include "panels/kit/FaceCache.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NeveEqButton.h"
#include "panels/kit/NeveEqDualControl.h"
#include "panels/kit/NeveEqGainPot.h"
#include "panels/kit/NeveGainSwitch.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** The faceplate of the Neve 1073 channel: a tall dark blue-grey plate carrying, from the top,
    the line-amp drive switch, the EQ's high, mid and low sections, the high-pass switch, the EQL
    and PHASE keys and, at the bottom, the output trim with the AUTO and IN keys. Three flags
    choose what is live: the line-amp half, the EQ half, and the high-pass switch alone (which
    only matters while the EQ half is dead). A dead half is still painted, ghosted with a padlock,
    and covered by zones whose tooltips say which slot to change. The flags are fixed for the
    panel's life; the caller sets the bounds. */
class Neve1073ModulePanel : public juce::Component
{
public:
    /** The size the solo plug-in's window opens at (its aspect, width / height, is 0.2190476). */
    static constexpr int openingWidth = 300;
    /** The height of the solo window at its opening size. */
    static constexpr int openingHeight = 1369;

    /** The high-pass knob. */
    static const juce::Colour blue;
    /** The ring of the mid control. */
    static const juce::Colour cream;
    /** The ring of the low control. */
    static const juce::Colour steel;
    /** The mid frequency legends (kHz). */
    static const juce::StringArray midFreqs;
    /** The low frequency legends (Hz). */
    static const juce::StringArray lowFreqs;
    /** The high-pass legends (Hz). */
    static const juce::StringArray hpfFreqs;

    /** The output trim: a rotary slider with vertical drag and no text box, drawn as the grey
        Neve knob; double-click returns it to the parameter's default (0 dB). */
    class OutKnob : public juce::Slider
    {
    public:
        OutKnob();
        /** The grey knob (with its shadow) at radius 0.38·min(width, height), turned over the
            slider's rotary arc to its value (kept as an image while the angle stays). */
        void paint (juce::Graphics& g) override;

    private:
        FaceCache<float> face;
    };

    /** Builds the live controls of the halves the flags name, their zones and bindings on the
        tree; the look-and-feel is not used. */
    Neve1073ModulePanel (juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& lookAndFeel, bool preampLive,
        bool eqLive, bool hpfLive);
    ~Neve1073ModulePanel() override;

    /** The plate with its engraving, ghosted halves and padlocks (cached per size). */
    void paint (juce::Graphics& g) override;
    /** Lays out the rows, keys, knob and zones from u = height / 100. */
    void resized() override;

private:
    /** Where a zone lies. */
    enum class Region
    {
        driveRow,
        bottomRow,
        phaseKey,
        highRow,
        midRow,
        lowRow,
        hpfRow,
        keyStrip
    };

    struct Layout;
    static Layout layoutFor (int width, int height);

    void addZone (const juce::String& tooltip, Region region);
    void paintPlate (juce::Graphics& g) const;
    void paintGhostedEq (juce::Graphics& g, const Layout& layout) const;
    static void paintEqEngraving (juce::Graphics& g, float width, float u);
    static void paintPadlock (juce::Graphics& g, float width, float u, float regionTop);

    const bool preampLive;
    const bool eqLive;
    std::unique_ptr<NeveGainSwitch> driveSwitch;
    std::unique_ptr<NeveEqGainPot> highPot;
    std::unique_ptr<NeveEqDualControl> midControl;
    std::unique_ptr<NeveEqDualControl> lowControl;
    std::unique_ptr<NeveBlueSwitch> highPassSwitch;
    NeveEqButton eqlKey { "EQL", true };
    std::vector<std::pair<std::unique_ptr<NeveLockedZone>, Region>> zones;
    OutKnob outKnob;
    NeveEqButton inKey { "IN", false };
    NeveEqButton autoKey { "AUTO", false };
    std::unique_ptr<juce::SliderParameterAttachment> outputAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> autoAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> eqlAttachment;
    std::unique_ptr<juce::ParameterAttachment> bypassAttachment;
    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Neve1073ModulePanel)
};
