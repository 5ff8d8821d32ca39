#pragma once

#include "panels/kit/Faces.h"
#include "panels/kit/LegendHover.h"
#include "panels/kit/RotaryDrag.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** The kit's stepped rotary switch, bound to a parameter whose plain value is a position index
    0 … n − 1, with one legend per position around the knob. A click on a legend selects it (one
    complete gesture); a circular drag steps once per 20 px of arc; each wheel event steps once.
    Legends highlight under the mouse. Three looks: the default (small legends close to a fluted
    knob), the 1073 look (scaledLegends: drawFace73) and any face a panel installs. Its tooltip
    is the parameter's name, "  -  " and the legend of the position shown. */
class NeveBlueSwitch : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the switch to param with one label per position, drawn in knobColour; index and
        tooltip follow the parameter at once. */
    NeveBlueSwitch (juce::RangedAudioParameter& param, juce::StringArray labels, juce::Colour knobColour);
    ~NeveBlueSwitch() override;

    /** Selects the 1073 look (drawFace73) and its hit boxes. */
    bool scaledLegends = false;
    /** Angle of legend 0 in degrees, clockwise from 12 o'clock. */
    float startDeg = 60.0f;
    /** Angle between legends in degrees; not above 0 spreads them over 240°. */
    float stepDeg = 0.0f;
    /** Knob centre in the switch's own coordinates, used while radius is above 0. */
    juce::Point<float> centreOverride;
    /** Knob radius in pixels; above 0 it replaces 0.3·min(width, height) and enables centreOverride. */
    float radius = 0.0f;
    /** Distance of the legends and their hit boxes in the 1073 look, in knob radii. */
    float legendRadius = 2.07f;
    /** Replaces the look when set: called with centre, radius, labels, index and hover index. */
    SwitchFace face;
    /** Explicit angle in degrees of each index the list covers; the others follow startDeg and stepDeg. */
    std::vector<float> anglesDeg;

    /** The knob centre: centreOverride while radius is above 0, else the centre of the local bounds. */
    juce::Point<float> centre() const;
    /** The knob radius in pixels: radius when above 0, else 0.3·min(width, height). */
    float knobRadius() const;
    /** The position shown. */
    int getIndex() const { return index; }
    /** The legend under the mouse, or −1. */
    int getHover() const { return hover.index(); }
    /** The labels, one per position. */
    const juce::StringArray& getLabels() const { return labels; }
    /** The angle in degrees of position i (anglesDeg where it covers i, else start and step). */
    float angleDegFor (int i) const;
    /** The centre of the hit box of legend i, in the switch's coordinates. */
    juce::Point<float> legendCentre (int i) const;
    /** The first legend whose hit box holds p, or −1. The boxes follow the legends as drawn, at any size. */
    int legendAt (juce::Point<float> p) const;

    /** The 1073 look: large engraved legends (n73::text, ink) at 2.07 radii around a collar and
        a fluted knob turned to the selected position, all by the start and step rule. */
    static void drawFace73 (juce::Graphics& g, juce::Point<float> centre, float radius, const juce::StringArray& labels,
        int selected, int hover, juce::Colour knobColour, float startDeg, float stepDeg);

    /** Highlights the legend under the mouse and shows the pointing hand over it. */
    void mouseMove (const juce::MouseEvent& e) override;
    /** Clears the highlight. */
    void mouseExit (const juce::MouseEvent& e) override;
    /** A legend click selects it; elsewhere within 1.4 knob radii starts a drag and its gesture. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Steps once per 20 px of collected arc, clockwise up. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture of one step: up for a positive vertical delta, else down. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** The face, the 1073 look or the default look. */
    void paint (juce::Graphics& g) override;

private:
    void showValue (float plainValue);
    void applyIndex (int newIndex);
    void refreshTooltip();
    int lastIndex() const { return std::max (0, labels.size() - 1); }

    juce::StringArray labels;
    juce::Colour knobColour;
    juce::ParameterAttachment attachment;
    juce::RangedAudioParameter& param;
    RotaryDrag drag;
    int index = 0;
    LegendHover hover;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NeveBlueSwitch)
};
