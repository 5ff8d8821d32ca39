/*
 * Turns simple calls into the pointer and wheel events a window would receive, and hands them to
 * the root's peer. Presses, drags and releases pass through send(), which keeps the last position
 * and moves the clock on by 10 ms. The buttons held are kept between calls, so press() has to come
 * before dragTo() or arcTo(), and release() ends the gesture.
 */
#include "harness/Mouse.h"

#include "support/XErrors.h"

#include <cmath>

namespace kol::test
{

namespace
{

using Source = juce::MouseInputSource::InputSourceType;

/** Every helper continues the same clock, so no two helpers' clicks ever merge. */
juce::int64& sharedClock()
{
    // Real time is read once, for the first helper; from then on only the helpers move this clock.
    static juce::int64 clock = juce::Time::currentTimeMillis();
    return clock;
}

} // namespace

Mouse::Mouse (juce::Component& r)
    : root (r)
    , clock (sharedClock())
{
    // Positions go to the peer unchanged, so they are the root's coordinates only while the root
    // itself is the window.
    jassert (root.getParentComponent() == nullptr);
    tolerateXErrors();
    if (!root.isOnDesktop())
    {
        root.addToDesktop (0);
        addedToDesktop = true;
    }
    root.setVisible (true);
    // The framework creates a pen source on its first event and drops that event: send it one
    // off the component first.
    for (int i = 0; i < 2; ++i)
        peer().handleMouseEvent (Source::pen, { -10000.0f, -10000.0f }, {}, juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation, advance (1));
}

Mouse::~Mouse()
{
    // A button still held is released while the peer exists; afterwards the root may leave the
    // desktop.
    if (held.isAnyMouseButtonDown())
        release();
    // Hands the time on, so a helper built after this one starts where it stopped.
    sharedClock() = clock;
    if (addedToDesktop)
        root.removeFromDesktop();
}

juce::ComponentPeer& Mouse::peer() const
{
    auto* p = root.getPeer();
    jassert (p != nullptr);
    return *p;
}

juce::int64 Mouse::advance (juce::int64 ms)
{
    clock += ms;
    return clock;
}

void Mouse::send (juce::Point<float> p, juce::ModifierKeys mods)
{
    pointer = p;
    peer().handleMouseEvent (Source::pen, p, mods, juce::MouseInputSource::defaultPressure,
        juce::MouseInputSource::defaultOrientation, advance (10));
}

void Mouse::press (juce::Point<float> p, juce::ModifierKeys::Flags buttons)
{
    held = juce::ModifierKeys (buttons);
    send (p, held);
}

void Mouse::dragTo (juce::Point<float> p)
{
    send (p, held);
}

void Mouse::release()
{
    // Cleared before sending, because an event without buttons is what the framework takes as the
    // release.
    held = {};
    send (pointer, held);
}

void Mouse::click (juce::Point<float> p, juce::ModifierKeys::Flags buttons)
{
    advance (1000);
    press (p, buttons);
    release();
}

void Mouse::doubleClick (juce::Point<float> p)
{
    click (p);
    advance (50 - 1000);
    press (p);
    release();
}

juce::Point<float> Mouse::onArc (juce::Point<float> centre, float d, float angleDeg)
{
    const auto a = angleDeg * juce::MathConstants<float>::pi / 180.0f;
    // The cosine is subtracted because y grows downwards: 90° at distance 30 from (50, 50) gives
    // (80, 50).
    return { centre.x + d * std::sin (a), centre.y - d * std::cos (a) };
}

void Mouse::arcTo (juce::Point<float> centre, float d, float fromDeg, float toDeg, float maxStepDeg)
{
    // Rounding up keeps each move within the limit: 5° at 2° a move makes 3 moves of 1.67°. At
    // least one move is sent, even for an empty arc.
    const auto moves = std::max (1, int (std::ceil (std::abs (toDeg - fromDeg) / maxStepDeg)));
    for (int i = 1; i <= moves; ++i)
        dragTo (onArc (centre, d, fromDeg + (toDeg - fromDeg) * float (i) / float (moves)));
}

void Mouse::dragArc (juce::Point<float> centre, float d, float fromDeg, float toDeg, float maxStepDeg, bool keepPressed)
{
    advance (1000);
    press (onArc (centre, d, fromDeg));
    arcTo (centre, d, fromDeg, toDeg, maxStepDeg);
    if (!keepPressed)
        release();
}

// Leaves the remembered pen position alone, so a later release() still happens where the last
// press or drag was.
void Mouse::moveTo (juce::Point<float> p)
{
    peer().handleMouseEvent (Source::mouse, p, {}, juce::MouseInputSource::defaultPressure,
        juce::MouseInputSource::defaultOrientation, advance (10));
}

void Mouse::leave()
{
    moveTo ({ -10000.0f, -10000.0f });
}

void Mouse::wheel (juce::Point<float> p, float deltaY, float deltaX)
{
    juce::MouseWheelDetails details;
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    peer().handleMouseWheel (Source::mouse, p, advance (10), details);
}

void Mouse::wheelUp (juce::Point<float> p, int times)
{
    for (int i = 0; i < times; ++i)
        wheel (p, 0.25f);
}

void Mouse::wheelDown (juce::Point<float> p, int times)
{
    for (int i = 0; i < times; ++i)
        wheel (p, -0.25f);
}

} // namespace kol::test
