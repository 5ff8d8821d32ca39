#pragma once

#include "panels/kit/FaceCache.h"
#include "panels/kit/LegendHover.h"
#include "panels/kit/RotaryDrag.h"

#include <utility>

#include <juce_audio_processors/juce_audio_processors.h>

/** The black lever switch of the Pultec EQP-1A, bound to a choice parameter whose index runs
    0 … labels − 1, with its printed position labels spread from startDeg over sweepDeg. A click on
    a label selects it as one complete gesture; a circular drag steps once per 20 px of arc (the
    lever never shorter than 10 px); each wheel event steps once. Its tooltip is the parameter's
    name, "  -  " and the label of the position shown. */
class PultecStepSwitch : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the switch to param with one label per position, position 0 at startDeg and the
        last at startDeg + sweepDeg (degrees clockwise from 12 o'clock); index and tooltip follow
        the parameter at once. */
    PultecStepSwitch (juce::RangedAudioParameter& param, juce::StringArray labels, float startDeg, float sweepDeg);
    ~PultecStepSwitch() override;

    /** Switch centre in the switch's own coordinates, used while radius is above 0. */
    juce::Point<float> centre;
    /** Switch radius in pixels; above 0 it replaces 0.24·min(width, height) and enables centre. */
    float radius = 0.0f;

    /** Pixels of arc per position. */
    static constexpr float pxPerStep = 20.0f;
    /** The shortest lever a drag is measured with, in pixels. */
    static constexpr float minLever = 10.0f;

    /** The position shown. */
    int getSelected() const { return selected; }
    /** The label under the mouse, or −1. */
    int getHover() const { return hover.index(); }
    /** The position labels. */
    const juce::StringArray& getLabels() const { return labels; }
    /** True while a drag gesture is open. */
    bool isDragging() const { return drag.isDragging(); }
    /** The drag arc not yet turned into steps, in pixels. */
    float pendingArc() const { return drag.arc(); }

    /** The effective centre: centre while radius is above 0, else the centre of the bounds. */
    juce::Point<float> knobCentre() const;
    /** The effective radius in pixels. */
    float knobRadius() const;
    /** The angle in degrees of position j: startDeg + j·sweepDeg / max(1, n − 1). */
    float angleDegFor (int j) const;
    /** The centre of label j, 1.45 radii out along its position angle. */
    juce::Point<float> labelCentre (int j) const;
    /** The first label whose hit box holds p, or −1. */
    int labelAt (juce::Point<float> p) const;

    /** Highlights the label under the mouse and shows the pointing hand over it. */
    void mouseMove (const juce::MouseEvent& e) override;
    /** Clears the highlight. */
    void mouseExit (const juce::MouseEvent& e) override;
    /** A label click selects it; elsewhere within 1.7 radii starts a drag and its gesture. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Steps once per 20 px of collected arc, clockwise up. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture of one step: up for a positive vertical delta, else down. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** The labels, then the lever at the selected position. */
    void paint (juce::Graphics& g) override;

private:
    void showValue (float plainValue);
    void applyIndex (int index);
    void refreshTooltip();
    int lastIndex() const { return std::max (0, labels.size() - 1); }

    juce::StringArray labels;
    float startDeg;
    float sweepDeg;
    juce::ParameterAttachment attachment;
    juce::RangedAudioParameter& param;
    RotaryDrag drag;
    int selected = 0;
    LegendHover hover;
    FaceCache<std::pair<float, int>> look; ///< the look per shown value and highlighted legend

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PultecStepSwitch)
};
