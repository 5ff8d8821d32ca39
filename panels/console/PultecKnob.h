#pragma once

#include "panels/kit/BoundValue.h"
#include "panels/kit/FaceCache.h"
#include "panels/kit/LegendHover.h"
#include "panels/kit/RotaryDrag.h"

#include <utility>

#include <juce_audio_processors/juce_audio_processors.h>

/** The black pointer knob of the Pultec EQP-1A over a printed 0 … 10 scale, bound to a parameter
    running 0 … 10. One unit is 27° of pointer travel (0 at 7:30, 5 at 12 o'clock, 10 at 4:30). A
    click on a scale numeral sets that value as one complete gesture; a circular drag moves one unit
    per 19 px of arc (the lever never shorter than 14 px, dead band 0.05); each wheel event moves
    0.5. Its tooltip is the paramTip text. */
class PultecKnob : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the knob to param; value and tooltip follow the parameter at once. */
    explicit PultecKnob (juce::RangedAudioParameter& param);
    ~PultecKnob() override;

    /** Knob centre in the knob's own coordinates, used while radius is above 0. */
    juce::Point<float> centre;
    /** Knob radius in pixels; above 0 it replaces 0.335·min(width, height) and enables centre. */
    float radius = 0.0f;

    /** Pixels of arc per unit of value. */
    static constexpr float pxPerUnit = 19.0f;
    /** The shortest lever a drag is measured with, in pixels. */
    static constexpr float minLever = 14.0f;
    /** The value change per wheel event. */
    static constexpr float wheelStep = 0.5f;

    /** The value shown, within 0 … 10. */
    float getValue() const { return bound.value(); }
    /** The scale numeral under the mouse, or −1. */
    int getHover() const { return hover.index(); }
    /** True while a drag gesture is open. */
    bool isDragging() const { return drag.isDragging(); }
    /** The drag arc not yet turned into value, in pixels. */
    float pendingArc() const { return drag.arc(); }

    /** The effective knob centre: centre while radius is above 0, else the centre of the bounds. */
    juce::Point<float> knobCentre() const;
    /** The effective knob radius in pixels. */
    float knobRadius() const;
    /** The pointer angle in radians for the value v: (225 + 27·clamp(v, 0, 10))°. */
    static float angleFor (float v);
    /** The centre of scale numeral j (0 … 10), 1.3 radii out along its angle. */
    juce::Point<float> numeralCentre (int j) const;
    /** The first numeral whose hit box holds p, or −1. */
    int numeralAt (juce::Point<float> p) const;

    /** Highlights the numeral under the mouse and shows the pointing hand over it. */
    void mouseMove (const juce::MouseEvent& e) override;
    /** Clears the highlight. */
    void mouseExit (const juce::MouseEvent& e) override;
    /** A numeral click sets its value; elsewhere within 1.4 radii starts a drag and its gesture. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Moves the value by the collected arc / 19 once that reaches 0.05. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture of 0.5 up (positive vertical delta) or down. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** The scale ticks and numerals, then the bakelite knob. */
    void paint (juce::Graphics& g) override;

private:
    BoundValue bound;
    RotaryDrag drag;
    LegendHover hover;
    FaceCache<std::pair<float, int>> look; ///< the look per shown value and highlighted legend

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PultecKnob)
};
