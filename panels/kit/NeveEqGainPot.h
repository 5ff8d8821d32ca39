#pragma once

#include "panels/kit/EqGainBinding.h"
#include "panels/kit/FaceCache.h"
#include "panels/kit/RotaryDrag.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <tuple>

/** The high-shelf gain pot of the Neve 1073 EQ: a continuous pot over ±gainRange dB whose zero
    points straight down, with a dotted scale and "+", "-", "0" legends. A press within 1.3 knob
    radii drags the gain (the whole span per 190 px of arc); each wheel event anywhere on the pot
    moves it by 0.5 dB. Its tooltip is the gain parameter's value tooltip. */
class NeveEqGainPot : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the pot to gainParam over ±gainRange dB; gain and tooltip follow it at once. */
    NeveEqGainPot (juce::RangedAudioParameter& gainParam, float gainRange);
    ~NeveEqGainPot() override;

    /** Knob centre in the pot's own coordinates, used while radius is above 0. */
    juce::Point<float> centreOverride;
    /** Knob radius in pixels; above 0 it selects drawFace at centreOverride, else the fallback
        face at the middle with 0.3·min(width, height). */
    float radius = 0.0f;

    /** The knob centre. */
    juce::Point<float> centre() const;
    /** The knob radius in pixels. */
    float knobRadius() const;
    /** The gain shown in dB, within ±gainRange. */
    float getGainDb() const { return gain.gainDb(); }

    /** The 1073 face, with l = radius/3.6: 19 scale dots from 45° through 180° to 315°, the "+",
        "-" and "0" legends and the grey knob (with its shadow) turned to the gain. */
    static void drawFace (juce::Graphics& g, juce::Point<float> centre, float radius, float gainDb, float gainRange);

    /** Starts a drag (and its gesture) within 1.3 knob radii. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Turns the collected arc into gain changes. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture of 0.5 dB, anywhere on the pot. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** drawFace when radius is set, else the fallback face (kept as an image while nothing it shows changes). */
    void paint (juce::Graphics& g) override;

private:
    void paintFace (juce::Graphics& g) const;
    void paintFallbackFace (juce::Graphics& g) const;

    using FaceKey = std::tuple<juce::Point<float>, float, float>;

    RotaryDrag drag;
    EqGainBinding gain;
    FaceCache<FaceKey> face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NeveEqGainPot)
};
