#pragma once

#include "panels/kit/FaceCache.h"
#include "panels/kit/LegendHover.h"
#include "panels/kit/RotaryDrag.h"
#include "panels/kit/SteppedBinding.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <tuple>

/** The four-position frequency selector of the Trident A-Range: a black knurled knob with its
    legends printed around it at −44°, −13°, 18° and 48°. A click on a legend selects it (one
    complete gesture); a press within 1.4 knob radii drags it, one position per 20 px of arc
    (clockwise raises the position); each wheel event moves one position. The legend under the
    mouse lights up. Its tooltip is the parameter's name, "  -  " and the legend shown. */
class TridentKnob : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the knob to the choice parameter (index 0 … legends − 1), one legend per position;
        position and tooltip follow the parameter at once. */
    TridentKnob (juce::RangedAudioParameter& param, juce::StringArray legends);
    ~TridentKnob() override;

    /** Knob centre in the knob's own coordinates, used while radius is above 0. */
    juce::Point<float> centre;
    /** Knob radius in pixels; above 0 it replaces 0.3·min(width, height) and enables centre. */
    float radius = 0.0f;

    /** The angle in degrees of position i: −44, −13, 18, 48 (the index held to 0 … 3). */
    static float deg (int i);

    /** The knob centre: centre while radius is above 0, else the middle of the bounds. */
    juce::Point<float> knobCentre() const;
    /** The knob radius in pixels: radius when above 0, else 0.3·min(width, height). */
    float knobRadius() const;
    /** The position shown. */
    int getSelected() const { return binding.index(); }
    /** The legend under the mouse, or −1. */
    int getHover() const { return hover.index(); }
    /** The legends, one per position. */
    const juce::StringArray& getLabels() const { return labels; }
    /** The drag arc not yet turned into positions, in pixels. */
    float arcAccum() const { return drag.arc(); }
    /** True while a drag (and its gesture) is open. */
    bool isDragging() const { return drag.isDragging(); }
    /** The point legend i is printed on, 1.62 radii out along its angle. */
    juce::Point<float> legendCentre (int i) const;
    /** The first legend whose hit box (0.62 by 0.4 radii either side of it) holds p, or −1. */
    int legendAt (juce::Point<float> p) const;

    /** The look: legends with their dots, shadow, knurled body, cap, rim light and pointer. */
    static void drawFace (juce::Graphics& g, juce::Point<float> centre, float radius, const juce::StringArray& labels,
        int selected, int hover);

    /** Highlights the legend under the mouse and shows the pointing hand over it. */
    void mouseMove (const juce::MouseEvent& e) override;
    /** Clears the highlight (the cursor stays as it is). */
    void mouseExit (const juce::MouseEvent& e) override;
    /** A legend click selects it; elsewhere within 1.4 radii starts a drag and its gesture. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** One position per 20 px of collected arc, at least a 10 px lever. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and closes its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture of one position: up for a positive vertical delta, else down. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** drawFace at the knob centre and radius (kept as an image while nothing it shows changes). */
    void paint (juce::Graphics& g) override;

private:
    void refresh();

    juce::StringArray labels;
    LegendHover hover;
    RotaryDrag drag;
    SteppedBinding binding;
    FaceCache<std::tuple<juce::Point<float>, float, int, int>> face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TridentKnob)
};
