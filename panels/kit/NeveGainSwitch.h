#pragma once

#include "panels/kit/FaceCache.h"
#include "panels/kit/LegendHover.h"
#include "panels/kit/RotaryDrag.h"
#include "panels/kit/SteppedBinding.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <tuple>

/** The Neve 1073 line-gain (drive) switch: a red five-position knob whose legends "-20", "-10",
    "0", "+10" and "OFF" select the fixed drive values 25, 50, 75, 100 and 0 of a continuous drive
    parameter, drawn on a collar with a decorative ring of MIC gain legends. A click on a legend
    selects it; a press within 1.5 knob radii drags it (20 px of arc per position, clockwise
    toward "OFF"); wheel up selects the previous legend, wheel down the next. Its tooltip is the
    parameter's name, "  -  " and the legend, followed by " dB" unless it is "OFF". */
class NeveGainSwitch : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the switch to the drive parameter; position and tooltip follow it at once. */
    explicit NeveGainSwitch (juce::RangedAudioParameter& driveParam);
    ~NeveGainSwitch() override;

    /** Knob centre in the switch's own coordinates, used while radius is above 0. */
    juce::Point<float> centreOverride;
    /** Knob radius in pixels; 0 means 0.2·min(width, height) at the middle. */
    float radius = 0.0f;

    /** The number of positions. */
    static constexpr int positions = 5;
    /** The position that stands for the drive switched off. */
    static constexpr int offIndex = 4;
    /** The legend of position i: "-20", "-10", "0", "+10", "OFF" (empty outside 0 … 4). */
    static juce::String labelFor (int i);
    /** The drive value position i selects: 25, 50, 75, 100, 0. */
    static float driveFor (int i);
    /** The position a drive value shows: the nearest of 25, 50, 75, 100; "OFF" below 12.5 and
        from 112.5 up. */
    static int indexForDrive (float drive);
    /** The legend angle of position i in degrees: 40 + 25·i. */
    static float legendDeg (int i);

    /** The knob centre. */
    juce::Point<float> centre() const;
    /** The knob radius in pixels. */
    float knobRadius() const;
    /** The centre of legend i's hit box, at 1.97 knob radii. */
    juce::Point<float> legendCentre (int i) const;
    /** The first legend whose hit box holds p, or −1 (the MIC legends are not clickable). */
    int legendAt (juce::Point<float> p) const;
    /** The position shown. */
    int getIndex() const { return drive.index(); }
    /** The legend under the mouse, or −1. */
    int getHover() const { return hover.index(); }

    /** The face: "dB", "LINE" and "MIC." engravings, the eight decorative MIC legends, the five
        line legends (the selected one at full alpha, the hovered one at 0.95, the others at 0.8),
        the collar and the red fluted knob turned to the selected position. */
    static void drawFace (juce::Graphics& g, juce::Point<float> centre, float radius, int selected, int hover);

    /** Highlights the legend under the mouse and shows the pointing hand over it. */
    void mouseMove (const juce::MouseEvent& e) override;
    /** Clears the highlight. */
    void mouseExit (const juce::MouseEvent& e) override;
    /** A legend click selects it; elsewhere within 1.5 knob radii starts a drag and its gesture. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Steps once per 20 px of collected arc. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture: up selects the previous legend, down the next. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** drawFace at the knob centre and radius (kept as an image while nothing it shows changes). */
    void paint (juce::Graphics& g) override;

private:
    void refresh();

    LegendHover hover;
    RotaryDrag drag;
    SteppedBinding drive;
    FaceCache<std::tuple<juce::Point<float>, float, int, int>> face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NeveGainSwitch)
};
