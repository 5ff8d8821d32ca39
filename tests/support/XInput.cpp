/*
 * Sends fake pointer, button and key events to the X server over a connection of its own. The
 * constructor opens both libraries and the display, and `display` stays null unless the test
 * extension answers. The input calls do nothing while it is null; otherwise they end in a sync, so
 * the server has handled the event when they return.
 */
#include "support/XInput.h"

#include <dlfcn.h>

// The X libraries are opened at run time, as XErrors does, so that no test executable links them.

namespace kol::test
{
namespace
{
using OpenDisplay = void* (*)(const char*);
using CloseDisplay = int (*) (void*);
using Sync = int (*) (void*, int);
using KeysymToKeycode = unsigned char (*) (void*, unsigned long);
using DefaultScreen = int (*) (void*);
using DisplaySize = int (*) (void*, int);
using QueryExtension = int (*) (void*, int*, int*, int*, int*);
using FakeMotion = int (*) (void*, int, int, int, unsigned long);
using FakeButton = int (*) (void*, unsigned int, int, unsigned long);
using FakeKey = int (*) (void*, unsigned int, int, unsigned long);

template <typename Function> Function symbol (void* library, const char* name)
{
    // A missing library gives a null function, so the constructor need only test the functions.
    return library != nullptr ? reinterpret_cast<Function> (::dlsym (library, name)) : nullptr;
}

constexpr unsigned long escapeKeysym = 0xff1b;
} // namespace

XInput::XInput()
{
    x11 = ::dlopen ("libX11.so.6", RTLD_LAZY);
    xtst = ::dlopen ("libXtst.so.6", RTLD_LAZY);
    auto open = symbol<OpenDisplay> (x11, "XOpenDisplay");
    auto query = symbol<QueryExtension> (xtst, "XTestQueryExtension");
    if (open == nullptr || query == nullptr)
        return;
    display = open (nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Zero means the server lacks the extension; closing here leaves later calls a single null
    // test.
    if (display != nullptr && query (display, &eventBase, &errorBase, &major, &minor) == 0)
    {
        symbol<CloseDisplay> (x11, "XCloseDisplay") (display);
        display = nullptr;
    }
}

XInput::~XInput()
{
    // Closing the display runs library code, so both libraries must still be loaded.
    if (display != nullptr)
        symbol<CloseDisplay> (x11, "XCloseDisplay") (display);
    if (xtst != nullptr)
        ::dlclose (xtst);
    if (x11 != nullptr)
        ::dlclose (x11);
}

void XInput::flush()
{
    // The 0 keeps queued events instead of discarding them. Callers have already checked
    // `display`.
    symbol<Sync> (x11, "XSync") (display, 0);
}

void XInput::moveTo (juce::Point<int> p)
{
    if (display == nullptr)
        return;
    // Screen -1 is the one the pointer is on; the final 0 asks for no delay.
    symbol<FakeMotion> (xtst, "XTestFakeMotionEvent") (display, -1, p.x, p.y, 0);
    flush();
}

void XInput::button (int which, bool down)
{
    if (display == nullptr)
        return;
    symbol<FakeButton> (xtst, "XTestFakeButtonEvent") (display, (unsigned int)which, down ? 1 : 0, 0);
    flush();
}

void XInput::wheel (bool up)
{
    // X reports wheel turns as buttons, 4 up and 5 down, so a notch is a press and a release.
    button (up ? 4 : 5, true);
    button (up ? 4 : 5, false);
}

void XInput::escape()
{
    if (display == nullptr)
        return;
    const auto code = symbol<KeysymToKeycode> (x11, "XKeysymToKeycode") (display, escapeKeysym);
    auto key = symbol<FakeKey> (xtst, "XTestFakeKeyEvent");
    key (display, code, 1, 0);
    key (display, code, 0, 0);
    flush();
}

juce::Rectangle<int> XInput::screenBounds() const
{
    if (display == nullptr)
        return {};
    const int screen = symbol<DefaultScreen> (x11, "XDefaultScreen") (display);
    return { symbol<DisplaySize> (x11, "XDisplayWidth") (display, screen),
        symbol<DisplaySize> (x11, "XDisplayHeight") (display, screen) };
}

} // namespace kol::test
