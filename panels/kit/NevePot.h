#pragma once

#include "panels/kit/BoundValue.h"
#include "panels/kit/Faces.h"
#include "panels/kit/RotaryDrag.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The kit's continuous rotary pot, bound to one parameter and working in its plain units
    between the two values given at construction (the ends of a 270° sweep from 7:30 to 4:30).
    A circular drag moves the value by the whole span per 190 px of arc (dead band 0.02 units);
    each wheel event moves it by 1 % of the span. Its tooltip is always the paramTip text. By
    default it draws a dotted scale with its end values and a fluted knob; a face replaces that. */
class NevePot : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the pot to param between minValue and maxValue (plain units, max > min), drawn in
        knobColour; value and tooltip follow the parameter at once. */
    NevePot (juce::RangedAudioParameter& param, float minValue, float maxValue, juce::Colour knobColour);
    ~NevePot() override;

    /** Knob radius in pixels; above 0 it replaces 0.3·min(width, height) (the press zone scales with it). */
    float radius = 0.0f;

    /** The value runs counter-clockwise: the pointer shows 1 − t and drags and wheel turn the other way. */
    bool reversed = false;

    /** The plain value the pot shows, within [min, max]. */
    float getValue() const { return bound.value(); }

    /** The knob centre: the centre of the local bounds. */
    juce::Point<float> centre() const;

    /** The knob radius in pixels: radius when above 0, else 0.3·min(width, height). */
    float knobRadius() const;

    /** The pointer angle in radians on the pot sweep for the value shown. */
    float pointerAngle() const;

    /** The text of an end value of the scale: rounded half away from zero, without decimals. */
    static juce::String endValueText (float v);

    /** Starts a drag (and a change gesture) when the press lies within 1.3 knob radii. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Turns the collected arc into value steps of the drag law. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture of 1 % of the span up (positive vertical delta) or down. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** The face when set, else the scale dots, the end values and the fluted knob. */
    void paint (juce::Graphics& g) override;

private:
    BoundValue bound;
    juce::Colour knobColour;
    RotaryDrag drag;

public:
    /** Replaces the default look when set: called with the centre, knob radius and pointer angle. */
    PotFace face;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NevePot)
};
