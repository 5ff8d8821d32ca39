#pragma once

#include "panels/kit/EqGainBinding.h"
#include "panels/kit/FaceCache.h"
#include "panels/kit/LegendHover.h"
#include "panels/kit/RotaryDrag.h"
#include "panels/kit/SteppedBinding.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <tuple>
#include <vector>

/** The concentric control of one Neve console EQ band: an inner continuous gain pot over
    ±gainRange dB and an outer stepped frequency ring whose positions are legends around the knob.
    Bound to two parameters: the band's gain (dB) and its frequency (a choice index). A click on
    a legend selects it; a press near the centre drags the gain (the whole span per 190 px of arc),
    a press on the ring steps the frequency (20 px of arc per step); the wheel steps the frequency
    over the ring and moves the gain by 0.5 dB everywhere else. Its tooltip is the gain's value
    tooltip, " @ " and the frequency legend. */
class NeveEqDualControl : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the pot to gainParam (±gainRange dB) and the ring to freqParam, one legend per
        frequency position; gain, position and tooltip follow the parameters at once. */
    NeveEqDualControl (juce::RangedAudioParameter& gainParam, juce::RangedAudioParameter& freqParam,
        juce::StringArray freqLabels, float gainRange);
    ~NeveEqDualControl() override;

    /** The 1073 look (drawFace73) and its legend geometry; both faceplates set it. */
    bool scaledLegends = false;
    /** The outer ring's colour in the 1073 look. */
    juce::Colour ringColour { 0xffb0b2acu };
    /** Angle of legend 0 in degrees when the angle list does not cover it. */
    float startDeg = 60.0f;
    /** Angle between legends in degrees; not above 0 spreads them over 240°. */
    float stepDeg = 0.0f;
    /** Knob centre in the control's own coordinates, used while radius is above 0. */
    juce::Point<float> centreOverride;
    /** Outer knob radius in pixels; above 0 it replaces 0.4·min(width, height) and enables centreOverride. */
    float radius = 0.0f;
    /** Explicit legend angle in degrees of each position the list covers. */
    std::vector<float> anglesDeg;
    /** The 1073 look draws the "+" and "-" gain legends. */
    bool plusMinus = true;
    /** The 1073 look draws a ring of 60 dots. */
    bool dotRing = false;
    /** Factor on the legend font height in the 1073 look. */
    float legendScale = 1.0f;
    /** Legend distance in outer radii in the 1073 look. */
    float legendRadius = 1.38f;

    /** The knob centre: centreOverride while radius is above 0, else the centre of the bounds. */
    juce::Point<float> centre() const;
    /** The outer radius r in pixels. */
    float outerRadius() const;
    /** The inner (gain) knob radius: 0.62·r in the 1073 look, else 0.58·r. */
    float innerRadius() const;
    /** The angle in degrees of frequency position i (the list, else start and step). */
    float angleDegFor (int i) const;
    /** The centre of legend i's hit box. */
    juce::Point<float> legendCentre (int i) const;
    /** The first legend whose hit box holds p, or −1. */
    int legendAt (juce::Point<float> p) const;

    /** The gain shown in dB, within ±gainRange. */
    float getGainDb() const { return gain.gainDb(); }
    /** The frequency position shown. */
    int getFreqIndex() const { return freq.index(); }
    /** The legend under the mouse, or −1. */
    int getHover() const { return hover.index(); }
    /** The frequency legends. */
    const juce::StringArray& getFreqLabels() const { return freqLabels; }

    /** The 1073 look, with s = radius/5: the "+" and "-" gain legends (plusMinus), a ring of 60
        dots (dotRing), the frequency legends (ink, at legendRadius·radius; the selected one at
        full alpha, the hovered one at 0.95, the others at 0.8), the knurled ring turned to the
        selected position and the grey gain knob turned to the gain. anglesDeg may be null. */
    static void drawFace73 (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour ringColour,
        const juce::StringArray& labels, int selected, int hover, float gainDb, float gainRange, float startDeg,
        float stepDeg, const std::vector<float>* anglesDeg, bool plusMinus, bool dotRing, float legendScale,
        float legendRadius);

    /** Highlights the legend under the mouse and shows the pointing hand over it. */
    void mouseMove (const juce::MouseEvent& e) override;
    /** Clears the highlight. */
    void mouseExit (const juce::MouseEvent& e) override;
    /** A legend click selects it; otherwise the ring zone grabs the frequency, the centre the gain. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Turns the collected arc into frequency steps or gain changes. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** Over the ring one frequency step, elsewhere 0.5 dB of gain; one complete gesture each. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** The 1073 look or the plain look (kept as an image while nothing it shows changes). */
    void paint (juce::Graphics& g) override;

private:
    enum class Zone
    {
        none,
        gain,
        ring
    };
    Zone zoneAt (juce::Point<float> p) const;
    void refresh();
    void paintFace (juce::Graphics& g) const;
    void paintPlainFace (juce::Graphics& g) const;

    using FaceKey = std::tuple<bool, juce::uint32, float, float, juce::Point<float>, float, std::vector<float>, bool,
        bool, float, float, int, int, float>;

    juce::StringArray freqLabels;
    RotaryDrag drag;
    LegendHover hover;
    bool draggingFreq = false;
    EqGainBinding gain;
    SteppedBinding freq;
    FaceCache<FaceKey> face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NeveEqDualControl)
};
