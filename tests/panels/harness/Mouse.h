#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kol::test
{

/** Mouse gestures on a component and its children, dispatched through the framework's own event
    handling (the component is put on the desktop for it): hit tests, zones that intercept clicks,
    buttons and listeners behave as under a real pointer. Presses, drags and releases come from the
    pen source (whose events the framework places where they say, not where the display's real
    pointer happens to be), hovering and the wheel from the mouse source. Event times come from the helper's own clock:
   separate clicks lie a second apart, the two presses of a double click 50 ms apart. All positions are in the root
   component's coordinates. Needs a display (tests run under xvfb-run). */
class Mouse
{
public:
    /** Dispatches to root (a component without a parent: a faceplate, a control under test)
        and its children; puts root on the desktop at its current bounds (taken off again by the
        destructor when it was not there before). */
    explicit Mouse (juce::Component& root);
    ~Mouse();

    /** Presses the buttons at p. */
    void press (juce::Point<float> p, juce::ModifierKeys::Flags buttons = juce::ModifierKeys::leftButtonModifier);
    /** Moves the pressed pointer to p (a drag event). */
    void dragTo (juce::Point<float> p);
    /** Releases the buttons where the pointer is. */
    void release();

    /** A press and release at p, a second after any earlier event. */
    void click (juce::Point<float> p, juce::ModifierKeys::Flags buttons = juce::ModifierKeys::leftButtonModifier);
    /** A right-button click at p. */
    void rightClick (juce::Point<float> p) { click (p, juce::ModifierKeys::rightButtonModifier); }
    /** Two left clicks at p 50 ms apart (the framework counts the second as a double click). */
    void doubleClick (juce::Point<float> p);

    /** Presses at centre + d·dir(fromDeg), drags along the arc of radius d about centre to toDeg
        (clockwise when toDeg > fromDeg) in moves of at most maxStepDeg degrees, and releases
        unless keepPressed. Angles in degrees clockwise from 12 o'clock. */
    void dragArc (juce::Point<float> centre, float d, float fromDeg, float toDeg, float maxStepDeg = 2.0f,
        bool keepPressed = false);
    /** Drags the pressed pointer along the arc of radius d about centre from fromDeg to toDeg in
        moves of at most maxStepDeg, without pressing or releasing. */
    void arcTo (juce::Point<float> centre, float d, float fromDeg, float toDeg, float maxStepDeg = 2.0f);

    /** Moves the unpressed pointer to p (hover: enter, move). */
    void moveTo (juce::Point<float> p);
    /** Moves the unpressed pointer off the root (exit). */
    void leave();

    /** One wheel event at p with these deltas. */
    void wheel (juce::Point<float> p, float deltaY, float deltaX = 0.0f);
    /** Wheel events up (positive vertical delta) at p. */
    void wheelUp (juce::Point<float> p, int times = 1);
    /** Wheel events down (negative vertical delta) at p. */
    void wheelDown (juce::Point<float> p, int times = 1);

    /** The point at distance d and angleDeg (clockwise from 12 o'clock) from centre. */
    static juce::Point<float> onArc (juce::Point<float> centre, float d, float angleDeg);

private:
    juce::ComponentPeer& peer() const;
    juce::int64 advance (juce::int64 ms);
    void send (juce::Point<float> p, juce::ModifierKeys mods);

    juce::Component& root;
    bool addedToDesktop = false;
    juce::int64 clock;
    juce::Point<float> pointer;
    juce::ModifierKeys held;
};

} // namespace kol::test
