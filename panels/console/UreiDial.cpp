/*
 * Moves a stepped dial through a list of labelled positions and keeps it in step with one or two
 * host parameters. Mouse input goes through select, which changes the index, has apply write the
 * parameters and repaints. In the other direction the timer calls synchronise, which adopts the
 * position found by entryForParameters and writes nothing back, so a host change causes no echo.
 * Both paths meet in index, from which paint takes the turn of the scale.
 */
#include "panels/console/UreiDial.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

#include <cmath>

namespace
{
constexpr float pressFactor = 1.3f;
constexpr float scaleFactor = 1.62f;
constexpr float knobFactor = 0.62f;

/** The angle between neighbouring entries of n in degrees. */
float stepDegOf (int n)
{
    // The floor of 1 keeps a single entry from dividing by zero. With 25 entries the step is 270 /
    // 24 = 11.25°, and the first and last entries lie 270° apart.
    return 270.0f / float (std::max (n - 1, 1));
}
} // namespace

UreiDial::Poll::Poll (UreiDial& dial)
    : owner (dial)
{
}

void UreiDial::Poll::timerCallback()
{
    owner.synchronise();
}

UreiDial::UreiDial (juce::AudioProcessorValueTreeState& apvts, const juce::String& valueId, const juce::String& onId,
    std::vector<Entry> dialEntries)
    : entries (std::move (dialEntries))
    , valueParam (&treeParam (apvts, valueId))
    , onParam (onId.isEmpty() ? nullptr : apvts.getParameter (onId))
{
    jassert (!entries.empty());
    // Runs before the timer exists, so the dial shows the stored position at once instead of entry
    // 0 until the first tick.
    synchronise();
    poll = std::make_unique<Poll> (*this);
    poll->startTimer (pollMs);
}

UreiDial::~UreiDial() = default;

float UreiDial::knobRadius() const
{
    return radius > 0.0f ? radius : 0.3f * float (std::min (getWidth(), getHeight()));
}

float UreiDial::stepAngle() const
{
    return stepDegOf (int (entries.size())) * n73::radPerDeg;
}

float UreiDial::entryDeg (int j) const
{
    return float (j - index) * stepDegOf (int (entries.size())) - 90.0f;
}

int UreiDial::entryForParameters() const
{
    if (onParam != nullptr && onParam->getValue() < 0.5f)
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].isOff)
                return int (i);

    const auto v = valueParam->convertFrom0to1 (valueParam->getValue());
    if (!isShowableValue (v))
        return index; // a host value that is not a number: keep what is shown
    int best = 0;
    auto bestDistance = 1.0e9f;
    // Off entries are skipped because their value means nothing. The strict comparison keeps the
    // earlier of two equally near entries: between 20 and 25, a value of 22.5 gives 20.
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].isOff && std::abs (entries[i].value - v) < bestDistance)
        {
            best = int (i);
            bestDistance = std::abs (entries[i].value - v);
        }
    return best;
}

void UreiDial::synchronise()
{
    if (const auto candidate = entryForParameters(); candidate != index)
    {
        index = candidate;
        repaint();
    }
}

void UreiDial::apply (const Entry& entry)
{
    if (entry.isOff)
    {
        if (onParam != nullptr)
            onParam->setValueNotifyingHost (0.0f);
        return;
    }
    // The value goes first, so the new frequency is in place before the on/off parameter rises.
    // The off branch above leaves the value parameter alone, which keeps the last frequency
    // stored.
    valueParam->setValueNotifyingHost (valueParam->convertTo0to1 (entry.value));
    if (onParam != nullptr)
        onParam->setValueNotifyingHost (1.0f);
}

void UreiDial::select (int next)
{
    if (next == index)
        return;
    index = next;
    apply (entries[size_t (index)]);
    repaint();
}

void UreiDial::mouseDown (const juce::MouseEvent& e)
{
    if (drag.press (e.position, getLocalBounds().toFloat().getCentre(), pressFactor * knobRadius()))
        angleAccum = 0.0f;
}

void UreiDial::mouseDrag (const juce::MouseEvent& e)
{
    if (!drag.isDragging())
        return;
    angleAccum += drag.turn (e.position, getLocalBounds().toFloat().getCentre());
    const auto s = stepAngle();
    const auto last = int (entries.size()) - 1;
    // One event can pass several steps: at 11.25° per step, 25° accumulated moves two entries and
    // leaves 2.5° for later. The step is subtracted even when the index is held at an end, so
    // turning back responds after one step without first unwinding the excess.
    while (angleAccum >= s)
    {
        angleAccum -= s;
        select (std::min (index + 1, last));
    }
    while (angleAccum <= -s)
    {
        angleAccum += s;
        select (std::max (index - 1, 0));
    }
}

void UreiDial::mouseUp (const juce::MouseEvent&)
{
    drag.end();
}

void UreiDial::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    select (juce::jlimit (0, int (entries.size()) - 1, index + (isWheelUp (wheel) ? 1 : -1)));
}

void UreiDial::paint (juce::Graphics& g)
{
    const auto c = getLocalBounds().toFloat().getCentre();
    const auto r = knobRadius();
    // Radius and index are the key of the kept picture. The entries are read too but stay out of
    // the key, since they do not change after construction.
    face.draw (g, getLocalBounds().toFloat(), { r, index },
        [&] (juce::Graphics& fg, juce::Rectangle<float>) { drawFace (fg, c, r, entries, index); });
}

void UreiDial::drawFace (
    juce::Graphics& g, juce::Point<float> c, float r, const std::vector<Entry>& entries, int selected)
{
    using namespace n73::shape;
    const auto R = scaleFactor * r;
    disc (g, c, R, white (0.07f));
    ring (g, c, R, 0.03f * r, white (0.35f));
    ring (g, c, 0.99f * R, 0.02f * r, black (0.35f));

    const auto n = int (entries.size());
    const auto stepDeg = stepDegOf (n);
    const auto size = 0.27f * r;
    for (int j = 0; j < n; ++j)
    {
        const auto a = (float (j - selected) * stepDeg - 90.0f) * n73::radPerDeg;
        spoke (g, c, 0.93f * R, 0.99f * R, a, 0.025f * r, n73::argb (0xe6060606));
        const auto p = apiPointOnCircle (c, a, 0.8f * R);
        juce::Graphics::ScopedSaveState state (g);
        // The selected entry has a = −90°, so adding 90° leaves its label upright while the others
        // tilt by their distance from it. The saved state undoes the rotation before the next
        // label; without it the turns would add up.
        g.addTransform (juce::AffineTransform::rotation (a + juce::MathConstants<float>::halfPi, p.x, p.y));
        n73::text (g, entries[size_t (j)].label, p, size, float (0xf2) / 255.0f, juce::Justification::centred,
            n73::argb (0xff060606));
    }

    const auto k = knobFactor * r;
    n73::shadow (g, c, k);
    g.setGradientFill (
        linear (n73::argb (0xff46464a), at (c, k, -0.6f, -0.7f), n73::argb (0xff040405), at (c, k, 0.7f, 0.8f)));
    disc (g, c, k);
    n73::radialLines (g, c, 48, 0.84f * k, 0.99f * k, 0.03f * k, 0.22f, 0.5f);
    g.setGradientFill (
        linear (n73::argb (0xfff4f6f8), at (c, k, -0.5f, -0.6f), n73::argb (0xff6e7276), at (c, k, 0.6f, 0.7f)));
    disc (g, c, 0.6f * k);
    disc (g, c, 0.42f * k, n73::argb (0xff0e0e10));
    ring (g, c, 0.42f * k, 0.03f * k, white (0.2f));
}
