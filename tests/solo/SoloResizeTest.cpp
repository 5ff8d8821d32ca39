// Resizing a solo window, by the host and by its own corner: one constrainer holds the device's
// aspect ratio and the window's size limits (200 … 2400 × 100 … 1600) for both, and the panels
// follow every size.

#include "SoloSizes.h"
#include "harness/Harness.h"
#include "solo/KolSoloEditor.h"
#include "solo/KolSoloProcessor.h"
#include "solo/SoloDevice.h"
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace kol::test;
using kol::test::solo::withinLimits;

// Owns a processor and the editor made from it, so each test gets a fresh window at its opening
// size.
struct Window
{
    explicit Window (int index)
        : processor (index)
        , editor (dynamic_cast<KolSoloEditor*> (processor.createEditorIfNeeded()))
    {
    }

    float aspect() const { return kol::solo::device (processor.deviceIndex).aspect; }

    // Declared before the editor, so it is built first and destroyed last: the editor is created
    // from it and must be gone before it.
    KolSoloProcessor processor;
    std::unique_ptr<KolSoloEditor> editor;
};

/** The constrainer rounds one side to whole pixels. */
::testing::AssertionResult keepsAspect (juce::Rectangle<int> r, float aspect)
{
    // Rounding a side to the nearest pixel moves it by at most 0.5. At an aspect of 1.5, a width
    // of 301 asks for a height of 200.67; 201 is 0.33 off and passes, 202 is not.
    return kol::test::solo::keepsAspect (r, aspect, 0.5);
}

/** The panels cover the window side by side at its full height; the corner sits bottom right. */
void expectLaidOut (const KolSoloEditor& editor)
{
    // The right edge of the panel before, so a gap or an overlap shows as a wrong left edge in the
    // next panel. Panel widths are taken as they are; only their sum is checked, against the
    // editor's width.
    int x = 0;
    for (const auto& panel : editor.getPanels())
    {
        EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (x, 0, panel->getWidth(), editor.getHeight()));
        x = panel->getRight();
    }
    // Without panels x stays 0 and could not match the width.
    if (!editor.getPanels().empty())
    {
        EXPECT_EQ (x, editor.getWidth());
    }
    EXPECT_EQ (editor.getResizeCorner().getBounds().getBottomRight(), editor.getLocalBounds().getBottomRight());
}

TEST (SoloResize, OneConstrainerHoldsTheAspectAndTheLimits)
{
    for (int index = 0; index < kol::solo::numDevices; ++index)
    {
        Window window (index);
        SCOPED_TRACE (window.processor.getName());
        const auto* constrainer = window.editor->getConstrainer();
        ASSERT_NE (constrainer, nullptr);
        // The aspect is a float widened to double. A ratio worked out afresh in double, such as
        // 2.0 / 3.0, would differ by about 2e-8 and fail.
        EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), double (window.aspect()));
        EXPECT_EQ (constrainer->getMinimumWidth(), 200);
        EXPECT_EQ (constrainer->getMinimumHeight(), 100);
        EXPECT_EQ (constrainer->getMaximumWidth(), 2400);
        EXPECT_EQ (constrainer->getMaximumHeight(), 1600);
        EXPECT_TRUE (window.editor->isResizable());
    }
}

TEST (SoloResize, TheHostsSizesKeepTheAspectAndTheLimits)
{
    // Tall, three panels, square, wide, very wide.
    for (const int index : { 0, 4, 9, 11, 20, 22 })
    {
        Window window (index);
        auto& editor = *window.editor;
        SCOPED_TRACE (window.processor.getName());
        // Read before the first resize, so the last ask means twice the opening size and not twice
        // the previous result.
        const auto opening = editor.getLocalBounds();

        struct Ask
        {
            juce::Rectangle<int> size;
            int touches; // 1: a maximum, -1: a minimum, 0: neither need be
        };
        // A square device must answer 5000 x 5000 with 1600 x 1600, where the height stops it, and
        // 10 x 10 with 200 x 200, where the width does. The two lopsided asks break a maximum and
        // a minimum at once, so no particular limit is demanded.
        for (const auto& ask : { Ask { { 5000, 5000 }, 1 }, Ask { { 10, 10 }, -1 }, Ask { { 3000, 90 }, 0 },
                 Ask { { 150, 2000 }, 0 }, Ask { opening * 2, 0 } })
        {
            // Goes through the constrainer; a plain setBounds would take the size unchecked.
            editor.setBoundsConstrained (ask.size);
            const auto got = editor.getLocalBounds();
            SCOPED_TRACE (ask.size.toString() + " -> " + got.toString());
            EXPECT_TRUE (withinLimits (got));
            EXPECT_TRUE (keepsAspect (got, window.aspect()));
            if (ask.touches > 0)
            {
                // One pixel of slack, because deriving one side from the other and rounding can
                // end just short of the limit.
                EXPECT_TRUE (got.getWidth() >= 2399 || got.getHeight() >= 1599);
            }
            if (ask.touches < 0)
            {
                EXPECT_TRUE (got.getWidth() <= 201 || got.getHeight() <= 101);
            }
            expectLaidOut (editor);
        }
    }
}

TEST (SoloResize, TheCornerKeepsTheAspectAndStopsAtTheLimits)
{
    for (const int index : { 0, 4, 9, 11, 20, 22 })
    {
        Window window (index);
        auto& editor = *window.editor;
        SCOPED_TRACE (window.processor.getName());
        Mouse mouse (editor);

        struct Drag
        {
            float dx, dy;
            int touches;
        };
        // The drags run on one window, each starting from the size the last one left: up to a
        // maximum, down to a minimum, then smaller steps. Reordering them changes what each one
        // tests.
        for (const auto& drag :
            { Drag { 3000.0f, 3000.0f, 1 }, Drag { -5000.0f, -5000.0f, -1 }, Drag { 150.0f, 60.0f, 0 },
                Drag { 40.0f, 400.0f, 0 }, Drag { 4000.0f, 0.0f, 1 }, Drag { -80.0f, -30.0f, 0 } })
        {
            const auto before = editor.getLocalBounds();
            // Read again for every drag, since the corner moves with the window's size.
            const auto from = editor.getResizeCorner().getBounds().getCentre().toFloat();
            mouse.press (from);
            mouse.dragTo (from + juce::Point<float> (drag.dx, drag.dy));
            mouse.release();
            const auto got = editor.getLocalBounds();
            SCOPED_TRACE (before.toString() + " dragged by " + juce::String (drag.dx) + ", " + juce::String (drag.dy)
                + " -> " + got.toString());
            EXPECT_TRUE (withinLimits (got));
            EXPECT_TRUE (keepsAspect (got, window.aspect()));
            if (drag.touches > 0)
            {
                EXPECT_TRUE (got.getWidth() >= 2399 || got.getHeight() >= 1599);
            }
            if (drag.touches < 0)
            {
                EXPECT_TRUE (got.getWidth() <= 201 || got.getHeight() <= 101);
            }
            // Equal widths pass too, as a window already at its limit cannot grow.
            if (drag.dx > 0.0f)
            {
                EXPECT_GE (got.getWidth(), before.getWidth());
            }
            if (drag.dx < 0.0f)
            {
                EXPECT_LE (got.getWidth(), before.getWidth());
            }
            expectLaidOut (editor);
        }
    }
}

TEST (SoloResize, TheNeve2254StaysSquareUnderTheCorner)
{
    Window window (9);
    auto& editor = *window.editor;
    Mouse mouse (editor);
    struct Drag
    {
        float dx, dy;
        int side;
    };
    // The sides build on each other. From 800, a drag by 3000, 500 is stopped by the maximum
    // height at 1600; -5000 then ends at 200, the minimum width, not at the minimum height of 100;
    // 300 to the right gives 500, and the height follows although the pointer never moved down.
    for (const auto& drag : { Drag { 100.0f, 100.0f, 800 }, Drag { 3000.0f, 500.0f, 1600 },
             Drag { -5000.0f, -5000.0f, 200 }, Drag { 300.0f, 0.0f, 500 } })
    {
        const auto from = editor.getResizeCorner().getBounds().getCentre().toFloat();
        mouse.press (from);
        mouse.dragTo (from + juce::Point<float> (drag.dx, drag.dy));
        mouse.release();
        EXPECT_EQ (editor.getWidth(), drag.side) << drag.dx << ", " << drag.dy;
        EXPECT_EQ (editor.getHeight(), drag.side) << drag.dx << ", " << drag.dy;
        // Holds only if the first panel alone fills the window.
        EXPECT_EQ (editor.getPanels().front()->getBounds(), editor.getLocalBounds());
    }
}

} // namespace
