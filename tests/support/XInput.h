#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kol::test
{

/** Input as a user's mouse and keyboard give it, through the X server's test extension: the pointer
    really moves, so a plug-in's window in another client (and its own copy of the framework) gets
    the events from the server as it would from a user. Every call flushes. Does nothing when there
    is no display or the server lacks the extension (`isAvailable` says which). */
class XInput
{
public:
    XInput();
    ~XInput();

    bool isAvailable() const { return display != nullptr; }

    /** Moves the pointer to a point of the screen (physical pixels). */
    void moveTo (juce::Point<int> screenPoint);
    /** Presses or releases a mouse button: 1 left, 2 middle, 3 right. */
    void button (int which, bool down);
    /** One notch of the wheel, up or down. */
    void wheel (bool up);
    /** Presses and releases the Escape key. */
    void escape();
    /** The screen's size in physical pixels (empty without a display). */
    juce::Rectangle<int> screenBounds() const;

private:
    void flush();

    void* display = nullptr;
    void* x11 = nullptr;
    void* xtst = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XInput)
};

} // namespace kol::test
