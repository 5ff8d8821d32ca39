/*
 * Lets the user choose a position by clicking its legend, turning the knob or using the wheel.
 * Each route goes through the binding, whose callback runs refresh() to renew the tooltip and
 * picture. Legends, hit boxes and pointer all derive from deg() and the knob's centre and radius,
 * so what is drawn matches what can be clicked.
 */
#include "panels/console/TridentKnob.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/Text.h"

namespace
{
constexpr float pressFactor = 1.4f;
constexpr float dotFactor = 1.28f;
constexpr float legendFactor = 1.62f;
} // namespace

// labels is declared before binding and is therefore filled first. The count has to come from
// labels because legends has been moved from by then.
TridentKnob::TridentKnob (juce::RangedAudioParameter& param, juce::StringArray legends)
    : labels (std::move (legends))
    , binding (param, labels.size(), [this] { refresh(); })
{
    binding.sendInitialUpdate();
}

TridentKnob::~TridentKnob() = default;

float TridentKnob::deg (int i)
{
    constexpr float angles[] = { -44.0f, -13.0f, 18.0f, 48.0f };
    return angles[juce::jlimit (0, 3, i)];
}

juce::Point<float> TridentKnob::knobCentre() const
{
    return radius > 0.0f ? centre : juce::Point<float> (float (getWidth()) / 2.0f, float (getHeight()) / 2.0f);
}

float TridentKnob::knobRadius() const
{
    return radius > 0.0f ? radius : 0.3f * float (std::min (getWidth(), getHeight()));
}

juce::Point<float> TridentKnob::legendCentre (int i) const
{
    return apiPointOnCircle (knobCentre(), deg (i) * n73::radPerDeg, legendFactor * knobRadius());
}

int TridentKnob::legendAt (juce::Point<float> p) const
{
    const auto r = knobRadius();
    return firstLegendAt (p, labels.size(), 0.62f * r, 0.4f * r, [this] (int i) { return legendCentre (i); });
}

void TridentKnob::refresh()
{
    setTooltip (binding.parameter().getName (1024) + "  -  " + labels[binding.index()]);
    repaint();
}

void TridentKnob::mouseMove (const juce::MouseEvent& e)
{
    hover.follow (*this, legendAt (e.position));
}

void TridentKnob::mouseExit (const juce::MouseEvent&)
{
    hover.clear (*this);
}

void TridentKnob::mouseDown (const juce::MouseEvent& e)
{
    // Legends are tested first because their boxes overlap the drag area: they sit 1.62 radii out
    // and reach in to 1.22 or less, while presses up to 1.4 start a drag. Selecting returns
    // without starting one, so mouseUp() has no gesture to close.
    if (const auto hit = legendAt (e.position); hit >= 0)
    {
        binding.select (hit);
        return;
    }
    if (drag.press (e.position, knobCentre(), pressFactor * knobRadius()))
        binding.beginGesture();
}

void TridentKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    drag.follow (e.position, knobCentre());
    binding.takeDragSteps (drag);
}

void TridentKnob::mouseUp (const juce::MouseEvent&)
{
    // The test has to come before drag.end(), which ends the state it reads; otherwise the gesture
    // opened in mouseDown() would stay open.
    if (drag.isDragging())
        binding.endGesture();
    drag.end();
}

void TridentKnob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    binding.wheel (isWheelUp (wheel));
}

void TridentKnob::paint (juce::Graphics& g)
{
    const auto c = knobCentre();
    const auto r = knobRadius();
    const auto selected = binding.index(), hovered = hover.index();
    // The key holds the values that can alter the picture. The labels are left out because they
    // stay fixed after construction.
    face.draw (g, getLocalBounds().toFloat(), { c, r, selected, hovered },
        [&] (juce::Graphics& fg, juce::Rectangle<float>) { drawFace (fg, c, r, labels, selected, hovered); });
}

void TridentKnob::drawFace (
    juce::Graphics& g, juce::Point<float> c, float r, const juce::StringArray& labels, int selected, int hover)
{
    using namespace n73::shape;
    // On the faceplate r is 4.5 u, so unit equals the panel's u and the sizes below match its
    // printing.
    const auto unit = r / 4.5f;
    for (int j = 0; j < labels.size(); ++j)
    {
        const auto a = deg (j) * n73::radPerDeg;
        disc (g, apiPointOnCircle (c, a, dotFactor * r), 0.3f * unit, n73::ink.withAlpha (0.95f));
        n73::text (g, labels[j], apiPointOnCircle (c, a, legendFactor * r), 2.3f * unit,
            j == selected || j == hover ? 1.0f : 0.9f, juce::Justification::centred, n73::ink);
    }

    n73::shadow (g, c, 1.05f * r);
    g.setGradientFill (
        linear (n73::argb (0xff56565a), at (c, r, -0.7f, -0.7f), n73::argb (0xff060608), at (c, r, 0.8f, 0.9f)));
    disc (g, c, r);
    n73::radialLines (g, c, 90, 0.84f * r, 0.995f * r, 0.02f * r, 0.32f, 0.6f);
    const auto rc = 0.84f * r;
    g.setGradientFill (
        radial (n73::argb (0xff38383c), at (c, rc, -0.6f, -0.7f), n73::argb (0xff0a0a0c), at (c, rc, 0.8f, 0.9f)));
    disc (g, c, rc);
    arc (g, c, 0.97f * rc, 250.0f, 380.0f, 0.03f * r, white (0.2f));

    const auto pointer = deg (selected) * n73::radPerDeg;
    // The dark spoke goes first, slightly offset, as a shadow for the white one. Both end at 0.8
    // r, inside the cap's 0.84 r.
    spoke (g, c, 0.1f * r, 0.8f * r, pointer, 0.1f * r, black (0.5f), { 0.03f * r, 0.05f * r });
    spoke (g, c, 0.1f * r, 0.8f * r, pointer, 0.08f * r, n73::argb (0xfffcfcfa));
}
