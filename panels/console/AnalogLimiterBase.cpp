/*
 * Gives limiter panels their common parts: creating and placing knobs, switches and buttons on
 * tree parameters, drawing a knurled knob and ringed scale marks, and polling two readings. The
 * controls made by pot and step have no bounds until put places them. The timer compares gain
 * reduction and level with the last accepted values and repaints only after a visible change. The
 * still picture goes through drawPlate into a cache, and each knurled knob keeps its own cached
 * body under a pointer drawn fresh.
 */
#include "panels/console/AnalogLimiterBase.h"

#include "panels/console/KnobBodyCache.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/RepaintOnToggle.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

#include <cmath>

namespace
{
constexpr int pollMs = 50;
// Smallest changes worth a repaint: the first in dB of gain reduction, the second in units of the
// level reading.
constexpr float grThresholdDb = 0.05f;
constexpr float levelThreshold = 0.002f;
constexpr float ringLabelAlpha = float (0xf2) / 255.0f;
} // namespace

// The tree and both atomics are held by reference and read from the timer, so they must outlive
// the panel. The opaque settings oblige the painter given to drawPlate to cover the whole bounds.
AnalogLimiterBase::AnalogLimiterBase (
    juce::AudioProcessorValueTreeState& tree, const std::atomic<float>& gr, const std::atomic<float>& lvl)
    : apvts (tree)
    , grDb (gr)
    , level (lvl)
{
    setOpaque (true);
    plate.opaque = true;
    startTimer (pollMs);
}

AnalogLimiterBase::~AnalogLimiterBase()
{
    stopTimer();
    // Attachments go before the controls, because an attachment deregisters from its button when
    // destroyed and needs it alive.
    attachments.clear();
    controls.clear();
}

void AnalogLimiterBase::timerCallback()
{
    auto g = grDb.load();
    auto l = level.load();
    // A NaN is replaced by the last good value. Otherwise a change in the other reading could
    // store it, and as comparisons with NaN are false, this reading would never trigger a repaint
    // again.
    if (std::isnan (g))
        g = lastGr;
    if (std::isnan (l))
        l = lastLevel;
    // Compared with the last accepted value, not the last poll, so slow drift still counts: two
    // steps of 0.03 dB add up to 0.06 and repaint.
    if (std::abs (g - lastGr) > grThresholdDb || std::abs (l - lastLevel) > levelThreshold)
    {
        lastGr = g;
        lastLevel = l;
        for (const auto& area : readingsArea())
            repaint (area);
    }
}

juce::RectangleList<int> AnalogLimiterBase::readingsArea() const
{
    return getLocalBounds();
}

// Gives the control a square of three radii around c, then passes the exact radius on to the types
// that draw a knob; other components receive only their bounds.
void AnalogLimiterBase::put (juce::Component& control, juce::Point<float> c, float r)
{
    const auto round = [] (float v) { return int (std::lround (v)); };
    control.setBounds (round (c.x - 1.5f * r), round (c.y - 1.5f * r), round (3.0f * r), round (3.0f * r));
    if (auto* pot = dynamic_cast<NevePot*> (&control))
        pot->radius = r;
    else if (auto* sw = dynamic_cast<NeveBlueSwitch*> (&control))
    {
        sw->radius = r;
        // The rounded box can miss the true centre. With c.x = 100.4 and r = 15 it starts at 78,
        // so the switch is told 22.4 instead of the box's middle, 22.5.
        sw->centreOverride = c - control.getPosition().toFloat();
    }
    // A new radius can leave the rounded bounds unchanged, and then setBounds alone would not
    // redraw the control.
    control.repaint();
}

void AnalogLimiterBase::drawKnurledKnob (
    juce::Graphics& g, juce::Point<float> c, float r, float angle, juce::Colour face, juce::Colour pointer)
{
    drawKnurledBody (g, c, r, face);
    drawKnurledPointer (g, c, r, angle, pointer);
}

// Takes no angle: nothing in the body turns, which is what allows KnurledFace to cache it.
void AnalogLimiterBase::drawKnurledBody (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour face)
{
    namespace s = n73::shape;
    n73::shadow (g, c, r);
    g.setGradientFill (
        s::linear (face.brighter (0.35f), s::at (c, r, -0.6f, -0.7f), face.darker (0.7f), s::at (c, r, 0.7f, 0.8f)));
    s::disc (g, c, r);
    n73::radialLines (g, c, 36, 0.86f * r, 0.99f * r, 0.04f * r, 0.25f, 0.5f);
    s::ellipse (g, c, { -0.55f * r, -0.8f * r }, r, 0.5f * r, s::white (0.18f));
}

void AnalogLimiterBase::drawKnurledPointer (
    juce::Graphics& g, juce::Point<float> c, float r, float angle, juce::Colour pointer)
{
    n73::shape::spoke (g, c, 0.2f * r, 0.95f * r, angle, 0.1f * r, pointer);
}

namespace
{
/** The knurled face, its still parts drawn once per size. */
struct KnurledFace
{
    juce::Colour face, pointer;
    // Copies of this functor share one cache through the pointer, while each newly built face gets
    // its own.
    std::shared_ptr<KnobBodyCache> body = std::make_shared<KnobBodyCache>();

    void operator() (juce::Graphics& g, juce::Point<float> c, float r, float angle) const
    {
        // The painter uses the centre and radius the cache hands it, not c and r, since the cache
        // may draw in coordinates of its own.
        body->draw (g, c, r,
            [this] (juce::Graphics& bg, juce::Point<float> bc, float br)
            { AnalogLimiterBase::drawKnurledBody (bg, bc, br, face); });
        AnalogLimiterBase::drawKnurledPointer (g, c, r, angle, pointer);
    }
};
} // namespace

NevePot& AnalogLimiterBase::pot (
    const juce::String& parameterId, float min, float max, juce::Colour face, juce::Colour pointer)
{
    auto& knob = own (std::make_unique<NevePot> (treeParam (apvts, parameterId), min, max, face));
    knob.face = KnurledFace { face, pointer };
    addAndMakeVisible (knob);
    return knob;
}

NeveBlueSwitch& AnalogLimiterBase::step (const juce::String& parameterId, juce::StringArray labels,
    std::vector<float> angles, juce::Colour face, juce::Colour pointer)
{
    auto& sw = own (std::make_unique<NeveBlueSwitch> (treeParam (apvts, parameterId), std::move (labels), face));
    sw.scaledLegends = true;
    sw.anglesDeg = std::move (angles);
    sw.legendRadius = 0.0f;
    // The reference to sw is held by a function stored in sw itself, so it does not outlive the
    // switch. The angle comes from the switch, which keeps the pointer in line with anglesDeg.
    sw.face = [&sw, knurled = KnurledFace { face, pointer }] (
                  juce::Graphics& g, juce::Point<float> c, float r, const juce::StringArray&, int selected, int)
    { knurled (g, c, r, sw.angleDegFor (selected) * n73::radPerDeg); };
    addAndMakeVisible (sw);
    return sw;
}

void AnalogLimiterBase::attach (const juce::String& parameterId, juce::Button& button)
{
    // Only a button owned here: its attachment is then sure to go before it.
    jassert (controls.contains (&button));
    auto& p = treeParam (apvts, parameterId);
    // The assertion works in debug builds only. In a release build this check leaves a foreign
    // button without an attachment.
    if (controls.contains (&button))
        attachments.add (new juce::ButtonParameterAttachment (p, button, nullptr));
}

void AnalogLimiterBase::repaintWhenToggled (juce::Button& button, std::function<juce::RectangleList<int>()> area)
{
    repaintOnToggle (button, *this, std::move (area));
}

// The dot lies at 0.86 radii and the label just outside at 1.02. labelAlpha fades the text alone,
// and an empty label leaves a bare dot.
void AnalogLimiterBase::markAt (juce::Graphics& g, juce::Point<float> c, float radius, float angleDeg,
    const juce::String& label, float textSize, juce::Colour colour, float labelAlpha)
{
    const auto a = angleDeg * n73::radPerDeg;
    n73::shape::disc (g, apiPointOnCircle (c, a, 0.86f * radius), 0.12f * textSize, colour);
    if (label.isNotEmpty())
        n73::text (g, label, apiPointOnCircle (c, a, 1.02f * radius), textSize, labelAlpha,
            juce::Justification::centred, colour);
}

void AnalogLimiterBase::ringT (juce::Graphics& g, juce::Point<float> c, float radius, limui::Marks marks,
    float textSize, juce::Colour colour) const
{
    // Maps 0 … 1 to a 270° sweep: 0 gives 225°, 0.5 gives 360° (straight up) and 1 gives 495°, the
    // same direction as 135°.
    for (const auto& [fraction, label] : marks)
        markAt (g, c, radius, 225.0f + 270.0f * fraction, label, textSize, colour, ringLabelAlpha);
}

// What painter draws is kept between paints, so readings and other moving parts have to be drawn
// after this call.
void AnalogLimiterBase::drawPlate (juce::Graphics& g, const std::function<void (juce::Graphics&)>& painter)
{
    plate.draw (
        g, getLocalBounds().toFloat(), [&painter] (juce::Graphics& pg, juce::Rectangle<float>) { painter (pg); });
}
