// The 2254's own controls and faces: the meter selector, the levers, the IN key, and the pot and
// switch faces with their geometry.

#include "harness/Harness.h"
#include "panels/classic/MeterSelectKnob.h"
#include "panels/classic/Neve2254Faces.h"
#include "panels/classic/Neve2254Key.h"
#include "panels/classic/Neve2254Toggle.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PlatePainters.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using kol::test::Mouse;

namespace
{

// Checks the 2254's small controls and painted faces one at a time, without the panel that holds
// them. A control's picture is either compared pixel for pixel with one made by the shared
// painters, or sampled at chosen spots for pale ink or a known colour. Where a parameter is
// involved, a simulated click is followed through the control to the parameter's value and gesture
// counts. Sizes are fixed, so expected points can be worked out as plain pixel numbers.
constexpr auto limInId = "comp.neve2254.limIn";
constexpr auto limRecoveryId = "comp.neve2254.limRecoveryMs";
constexpr auto makeupId = "comp.neve2254.compMakeupDb";

// True for a pale pixel that is more than faintly opaque, so soft edges of lettering can count.
// Red has to exceed 150: the grey 0x969894 given to the pot and the switch has a red of exactly
// 150 and is not taken for ink.
bool isInk (juce::Colour c)
{
    return c.getAlpha() > 60 && c.getRed() > 150 && c.getGreen() > 150 && c.getBlue() > 140;
}

} // namespace

TEST (MeterSelectKnob, EveryPressWithAnyButtonFlipsItAndRepaintsTheWholeParent)
{
    juce::Component parent;
    parent.setBounds (0, 0, 200, 100);
    MeterSelectKnob knob;
    knob.setBounds (80, 30, 40, 40);
    parent.addAndMakeVisible (knob);
    parent.setVisible (true);

    Mouse mouse (parent);
    kol::test::RepaintProbe probe (parent);
    // (100, 50) is the centre of the knob. The repaint has to cover all 200 × 100 of the parent,
    // not just the knob's own 40 × 40.
    mouse.click ({ 100.0f, 50.0f });
    EXPECT_TRUE (knob.showOutput);
    EXPECT_EQ (probe.unionArea(), parent.getLocalBounds()) << "the scale emphasis on the plate swaps at once";
    mouse.rightClick ({ 100.0f, 50.0f });
    EXPECT_FALSE (knob.showOutput);
    mouse.click ({ 100.0f, 50.0f }, juce::ModifierKeys::middleButtonModifier);
    EXPECT_TRUE (knob.showOutput);
    // The second click of the pair counts as a press too: output to reduction and back, so the
    // state ends where it began.
    mouse.doubleClick ({ 100.0f, 50.0f });
    EXPECT_TRUE (knob.showOutput) << "two quick clicks flip it twice";
}

TEST (MeterSelectKnob, PointsLeftForGainReductionAndRightForOutput)
{
    MeterSelectKnob knob;
    // Unequal sides show which one sets the size: the radius is 0.46 of the shorter side, 0.46 *
    // 30 = 13.8.
    knob.setBounds (0, 0, 40, 30);
    for (const auto showOutput : { false, true })
    {
        knob.showOutput = showOutput;
        const auto expected = kol::test::paintToImage (40, 30,
            [&] (juce::Graphics& g) {
                n73::neveGreyKnob (g, { 20.0f, 15.0f }, 0.46f * 30.0f, (showOutput ? 50.0f : -50.0f) * n73::radPerDeg);
            });
        EXPECT_TRUE (kol::test::identical (kol::test::snapshot (knob), expected)) << "showOutput " << showOutput;
    }
}

TEST (Neve2254Toggle, LeverFollowsTheToggleStateAndIgnoresHoverAndPress)
{
    kol::test::PanelTree tree ({ "comp.neve2254." });
    kol::test::GestureCounter gestures (tree.processor());
    Neve2254Toggle lever ("LIMIT");
    // The attachment passes on the button's toggle state when it is clicked, so a click must flip
    // that state first or the parameter would be sent its old value.
    lever.setClickingTogglesState (true);
    lever.setBounds (0, 0, 40, 50);
    // Declared after the tree and the lever, so it is destroyed first and detaches while both
    // still exist.
    juce::ButtonParameterAttachment attachment (tree.param (limInId), lever, nullptr);

    for (const auto on : { false, true })
    {
        tree.setPlain (limInId, on ? 1.0f : 0.0f);
        const auto expected = kol::test::paintToImage (40, 50,
            [&] (juce::Graphics& g) {
                // The centre lies at 0.62 of the height, 31 of 50, and the radius is 0.34 of the
                // shorter side.
                n73::toggle (g, { 20.0f, 31.0f }, 0.34f * 40.0f, on);
            });
        for (const auto pressed : { false, true })
        {
            // Hover and press are passed together, both off or both on, and either way the picture
            // must equal the one expected for this state.
            const auto drawn = kol::test::paintToImage (
                40, 50, [&] (juce::Graphics& g) { lever.paintButton (g, pressed, pressed); });
            EXPECT_TRUE (kol::test::identical (drawn, expected)) << "on " << on << " pressed " << pressed;
        }
    }

    gestures.reset();
    Mouse mouse (lever);
    mouse.click ({ 20.0f, 30.0f });
    // The loop left the parameter at 1, so one click takes it to 0.
    EXPECT_FLOAT_EQ (tree.plain (limInId), 0.0f);
    EXPECT_EQ (gestures.of (limInId), (GestureCounts { 1, 1, 1 }));
}

TEST (Neve2254Key, LoweredWhileInCircuitOrHeldAndLightWhileOn)
{
    // A 40 × 40 key: K = (1, 1, 38, 38), m = 38, the raised cap's top edge at y = 4.8, lowered at 6.32.
    Neve2254Key key ("in");
    key.setBounds (0, 0, 40, 40);
    const auto paint = [&key] (bool on, bool down)
    {
        key.setToggleState (on, juce::dontSendNotification);
        return kol::test::paintToImage (40, 40, [&] (juce::Graphics& g) { key.paintButton (g, false, down); });
    };
    const auto body = n73::argb (0x0a0b0d);
    struct Case
    {
        bool on, down, lowered;
    };
    // Lowered means held or off, and off is the in-circuit state. The cap stands up in just one of
    // the four cases: on and not held.
    for (const auto& c : { Case { true, false, false }, Case { false, false, true }, Case { true, true, true },
             Case { false, true, true } })
    {
        const auto image = paint (c.on, c.down);
        // The sample at y = 5.5 lies between the two edges: inside the raised cap, which starts at
        // 4.8, but above the lowered one at 6.32, where the dark body shows.
        const auto rim = kol::test::pixelAt (image, { 20.5f, 5.5f });
        EXPECT_EQ (kol::test::near (rim, body, 6), c.lowered) << "on " << c.on << " down " << c.down;
    }

    // The colours follow the state, held or not: light while on, darker while off.
    for (const auto down : { false, true })
    {
        const auto onCentre = kol::test::pixelAt (paint (true, down), { 20.5f, 20.5f });
        const auto offCentre = kol::test::pixelAt (paint (false, down), { 20.5f, 20.5f });
        EXPECT_GT (int (onCentre.getRed()), int (offCentre.getRed()) + 15) << "down " << down;
    }
}

TEST (Neve2254Faces, PotFaceDotsTheSweepAndPutsMarksOnTheirValues)
{
    kol::test::PanelTree tree ({ "comp.neve2254." });
    NevePot pot (tree.param (makeupId), 0.0f, 20.0f, juce::Colour (0xff969894u));
    pot.setBounds (0, 0, 200, 200);
    const juce::Point<float> c { 100.0f, 100.0f };
    const auto r = 20.0f;
    const auto inkNear = [&] (const juce::Image& image, float angleDeg, float distance)
    {
        // The distance counts in knob radii: 2.5 * 20 = 50 px from the centre, searched in a box
        // of 7 × 7 px.
        const auto p = apiPointOnCircle (c, angleDeg * n73::radPerDeg, distance * r);
        return kol::test::countPixels (image, isInk, juce::Rectangle<int> (7, 7).withCentre (p.toInt()).expanded (0));
    };

    // A value v belongs at -135 + 270 * v / 20 degrees, so 10 lands on 0. Each pass installs a
    // single mark, which is why the spot 90 degrees further on must be empty.
    for (const auto& [value, angle] : { std::pair { 20.0f, 135.0f }, { 0.0f, -135.0f }, { 10.0f, 0.0f } })
    {
        neve2254::installPotFace (pot, 0.0f, 20.0f, { { value, "88" } });
        const auto image = kol::test::paintToImage (200, 200, [&] (juce::Graphics& g) { pot.face (g, c, r, 0.0f); });
        EXPECT_GT (inkNear (image, angle, 2.5f), 4) << "mark at " << value;
        EXPECT_EQ (inkNear (image, angle + 90.0f, 2.5f), 0) << "nothing a quarter turn away from the mark";
        for (int i = 0; i <= 10; ++i)
        {
            // Eleven dots in steps of 27 degrees fill the 270 degree sweep. They sit 1.42 * 20 =
            // 28.4 px from the centre, well inside the marks at 50 px.
            const auto dot = apiPointOnCircle (c, (-135.0f + 27.0f * float (i)) * n73::radPerDeg, 1.42f * r);
            EXPECT_TRUE (isInk (kol::test::pixelAt (image, dot))) << "dot " << i;
        }
    }
}

TEST (Neve2254Faces, SwitchFacePutsItsLegendBoxesWhereItDrawsThem)
{
    kol::test::PanelTree tree ({ "comp.neve2254." });
    kol::test::GestureCounter gestures (tree.processor());
    NeveBlueSwitch control (
        tree.param (limRecoveryId), { "50", "100", "200", "800", "A1", "A2" }, juce::Colour (0xff969894u));
    control.setBounds (0, 0, 200, 200);
    // With this radius the legends lie 1.95 * 40 = 78 px from the centre, the distance used for
    // the anchors below.
    control.radius = 40.0f;
    control.centreOverride = { 100.0f, 100.0f };
    neve2254::installSwitchFace (control, -65.0f, 26.0f, 1.95f, 0.64f, { "50", "100mS" });

    EXPECT_TRUE (control.scaledLegends);
    EXPECT_FLOAT_EQ (control.startDeg, -65.0f);
    EXPECT_FLOAT_EQ (control.stepDeg, 26.0f);
    EXPECT_FLOAT_EQ (control.legendRadius, 1.95f);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR (control.angleDegFor (i), -65.0f + 26.0f * float (i), 1.0e-4f);

    const auto image = kol::test::snapshot (control);
    Mouse mouse (control);
    for (int i = 0; i < 6; ++i)
    {
        // The anchors stand at -65, -39, -13, 13, 39 and 65 degrees. The same point is searched
        // for ink and then clicked, so a legend drawn away from its hit box fails one of the two
        // checks.
        const auto anchor = apiPointOnCircle ({ 100.0f, 100.0f }, (-65.0f + 26.0f * float (i)) * n73::radPerDeg, 78.0f);
        EXPECT_GT (kol::test::countPixels (image, isInk, juce::Rectangle<int> (30, 12).withCentre (anchor.toInt())), 3)
            << "legend " << i << " is drawn on its hit box";
        gestures.reset();
        mouse.click (anchor);
        EXPECT_EQ (control.getIndex(), i);
        EXPECT_FLOAT_EQ (tree.plain (limRecoveryId), float (i));
        // At most one rather than exactly one: the first position clicked may be selected already,
        // and no gesture is demanded then.
        EXPECT_LE (gestures.begins (limRecoveryId), 1);
    }

    // The dish's pointer follows the selected position.
    tree.setPlain (limRecoveryId, 0.0f);
    // The clicks ended on index 5, so the switch was set back to 0 to give two different positions
    // to compare.
    const auto first = kol::test::snapshot (control);
    tree.setPlain (limRecoveryId, 5.0f);
    EXPECT_FALSE (kol::test::identical (first, kol::test::snapshot (control)));
    kol::test::renderPng (control, "classiccomp-2254-switch-face");
}
