// PassiveGlass: over a faceplate it takes every click itself; a left or middle press calls
// onClick, a right press is left to the owner's listeners.

#include "panels/console/rack/PassiveGlass.h"
#include "harness/Harness.h"
#include "panels/console/SslKnob.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Stands in for the owner's preset menu. It counts only presses with the right button, so left and
// middle presses that reach it leave the count at 0.
struct RightPresses : juce::MouseListener
{
    void mouseDown (const juce::MouseEvent& e) override { count += e.mods.isRightButtonDown() ? 1 : 0; }
    int count = 0;
};

class PassiveGlassTest : public ::testing::Test
{
protected:
    // The glass is added after the knob and therefore lies on top of it, over the whole plate. The
    // listener is attached to the glass alone, without its children.
    PassiveGlassTest()
    {
        plate.setBounds (0, 0, 160, 100);
        knob.setBounds (0, 0, 100, 100);
        plate.addAndMakeVisible (knob);
        glass.setBounds (plate.getLocalBounds());
        plate.addAndMakeVisible (glass);
        glass.addMouseListener (&presetMenu, false);
        gestures.reset();
    }

    // presetMenu is declared after glass and destroyed before it, so it has to be taken off while
    // both exist.
    ~PassiveGlassTest() override { glass.removeMouseListener (&presetMenu); }

    kol::test::PanelTree tree { { "eq.ssl9kj." } };
    kol::test::GestureCounter gestures { tree.processor() };
    juce::Component plate;
    SslKnob knob { tree.param ("eq.ssl9kj.hfGainDb"), -20.0f, 20.0f, juce::Colour (0xffc83c3cu) };
    PassiveGlass glass;
    RightPresses presetMenu;
};

TEST_F (PassiveGlassTest, LeftClickOpensTheViewOnceAndTouchesNoParameter)
{
    int clicks = 0;
    glass.onClick = [&] { ++clicks; };
    Mouse mouse (plate);
    // (50, 50) is the middle of the knob, where a press, drag or wheel turn that got through the
    // glass would touch the parameter.
    mouse.click ({ 50.0f, 50.0f });
    EXPECT_EQ (clicks, 1);
    mouse.dragArc ({ 50.0f, 50.0f }, 30.0f, 200.0f, 300.0f);
    mouse.wheelUp ({ 50.0f, 50.0f });
    // The press that starts the drag counts as the second click; the wheel adds none.
    EXPECT_EQ (clicks, 2);
    mouse.click ({ 50.0f, 50.0f }, juce::ModifierKeys::middleButtonModifier);
    EXPECT_EQ (clicks, 3);
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
    EXPECT_EQ (presetMenu.count, 0);
}

TEST_F (PassiveGlassTest, RightClickReachesTheOwnersListenerAndNotOnClick)
{
    int clicks = 0;
    glass.onClick = [&] { ++clicks; };
    Mouse mouse (plate);
    mouse.rightClick ({ 120.0f, 30.0f });
    EXPECT_EQ (clicks, 0);
    EXPECT_EQ (presetMenu.count, 1);
}

TEST_F (PassiveGlassTest, ClickBeforeOnClickIsSetDoesNothing)
{
    Mouse mouse (plate);
    // onClick is still empty here, so the glass has to check it before calling.
    mouse.click ({ 50.0f, 50.0f });
    EXPECT_EQ (gestures.total(), (GestureCounts {}));
}

TEST_F (PassiveGlassTest, IsInvisibleAndExplainsItself)
{
    EXPECT_EQ (glass.getTooltip(), "Klick = Grossansicht, Rechtsklick = Device-Presets");
    const auto withGlass = kol::test::snapshot (plate);
    // Hiding the glass and comparing the two pictures shows that it paints nothing of its own.
    glass.setVisible (false);
    EXPECT_TRUE (kol::test::identical (withGlass, kol::test::snapshot (plate)));
}

} // namespace
