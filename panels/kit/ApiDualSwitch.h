#pragma once

#include "panels/kit/RotaryDrag.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** One band of the API 550A equaliser: a concentric stepped knob whose inner knob selects one of
    seven frequencies and whose outer wing one of eleven gain steps. The gain legends stand on a
    circle around the knob, the frequency legends in a hook to its left and below it. A click on a
    legend selects it (one complete gesture); a press on the knob followed by a circular drag turns
    the ring under the press (the inner disc up to 0.775 radii the frequency, 24 px of arc per step
    with clockwise lowering it; the band out to 1.35 radii the gain, 19 px per step with clockwise
    raising it); each wheel event steps the ring under the mouse by one. Its tooltip names the band,
    the frequency legend and the gain's text, e.g. "HF: 10 / +4". */
class ApiDualSwitch : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the frequency ring to freq (plain value = step 0 … 6) and the gain ring to gain (step
        0 … 10); bandName and unit are printed below the knob, freqLabels are the frequency legends
        of steps 0 … 6. Both rings and the tooltip show the parameters' current values at once. */
    ApiDualSwitch (juce::RangedAudioParameter& freq, juce::RangedAudioParameter& gain, juce::String bandName,
        juce::String unit, juce::StringArray freqLabels);
    ~ApiDualSwitch() override;

    /** Knob centre in the control's own coordinates, used while radius is above 0. */
    juce::Point<float> centre;
    /** Knob radius in pixels; above 0 it replaces 0.2·min(width, height) and enables centre. */
    float radius = 0.0f;

    /** The angle in degrees of gain step i (0 … 10; clamped), clockwise from 12 o'clock. */
    static float gainAngle (int i);
    /** The pointer angle in degrees of frequency step k (0 … 6; clamped). */
    static float freqAngle (int k);
    /** The position of frequency legend k (clamped to 0 … 6) from the knob centre, in units of radius/5.2. */
    static juce::Point<float> freqLabelPos (int k);
    /** The text of gain legend i: the magnitude of the gain step in whole dB, without sign. */
    static juce::String gainLegend (int i);

    /** The knob centre: centre while radius is above 0, else (0.5·width, 0.44·height). */
    juce::Point<float> knobCentre() const;
    /** The knob radius: radius when above 0, else 0.2·min(width, height). */
    float knobRadius() const;
    /** The centre of gain legend i (0 … 10). */
    juce::Point<float> gainLegendCentre (int i) const;
    /** The centre of frequency legend k. */
    juce::Point<float> freqLegendCentre (int k) const;

    /** A legend under a point: its index and whether it is a frequency legend; index −1 for none. */
    struct Legend
    {
        int index = -1;
        bool onFreq = false;
    };
    /** The legend whose diamond hit zone holds p best (gain legends win ties, then lower indices). */
    Legend legendAt (juce::Point<float> p) const;

    /** The frequency step shown, 0 … 6. */
    int getFreqIndex() const { return freqIndex; }
    /** The gain step shown, 0 … 10. */
    int getGainIndex() const { return gainIndex; }
    /** The legend under the mouse (index −1 for none). */
    Legend getHover() const { return { hoverIndex, hoverOnFreq }; }
    /** True while a press on the knob holds a drag (and its gesture) open. */
    bool isDragging() const { return drag.isDragging(); }
    /** True while the open drag turns the frequency ring. */
    bool isDraggingFrequency() const { return drag.isDragging() && dragOnFreq; }

    /** Highlights the legend under the mouse and shows the pointing hand over it. */
    void mouseMove (const juce::MouseEvent& e) override;
    /** Clears the highlight. */
    void mouseExit (const juce::MouseEvent& e) override;
    /** A legend click selects it; a press on the knob (up to 1.35 radii) starts a drag of its ring. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Turns the dragged ring by the collected arc. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture of one step on the ring under the mouse: up for a positive vertical delta. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** The legends, the band name, the unit and the knob. */
    void paint (juce::Graphics& g) override;

private:
    void showFreq (float plainValue);
    void showGain (float plainValue);
    void updateTip();
    void paintFace (juce::Graphics& g) const;
    /** Shows a new selection or hover: the face is drawn anew on the next paint. */
    void faceChanged();
    float unit() const { return knobRadius() / 5.2f; }
    /** Steps a ring by delta as part of the open gesture (clamped). */
    void stepRing (bool onFreq, int delta);

    juce::String bandName;
    juce::String unitText;
    juce::StringArray freqLabels;
    int freqIndex = 3;
    int gainIndex = 5;
    bool dragOnFreq = false;
    int hoverIndex = -1;
    bool hoverOnFreq = false;
    RotaryDrag drag;
    SurfaceCache face;
    juce::Point<float> faceCentre; // the knob centre and radius the cached face was drawn for
    float faceRadius = 0.0f;
    juce::ParameterAttachment freqAttachment;
    juce::ParameterAttachment gainAttachment;
    juce::RangedAudioParameter* freqParam = nullptr;
    juce::RangedAudioParameter* gainParam = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApiDualSwitch)
};
