// Renders of the rack window for the engineer's eyes (written only when KOL_RENDER_DIR is set):
// the opening size at rest and with moving meters in both LED styles, and both size limits.

#include "RackWindowFixture.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace
{

TEST (RackWindowRender, OpeningSizeAndLimits)
{
    if (kol::test::renderDir() == juce::File())
        GTEST_SKIP() << "KOL_RENDER_DIR is not set";

    kol::test::RackWindow window;
    auto& editor = *window.editor;
    kol::test::renderPng (editor, "rack-window-rest");

    window.readings (0.5f, 0.9f, -12.0f, -0.5f);
    kol::test::tick (editor, 3);
    window.readings (0.05f, 0.3f, -11.5f, -0.5f);
    kol::test::tick (editor);
    kol::test::renderPng (editor, "rack-window-round");
    editor.chooseLedStyle (2);
    kol::test::renderPng (editor, "rack-window-square");
    editor.peakKey->setToggleState (false, juce::dontSendNotification);
    editor.peakKey->onClick();
    kol::test::renderPng (editor, "rack-window-square-peak-off");

    editor.setSize (1000, 880);
    kol::test::renderPng (editor, "rack-window-min");
    editor.setSize (2200, 1800);
    kol::test::renderPng (editor, "rack-window-max");
}

} // namespace
