#pragma once

#include "panels/kit/FaceCache.h"
#include "panels/kit/RotaryDrag.h"
#include "panels/kit/SteppedBinding.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <tuple>

/** The concentric filter control of the Neve 1081: an inner blue fluted knob steps the high-pass
    filter and an outer knurled ring the low-pass filter, both choice parameters whose index picks
    a legend; the two share one "OFF" legend at the bottom, which belongs to the low-pass ring. A
    click on a legend selects it; a press on the inner knob drags the high-pass, one on the ring
    (out to 1.3 radii) the low-pass, 20 px of arc per step; the wheel steps the high-pass over the
    inner knob and the low-pass everywhere else. Its tooltip names both settings. */
class Neve1081FilterDual : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Binds the knob to hpfParam and the ring to lpfParam with one legend per position (index
        0 of each is "OFF"); positions and tooltip follow the parameters at once. */
    Neve1081FilterDual (juce::RangedAudioParameter& hpfParam, juce::RangedAudioParameter& lpfParam,
        juce::StringArray hpfLabels, juce::StringArray lpfLabels);
    ~Neve1081FilterDual() override;

    /** Knob centre in the control's own coordinates, used while radius is above 0. */
    juce::Point<float> centreOverride;
    /** Outer radius r in pixels; 0 means 0.4·min(width, height) at the middle. */
    float radius = 0.0f;

    /** The knob centre. */
    juce::Point<float> centre() const;
    /** The outer radius r in pixels. */
    float outerRadius() const;
    /** The legend angle in degrees of high-pass position i ≥ 1: 200 + 35·(i − 1). */
    static float hpfLegendDeg (int i);
    /** The legend angle in degrees of low-pass position i: 180 for "OFF", else 15 + 28·(i − 1). */
    static float lpfLegendDeg (int i);
    /** The centre of high-pass legend i (i ≥ 1), at 1.36·r. */
    juce::Point<float> hpfLegendCentre (int i) const;
    /** The centre of low-pass legend i, at 1.36·r (i = 0 is the shared "OFF"). */
    juce::Point<float> lpfLegendCentre (int i) const;
    /** The high-pass position shown. */
    int getHpfIndex() const { return hpf.index(); }
    /** The low-pass position shown. */
    int getLpfIndex() const { return lpf.index(); }

    /** Shows the pointing hand over any legend. */
    void mouseMove (const juce::MouseEvent& e) override;
    /** A legend click selects it; otherwise the inner knob grabs the high-pass, the ring the low-pass. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Steps the grabbed filter once per 20 px of collected arc. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends the drag and its gesture. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** One complete gesture of one step: the high-pass over the inner knob, else the low-pass. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** The dot ring, the legends, the unit legends, the low-pass ring and the high-pass knob (kept as
        an image while nothing it shows changes). */
    void paint (juce::Graphics& g) override;

private:
    struct LegendHit
    {
        SteppedBinding* filter = nullptr;
        int index = -1;
    };
    LegendHit legendAt (juce::Point<float> p);
    bool onRing (juce::Point<float> p) const;
    void refresh();
    void paintFace (juce::Graphics& g) const;

    juce::StringArray hpfLabels;
    juce::StringArray lpfLabels;
    SteppedBinding hpf;
    SteppedBinding lpf;
    RotaryDrag drag;
    bool draggingLpf = false;
    FaceCache<std::tuple<juce::Point<float>, float, int, int>> face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Neve1081FilterDual)
};
