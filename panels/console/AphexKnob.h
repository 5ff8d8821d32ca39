#pragma once

#include "panels/kit/BoundValue.h"
#include "panels/kit/FaceCache.h"
#include "panels/kit/RotaryDrag.h"

#include <utility>

#include <juce_audio_processors/juce_audio_processors.h>

/** The knurled silver knob of the Aphex 204, bound to a parameter between two plain values (the
    ends of a 270° scale dotted from MIN to MAX), centred in its bounds with radius
    0.38·min(width, height). A circular drag moves the whole range per 190 px of arc (the lever never
    shorter than 10 px, dead band 0.02 in the parameter's units); each wheel event moves 2 % of the
    range. Its tooltip is the paramTip text. */
class AphexKnob : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the knob to param between minValue and maxValue (plain units, max > min); value and
        tooltip follow the parameter at once. */
    AphexKnob (juce::RangedAudioParameter& param, float minValue, float maxValue);
    ~AphexKnob() override;

    /** Pixels of arc for the whole range. */
    static constexpr float pxPerRange = 190.0f;
    /** The smallest value change a drag makes, in the parameter's units. */
    static constexpr float deadBand = 0.02f;
    /** The share of the range one wheel event moves. */
    static constexpr float wheelShare = 0.02f;

    /** The value shown, within the knob's range. */
    float getValue() const { return bound.value(); }
    /** True while a drag gesture is open. */
    bool isDragging() const { return drag.isDragging(); }
    /** The knob centre: the centre of the bounds. */
    juce::Point<float> centre() const;
    /** The knob radius: 0.38·min(width, height). */
    float knobRadius() const;
    /** The pointer angle in radians for the value shown. */
    float pointerAngle() const;

    /** Paints a knob at centre c with radius r and its pointer at angle (radians), every part at
        the alpha: scale dots, MIN and MAX, shadow, knurled body, cap and pointer. */
    static void drawKnob (juce::Graphics& g, juce::Point<float> c, float r, float angle, float alpha);

    /** Starts a drag (and a change gesture) when the press lies within 1.3 radii. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Moves the value by the collected arc times range / 190 once that passes the dead band. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture of 2 % of the range up (positive vertical delta) or down. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** The knob at full alpha. */
    void paint (juce::Graphics& g) override;

private:
    BoundValue bound;
    RotaryDrag drag;
    FaceCache<std::pair<float, int>> look; ///< the look per shown value and highlighted legend

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AphexKnob)
};
