#pragma once

#include "panels/kit/BoundValue.h"
#include "panels/kit/Faces.h"
#include "panels/kit/RotaryDrag.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The large-format console knob, bound to one parameter and working in its plain units between
    the two values given at construction (its own travel, independent of the parameter's range):
    a 270° sweep from 7:30 to 4:30, linear or logarithmic in the value. A circular drag moves the
    whole travel per 190 px of arc (dead band 0.0005 of travel); each wheel event moves 0.01 of
    travel. Its tooltip is the paramTip text. Classic or skirted look (kept as a picture until the
    knob turns or its look changes), or a face. */
class SslKnob : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the knob to param between minValue and maxValue (plain units), with the cap in
        capColour; value and tooltip follow the parameter at once. */
    SslKnob (juce::RangedAudioParameter& param, float minValue, float maxValue, juce::Colour capColour);
    ~SslKnob() override;

    /** Knob radius in pixels; not above 0 means 0.32·min(width, height). */
    float radius = 0.0f;

    /** The pointer angle in radians for the plain value v (not clamped: a value outside the
        travel points outside the sweep). */
    float angleFor (float v) const;

    /** The travel fraction of v: linear, or ln(v/min)/ln(max/min) with logScale. */
    float travelFor (float v) const;

    /** The plain value at travel fraction t (the inverse of travelFor). */
    float valueAt (float t) const;

    /** The plain value shown, within [min, max]. */
    float getValue() const { return bound.value(); }

    /** The knob centre: the centre of the bounds. */
    juce::Point<float> centre() const;

    /** The knob radius in pixels (radius when above 0, else 0.32·min(width, height)). */
    float knobRadius() const;

    /** Starts a drag (and a gesture) when the press lies within 1.3 knob radii. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Moves the travel by the collected arc / 190 once that passes the dead band. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture of 0.01 of travel, up for a positive vertical delta, else down. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** The face when set, else the scale dots and the classic or skirted knob. */
    void paint (juce::Graphics& g) override;

private:
    /** What the knob's picture shows: pointer angle, radius and style. */
    struct Look
    {
        float angle = -1.0f;
        float radius = 0.0f;
        bool skirted = false;
        bool operator== (const Look& other) const
        {
            return angle == other.angle && radius == other.radius && skirted == other.skirted;
        }
    };

    /** The plain value deltaTravel of travel away from the value shown, within the travel. */
    float valueMovedBy (float deltaTravel) const;
    void paintLook (juce::Graphics& g, juce::Point<float> c, float r, float a) const;

    BoundValue bound;
    juce::Colour capColour;
    RotaryDrag drag;
    SurfaceCache picture;
    Look shownLook;

public:
    /** The travel is logarithmic in the value (requires 0 < min < max). */
    bool logScale = false;
    /** The travel runs the other way: the value falls clockwise. */
    bool inverted = false;
    /** Draws the skirted style instead of the classic one. */
    bool skirted = false;
    /** Replaces the whole drawing when set: called with centre, radius and pointer angle. */
    PotFace face;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SslKnob)
};
