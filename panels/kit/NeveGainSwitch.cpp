/*
 * Lets a five-position switch drive a continuous parameter, by mapping positions to fixed values
 * and any incoming value back to a position. A press is first tried as a click on a legend and
 * only then as the start of a drag, whose gesture lasts until release. The stepped binding holds
 * the position, and its callback rebuilds the tooltip and repaints. Hit testing and painting share
 * the same angles and distance, so clicks land on the legends as drawn.
 */
#include "panels/kit/NeveGainSwitch.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/Text.h"

#include <cmath>

namespace
{
constexpr float pressFactor = 1.5f;
constexpr float legendDistance = 1.97f;
const juce::Colour knobRed { 0xff9e1c16u };

struct MicLegend
{
    const char* label;
    float angleDeg;
};

/** The decorative MIC gain legends of the switch face (not clickable). */
constexpr MicLegend micLegends[] = {
    { "-20", 165.0f },
    { "30", 195.0f },
    { "40", 225.0f },
    { "50", 250.0f },
    { "OFF", 275.0f },
    { "60", 300.0f },
    { "70", 325.0f },
    { "-80", 355.0f },
};
} // namespace

NeveGainSwitch::NeveGainSwitch (juce::RangedAudioParameter& driveParam)
    : drive (
        driveParam, positions, [this] { refresh(); }, [] (int i) { return driveFor (i); },
        [] (float v) { return indexForDrive (v); })
{
    drive.sendInitialUpdate();
}

NeveGainSwitch::~NeveGainSwitch() = default;

juce::String NeveGainSwitch::labelFor (int i)
{
    // StringArray returns an empty string for an index outside the list, so a bad position gives
    // no text, whereas driveFor clamps its index.
    static const juce::StringArray labels { "-20", "-10", "0", "+10", "OFF" };
    return labels[i];
}

float NeveGainSwitch::driveFor (int i)
{
    // Ordered by position, not by value: the zero comes last because "OFF" sits at the clockwise
    // end.
    constexpr float drives[positions] = { 25.0f, 50.0f, 75.0f, 100.0f, 0.0f };
    return drives[juce::jlimit (0, positions - 1, i)];
}

int NeveGainSwitch::indexForDrive (float v)
{
    // Held to a span that rounds to the same positions, so that no host value overflows the rounding.
    const auto k = std::lround (juce::jlimit (-25.0f, 150.0f, v) / 25.0f);
    // k counts steps of 25, and position 0 stands for k = 1. A value of 60 gives k = 2 and
    // position 1, the one for 50; 10 gives k = 0 and so "OFF". At 112.5 the tie rounds up to k =
    // 5, which also lands on "OFF", and the cap keeps the largest k, 6, there too.
    return k < 1 ? offIndex : int (std::min (k - 1, long (offIndex)));
}

float NeveGainSwitch::legendDeg (int i)
{
    // The five angles run from 40° to 140°, clear of the MIC legends, which start at 165°.
    return 40.0f + 25.0f * float (i);
}

juce::Point<float> NeveGainSwitch::centre() const
{
    return radius > 0.0f ? centreOverride : juce::Point<float> (float (getWidth()) / 2.0f, float (getHeight()) / 2.0f);
}

float NeveGainSwitch::knobRadius() const
{
    return radius > 0.0f ? radius : 0.2f * float (std::min (getWidth(), getHeight()));
}

juce::Point<float> NeveGainSwitch::legendCentre (int i) const
{
    // Must stay the same formula drawFace uses for the line legends, or the clickable spots drift
    // away from the text.
    return apiPointOnCircle (centre(), legendDeg (i) * n73::radPerDeg, legendDistance * knobRadius());
}

int NeveGainSwitch::legendAt (juce::Point<float> p) const
{
    const auto r = knobRadius();
    return firstLegendAt (p, positions, 0.5f * r, 0.32f * r, [this] (int i) { return legendCentre (i); });
}

void NeveGainSwitch::refresh()
{
    const auto index = drive.index();
    const auto legend = index == offIndex ? labelFor (index) : labelFor (index) + " dB";
    // The large length limit keeps the parameter name from being shortened in practice.
    setTooltip (drive.parameter().getName (1024) + "  -  " + legend);
    repaint();
}

void NeveGainSwitch::mouseMove (const juce::MouseEvent& e)
{
    hover.follow (*this, legendAt (e.position));
}

void NeveGainSwitch::mouseExit (const juce::MouseEvent&)
{
    hover.clear (*this);
}

void NeveGainSwitch::mouseDown (const juce::MouseEvent& e)
{
    // Legends take precedence over the knob. Returning here keeps the drag from starting, so the
    // later mouseDrag and mouseUp of this click do nothing to the drive.
    if (const auto hit = legendAt (e.position); hit >= 0)
    {
        drive.select (hit);
        return;
    }
    if (drag.press (e.position, centre(), pressFactor * knobRadius()))
        drive.beginGesture();
}

void NeveGainSwitch::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    drag.follow (e.position, centre());
    drive.takeDragSteps (drag);
}

void NeveGainSwitch::mouseUp (const juce::MouseEvent&)
{
    // Only a press that started a drag opened a gesture, and the flag is lost once drag.end() has
    // run.
    if (drag.isDragging())
        drive.endGesture();
    drag.end();
}

void NeveGainSwitch::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Negated because positions count clockwise toward "OFF": wheel up from "0" goes back to
    // "-10".
    drive.wheel (!isWheelUp (wheel));
}

void NeveGainSwitch::paint (juce::Graphics& g)
{
    const auto c = centre();
    const auto r = knobRadius();
    const auto index = drive.index();
    // The painter captures copies of the very values in the key, so the stored image matches the
    // key it is filed under.
    face.draw (g, getLocalBounds().toFloat(), { c, r, index, hover.index() },
        [c, r, index, hovered = hover.index()] (juce::Graphics& fg, juce::Rectangle<float>)
        { drawFace (fg, c, r, index, hovered); });
}

void NeveGainSwitch::drawFace (juce::Graphics& g, juce::Point<float> c, float radius, int selected, int hover)
{
    const auto l = radius / 3.3f;
    const auto hf = 1.75f * l;
    n73::text (g, "dB", { c.x, c.y - 9.3f * l }, hf, 0.92f, juce::Justification::centred, n73::ink);
    n73::text (g, "LINE", { c.x + 6.9f * l, c.y - 7.1f * l }, hf, 0.92f, juce::Justification::centred, n73::ink);
    n73::text (g, "MIC.", { c.x - 7.6f * l, c.y + 6.3f * l }, hf, 0.92f, juce::Justification::left, n73::ink);

    // These legends ignore selection and hover; their alpha of 0.8 equals that of an idle line
    // legend.
    for (const auto& mic : micLegends)
        n73::text (g, mic.label, apiPointOnCircle (c, mic.angleDeg * n73::radPerDeg, legendDistance * radius), hf,
            float (0xcc) / 255.0f, juce::Justification::centred, n73::ink);
    for (int i = 0; i < positions; ++i)
    {
        // Selection is tested first, so hovering over the selected legend does not dim it to 0.95.
        const auto alpha = i == selected ? 1.0f : i == hover ? 0.95f : 0.8f;
        n73::text (g, labelFor (i), apiPointOnCircle (c, legendDeg (i) * n73::radPerDeg, legendDistance * radius), hf,
            alpha, juce::Justification::centred, n73::ink);
    }

    // Drawn before the knob, which covers its middle. At 1.36 radii it ends inside the legend ring
    // at 1.97.
    n73::collar (g, c, 1.36f * radius);
    n73::flutedKnob (g, c, radius, knobRed, legendDeg (selected) * n73::radPerDeg);
}
