/*
 * Operates two stepped parameters from one concentric knob. freqIndex and gainIndex hold what is
 * shown; they change through the attachments' callbacks, or directly in stepRing() for drags and
 * the wheel. The hover, press and wheel handlers ask legendAt() first, so a legend wins over the
 * knob beneath it. A drag opens its gesture in mouseDown() and closes it in mouseUp(), with
 * dragOnFreq naming the ring in between. The face is painted from a cache, so a new index or hover
 * has to end in faceChanged().
 */
#include "panels/kit/ApiDualSwitch.h"

#include "core/ChoiceLists.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"

#include <cmath>

namespace
{
constexpr int freqSteps = 7;
constexpr int gainSteps = 11;
// gainLegend() reads the shared list with the ring's index, so a list of another length has to
// stop the build.
static_assert (kol::apiGainSteps.count == gainSteps, "the gain ring has one legend per gain step");

constexpr float freqPxPerStep = 24.0f;
constexpr float gainPxPerStep = 19.0f;
constexpr float minLever = 12.0f;
constexpr float pressFactor = 1.35f;
constexpr float freqZoneFactor = 0.775f; // the inner knob: 0.62 of the wing's 1.25 radii

const juce::Colour legendColour = n73::argb (0xe8e8e2u);
const juce::Colour freqColour { 0xff28b0eeu };
const juce::Colour nameColour { 0xffe8e8e2u };

int lastFreq()
{
    return freqSteps - 1;
}

int lastGain()
{
    return gainSteps - 1;
}

juce::Rectangle<float> boxAround (juce::Point<float> p, float w, float h)
{
    return { p.x - w / 2.0f, p.y - h / 2.0f, w, h };
}
} // namespace

ApiDualSwitch::ApiDualSwitch (juce::RangedAudioParameter& freq, juce::RangedAudioParameter& gain, juce::String name,
    juce::String unitName, juce::StringArray labels)
    : bandName (std::move (name))
    , unitText (std::move (unitName))
    , freqLabels (std::move (labels))
    , freqAttachment (
          freq, [this] (float v) { showFreq (v); }, nullptr)
    , gainAttachment (
          gain, [this] (float v) { showGain (v); }, nullptr)
    , freqParam (&freq)
    , gainParam (&gain)
{
    // Sent from the body, once all members are initialised: the callbacks use the parameter
    // pointers, the tooltip and the cached face.
    freqAttachment.sendInitialUpdate();
    gainAttachment.sendInitialUpdate();
}

ApiDualSwitch::~ApiDualSwitch() = default;

// The angles rise clockwise through 12 o'clock, which is step 5, and leave the gap between 160 and
// 200 degrees at the bottom.
float ApiDualSwitch::gainAngle (int i)
{
    static constexpr float table[gainSteps] = { 200, 233, 263, 297, 333, 0, 27, 63, 97, 127, 160 };
    return table[juce::jlimit (0, lastGain(), i)];
}

// The angles fall as the step rises, so a clockwise turn means a lower step; mouseDrag() flips its
// sign for this reason.
float ApiDualSwitch::freqAngle (int k)
{
    static constexpr float table[freqSteps] = { 305, 280, 250, 215, 180, 145, 100 };
    return table[juce::jlimit (0, lastFreq(), k)];
}

// freqLegendCentre() scales these by unit(): at a radius of 52 one unit is 10 px, and legend 0
// stands 115 px left of the centre and 56 px above it.
juce::Point<float> ApiDualSwitch::freqLabelPos (int k)
{
    static constexpr float table[freqSteps][2] = {
        { -11.5f, -5.6f },
        { -11.5f, 0.6f },
        { -11.5f, 6.6f },
        { -5.6f, 11.2f },
        { 0.3f, 11.2f },
        { 6.2f, 11.2f },
        { 11.0f, 6.8f },
    };
    const auto& p = table[juce::jlimit (0, lastFreq(), k)];
    return { p[0], p[1] };
}

// The sign is dropped because paintFace() prints one "-" and one "+" beside the ring for all
// legends.
juce::String ApiDualSwitch::gainLegend (int i)
{
    return juce::String (std::lround (std::abs (kol::apiGainSteps.values[juce::jlimit (0, lastGain(), i)])));
}

// Tests the radius just as knobRadius() does, so the owner's centre and radius apply together or
// not at all. Unset, a 100 by 100 control has its knob at (50, 44) with radius 20.
juce::Point<float> ApiDualSwitch::knobCentre() const
{
    if (radius > 0.0f)
        return centre;
    return { 0.5f * float (getWidth()), 0.44f * float (getHeight()) };
}

float ApiDualSwitch::knobRadius() const
{
    return radius > 0.0f ? radius : 0.2f * float (std::min (getWidth(), getHeight()));
}

juce::Point<float> ApiDualSwitch::gainLegendCentre (int i) const
{
    return apiPointOnCircle (knobCentre(), gainAngle (i) * n73::radPerDeg, 1.4f * knobRadius());
}

juce::Point<float> ApiDualSwitch::freqLegendCentre (int k) const
{
    return knobCentre() + freqLabelPos (k) * unit();
}

// Measures each legend with a distance that is 0 at its centre and 1 on the edge of a diamond, and
// keeps the smallest below 1. With a unit of 10 px a gain diamond reaches 32 px sideways and 22 px
// up or down, so a point 16 px right and 11 px below scores exactly 1 and misses. At radius 0 the
// quotients are infinite or NaN and no legend is found.
ApiDualSwitch::Legend ApiDualSwitch::legendAt (juce::Point<float> p) const
{
    const auto u = unit();
    Legend best;
    float bestDistance = 1.0f;
    const auto consider = [&] (juce::Point<float> l, float halfWidth, int index, bool onFreq)
    {
        const auto m = std::abs (p.x - l.x) / (halfWidth * u) + std::abs (p.y - l.y) / (2.2f * u);
        // Strictly less, so the legend tested first keeps a tie.
        if (m < bestDistance)
        {
            bestDistance = m;
            best = { index, onFreq };
        }
    };
    for (int i = 0; i < gainSteps; ++i)
        consider (gainLegendCentre (i), 3.2f, i, false);
    for (int k = 0; k < freqLabels.size(); ++k)
        consider (freqLegendCentre (k), 4.2f, k, true);
    return best;
}

void ApiDualSwitch::showFreq (float v)
{
    if (!isShowableValue (v))
        return;
    // The plain value is the step number itself; it is rounded and then clamped, because the index
    // goes on to the tables and labels.
    freqIndex = juce::jlimit (0, lastFreq(), int (std::lroundf (v)));
    updateTip();
    faceChanged();
}

void ApiDualSwitch::showGain (float v)
{
    if (!isShowableValue (v))
        return;
    gainIndex = juce::jlimit (0, lastGain(), int (std::lroundf (v)));
    updateTip();
    faceChanged();
}

void ApiDualSwitch::updateTip()
{
    if (freqParam == nullptr || gainParam == nullptr)
        return;
    // juce::StringArray returns an empty string past its end, so a missing frequency label only
    // leaves a blank in the text.
    setTooltip (bandName + ": " + freqLabels[freqIndex] + " / " + gainParam->getCurrentValueAsText());
}

void ApiDualSwitch::stepRing (bool onFreq, int delta)
{
    auto& index = onFreq ? freqIndex : gainIndex;
    // Counts from the step shown and stops at the ends: gain step 9 with a delta of 3 ends at 10.
    index = juce::jlimit (0, onFreq ? lastFreq() : lastGain(), index + delta);
    (onFreq ? freqAttachment : gainAttachment).setValueAsPartOfGesture (float (index));
    // Comes after the value is sent, because the tooltip takes the gain text from the parameter.
    updateTip();
    faceChanged();
}

void ApiDualSwitch::mouseMove (const juce::MouseEvent& e)
{
    const auto legend = legendAt (e.position);
    if (legend.index >= 0)
    {
        // Most moves stay on the same legend; without this test each of them would discard the
        // cached face.
        if (legend.index != hoverIndex || legend.onFreq != hoverOnFreq)
        {
            hoverIndex = legend.index;
            hoverOnFreq = legend.onFreq;
            faceChanged();
        }
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
        return;
    }
    if (hoverIndex != -1)
    {
        hoverIndex = -1;
        hoverOnFreq = false;
        faceChanged();
    }
    else if (hoverOnFreq)
    {
        // mouseExit() resets only the index, so the flag can still be set when the mouse returns.
        hoverOnFreq = false;
        faceChanged();
    }
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void ApiDualSwitch::mouseExit (const juce::MouseEvent&)
{
    hoverIndex = -1;
    faceChanged();
}

void ApiDualSwitch::faceChanged()
{
    face.invalidate();
    repaint();
}

void ApiDualSwitch::mouseDown (const juce::MouseEvent& e)
{
    const auto legend = legendAt (e.position);
    // Legends come before the knob because their zones overlap: near 3 o'clock a gain diamond
    // reaches in to about 0.8 radii, well inside the press zone. No index is set here; the
    // attachment's callback brings the new step back through showFreq() or showGain().
    if (legend.index >= 0)
    {
        (legend.onFreq ? freqAttachment : gainAttachment).setValueAsCompleteGesture (float (legend.index));
        return;
    }
    const auto c = knobCentre();
    const auto r = knobRadius();
    if (!drag.press (e.position, c, pressFactor * r))
        return;
    // Chosen once per press, so the drag stays on its ring wherever the mouse goes. At a radius of
    // 40 the frequency zone ends at 31 px and the gain band at 54 px.
    dragOnFreq = e.position.getDistanceFrom (c) <= freqZoneFactor * r;
    (dragOnFreq ? freqAttachment : gainAttachment).beginGesture();
}

void ApiDualSwitch::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    drag.follow (e.position, knobCentre(), minLever);
    // Whole steps only: 48 px of clockwise arc on the inner knob take frequency step 3 to 1, and
    // 38 px on the wing take gain step 5 to 7.
    const auto steps = drag.takeSteps (dragOnFreq ? freqPxPerStep : gainPxPerStep);
    if (steps != 0)
        stepRing (dragOnFreq, dragOnFreq ? -steps : steps); // clockwise lowers the frequency, raises the gain
}

void ApiDualSwitch::mouseUp (const juce::MouseEvent&)
{
    // Asked before the drag is ended below, as the gesture is closed only if mouseDown() opened
    // one.
    if (drag.isDragging())
        (dragOnFreq ? freqAttachment : gainAttachment).endGesture();
    drag.end();
}

void ApiDualSwitch::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto legend = legendAt (e.position);
    // Off the legends, everything outside the inner disc steps the gain, the control's corners
    // included.
    const auto onFreq = legend.index >= 0 ? legend.onFreq
                                          : e.position.getDistanceFrom (knobCentre()) <= freqZoneFactor * knobRadius();
    auto& attachment = onFreq ? freqAttachment : gainAttachment;
    attachment.beginGesture();
    stepRing (onFreq, isWheelUp (wheel) ? 1 : -1);
    attachment.endGesture();
}

void ApiDualSwitch::paint (juce::Graphics& g)
{
    // Legends and knob change only with the selection and the hover: drawn once per size, knob
    // geometry and state, and blitted after that.
    if (knobCentre() != faceCentre || knobRadius() != faceRadius)
    {
        // The owner can change centre and radius as plain fields without any call into this class,
        // so the change is noticed here.
        face.invalidate();
        faceCentre = knobCentre();
        faceRadius = knobRadius();
    }
    face.draw (g, getLocalBounds().toFloat(), [this] (juce::Graphics& fg, juce::Rectangle<float>) { paintFace (fg); });
}

void ApiDualSwitch::paintFace (juce::Graphics& g) const
{
    const auto c = knobCentre();
    const auto u = unit();
    g.setFont (n73::font (2.55f * u));
    for (int i = 0; i < gainSteps; ++i)
    {
        // Both rings share hoverIndex, so the flag has to tell which one is meant; otherwise
        // hovering frequency 2 would also light gain 2.
        const bool bright = i == gainIndex || (i == hoverIndex && !hoverOnFreq);
        g.setColour (legendColour.withAlpha (bright ? 1.0f : 0.88f));
        g.drawText (
            gainLegend (i), boxAround (gainLegendCentre (i), 5.2f * u, 3.0f * u), juce::Justification::centred, false);
    }
    g.drawText ("-", juce::Rectangle<float> (c.x - 9.9f * u, c.y - 9.4f * u, 3.0f * u, 3.0f * u),
        juce::Justification::centred, false);
    g.drawText ("+", juce::Rectangle<float> (c.x + 8.1f * u, c.y - 9.4f * u, 3.0f * u, 3.0f * u),
        juce::Justification::centred, false);

    for (int k = 0; k < freqLabels.size(); ++k)
    {
        auto colour = freqColour;
        // Selection is tested first, so a selected legend keeps its colour under the mouse.
        if (k == freqIndex)
            colour = freqColour.brighter (0.35f);
        else if (k == hoverIndex && hoverOnFreq)
            colour = freqColour.brighter (0.5f);
        g.setColour (colour);
        g.drawText (
            freqLabels[k], boxAround (freqLegendCentre (k), 6.8f * u, 3.0f * u), juce::Justification::centred, false);
    }

    g.setColour (nameColour);
    g.drawText (bandName, juce::Rectangle<float> (c.x - 12.3f * u, c.y + 9.8f * u, 6.0f * u, 3.0f * u),
        juce::Justification::centredLeft, false);
    g.setColour (freqColour);
    g.setFont (n73::font (2.2f * u));
    g.drawText (unitText, juce::Rectangle<float> (c.x + 8.0f * u, c.y + 10.0f * u, 5.4f * u, 2.6f * u),
        juce::Justification::centredRight, false);

    // Drawn last, over the legends: the wing shows the gain step, the inner pointer the frequency
    // step.
    n73::wingKnob (
        g, c, knobRadius(), gainAngle (gainIndex) * n73::radPerDeg, 1, freqAngle (freqIndex) * n73::radPerDeg);
}
