// The Studer 017 faceplate: its bindings against the registry (the IN button bound by hand as
// the inverse of the bypass), its fixed tooltips until a first change, its layout, the presence
// switch angles and the IN button's cap.

#include "BindingTable.h"
#include "harness/Harness.h"
#include "panels/console/Studer017ModulePanel.h"

#include <gtest/gtest.h>

using kol::test::BindingRow;
using kol::test::GestureCounts;

namespace
{

using Kind = BindingRow::Kind;
constexpr auto bypassId = "eq.studer017.bypass";

// Builds a new tree and panel for each test, so the parameters start from their defaults; the tree
// comes first because the panel is built from its state.
class Studer017PanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "eq.studer017." } };
    Studer017ModulePanel panel { tree.state() };

    void SetUp() override
    {
        panel.setBounds (0, 0, Studer017ModulePanel::openingWidth, Studer017ModulePanel::openingHeight);
    }
};

TEST_F (Studer017PanelTest, BindsItsPotsSwitchAndInButtonToTheRegistry)
{
    // The host value of −4 dB leaves room above it for the quarter turn clockwise, 40 px from the
    // centre. Such a drag may send several changes, which is why the table takes its count of
    // changes as a minimum.
    const auto pot = [] (const char* id, NevePot& p)
    {
        return BindingRow { id, Kind::continuous, &p, [&p] { return p.getValue(); }, -4.0f, -4.0f,
            [] (kol::test::Mouse& mouse, juce::Point<float> c) { mouse.dragArc (c, 40.0f, 0.0f, 90.0f); },
            { 1, 1, 1 } };
    };
    // The IN button's row expects 0 after the host sets 1, since its state is the inverse of the
    // bypass. The frequency switch starts at 4 of 0 to 5, one step below its last position.
    kol::test::expectBindings (tree, panel,
        {
            pot ("eq.studer017.trebleDb", panel.treble),
            pot ("eq.studer017.presenceDb", panel.presence),
            pot ("eq.studer017.bassDb", panel.bass),
            { "eq.studer017.presenceFreq", Kind::choice, &panel.presenceFreq,
                [this] { return float (panel.presenceFreq.getIndex()); }, 4.0f, 4.0f, kol::test::wheelUpOnce,
                { 1, 1, 1 } },
            { bypassId, Kind::toggle, &panel.inToggle, [this] { return panel.inToggle.getToggleState() ? 1.0f : 0.0f; },
                1.0f, 0.0f, kol::test::clickOnce, { 1, 1, 1 } },
        });
    EXPECT_EQ (panel.presenceFreq.getLabels(), (juce::StringArray { "600", "1k", "1.5k", "1.9k", "2.5k", "2.8k" }));
    EXPECT_EQ (tree.choice ("eq.studer017.presenceFreq").choices.size(), 6);
}

TEST_F (Studer017PanelTest, FixedTooltipsLastUntilTheFirstChange)
{
    EXPECT_EQ (panel.treble.getTooltip(), "TREBLE  -  8kHz Shelf, +-8dB in 2dB-Schritten");
    EXPECT_EQ (panel.presence.getTooltip(), "PRESENCE  -  LC-Resonanz-Bell, +-8dB");
    EXPECT_EQ (panel.bass.getTooltip(), "BASS  -  80Hz Shelf, +-8dB in 2dB-Schritten");
    EXPECT_EQ (panel.presenceFreq.getTooltip(), "PRESENCE Frequenz  -  LC-Tap 600Hz..2.8kHz");
    EXPECT_EQ (panel.inToggle.getTooltip(), "EQ IN");
    EXPECT_EQ (panel.inToggle.getButtonText(), "IN");

    // A change through the host is enough to replace the fixed tooltip, and only on the pot whose
    // parameter moved.
    tree.setPlain ("eq.studer017.trebleDb", 4.0f);
    // The value's text is taken from the parameter, so this holds whatever format the parameter
    // gives it.
    EXPECT_EQ (
        panel.treble.getTooltip(), "017 Treble  -  " + tree.param ("eq.studer017.trebleDb").getCurrentValueAsText());
    EXPECT_EQ (panel.bass.getTooltip(), "BASS  -  80Hz Shelf, +-8dB in 2dB-Schritten") << "the others keep theirs";
}

TEST_F (Studer017PanelTest, LaysOutInHundredthsOfItsHeight)
{
    for (const auto& [w, h] : { std::pair { 300, 1050 }, { 600, 2100 } })
    {
        panel.setBounds (0, 0, w, h);
        // Horizontal places are fractions of the width, vertical places and radii are hundredths
        // of the height: at 300 × 1050, u = 10.5 and the presence pot's centre is at (198,
        // 259.35).
        const auto W = float (w), u = float (h) / 100.0f;
        for (const auto& [pot, y] :
            { std::pair { &panel.presence, 24.7f }, { &panel.treble, 74.8f }, { &panel.bass, 89.3f } })
        {
            // Component bounds are whole pixels, so a centre taken from them can be off by a
            // fraction; one pixel is allowed.
            EXPECT_NEAR (pot->getBounds().toFloat().getCentreX(), 0.66f * W, 1.0f);
            EXPECT_NEAR (pot->getBounds().toFloat().getCentreY(), y * u, 1.0f);
            EXPECT_NEAR (pot->knobRadius(), 4.7f * u, 0.3f);
        }
        auto& sw = panel.presenceFreq;
        EXPECT_FLOAT_EQ (sw.knobRadius(), 4.4f * u);
        EXPECT_NEAR ((sw.getPosition().toFloat() + sw.centre()).getDistanceFrom ({ 0.66f * W, 42.0f * u }), 0.0f, 1.0f);
        EXPECT_NEAR (panel.inToggle.getBounds().toFloat().getCentreX(), 0.4f * W, 1.0f);
        EXPECT_NEAR (panel.inToggle.getBounds().toFloat().getCentreY(), 57.6f * u, 1.0f);
        // At a height of 1050 this is 5.6 × 10.5 = 58.8, rounded to 59.
        EXPECT_EQ (panel.inToggle.getWidth(), juce::roundToInt (5.6f * u));
    }
}

TEST_F (Studer017PanelTest, PresenceSwitchStandsEveryThirtyEightDegreesFromMinusOneFifty)
{
    auto& sw = panel.presenceFreq;
    kol::test::Mouse mouse (panel);
    for (int i = 0; i < 6; ++i)
    {
        // The six positions run from −150° to −150 + 5 × 38 = 40°.
        EXPECT_FLOAT_EQ (sw.angleDegFor (i), -150.0f + 38.0f * float (i));
        EXPECT_NEAR (sw.legendCentre (i).getDistanceFrom (sw.centre()), 1.55f * sw.knobRadius(), 1.0e-3f);
        // The legend's centre is relative to the switch and has to be moved into panel coordinates
        // for the click.
        mouse.click (sw.getPosition().toFloat() + sw.legendCentre (i));
        EXPECT_FLOAT_EQ (tree.plain ("eq.studer017.presenceFreq"), float (i)) << "the legend " << sw.getLabels()[i];
    }
    tree.setPlain ("eq.studer017.presenceFreq", 3.0f);
    EXPECT_EQ (sw.getLabels()[sw.getIndex()], "1.9k");
    // Position 3 gives −150 + 3 × 38 = −36°.
    EXPECT_FLOAT_EQ (sw.angleDegFor (sw.getIndex()), -36.0f);
}

TEST_F (Studer017PanelTest, InButtonIsTheInverseOfTheBypassAndItsCapRisesWhenOut)
{
    // A JUCE component starts out invisible, and repainting an invisible one does nothing, so the
    // repaint probe further down depends on this.
    panel.setVisible (true);
    kol::test::GestureCounter gestures (tree.processor());
    const auto box = panel.inToggle.getBounds().toFloat();
    const auto R = 0.5f * box.getWidth();
    // Samples a point up and to the left of the button's centre, on a new snapshot at each call.
    // Only the change in brightness between the two states counts, not a fixed colour.
    const auto capLight = [&]
    { return kol::test::pixelAt (kol::test::snapshot (panel), box.getCentre().translated (-0.3f * R, -0.45f * R)); };

    ASSERT_TRUE (panel.inToggle.getToggleState()) << "the equaliser is in by default";
    // The rest of the test relies on this start: the first click has to bypass and the second to
    // bring the equaliser back.
    const auto pressedIn = capLight();
    {
        kol::test::Mouse mouse (panel);
        mouse.click (box.getCentre());
    }
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 1.0f);
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 1, 1, 1 }));
    EXPECT_FALSE (panel.inToggle.getToggleState());
    EXPECT_GT (capLight().getBrightness(), pressedIn.getBrightness()) << "the cap moves up and lightens";
    {
        kol::test::Mouse mouse (panel);
        mouse.click (box.getCentre());
    }
    EXPECT_FLOAT_EQ (tree.plain (bypassId), 0.0f);

    // Drops the counts of the two clicks, so that only the host's change is seen below.
    gestures.reset();
    {
        // The probe must exist before the parameter changes to catch the repaints that follow.
        kol::test::RepaintProbe probe (panel);
        tree.setPlain (bypassId, 1.0f);
        EXPECT_TRUE (probe.unionArea().contains (panel.getLocalBounds())) << "the whole panel is repainted";
    }
    EXPECT_FALSE (panel.inToggle.getToggleState());
    // The single change is the host's own; an answer from the button would add a begin, an end or
    // a second change.
    EXPECT_EQ (gestures.of (bypassId), (GestureCounts { 0, 0, 1 })) << "the host's change sends nothing back";

    // The bypass switches at 0.5 normalised: 0.49 still means in, 0.5 means out. The panel is out
    // when the loop starts, so each of the three values has to flip the button and none can pass
    // on a state left over.
    for (const auto& [normalised, in] : { std::pair { 0.49f, true }, { 0.5f, false }, { 0.0f, true } })
    {
        tree.hostSet (bypassId, normalised);
        EXPECT_EQ (panel.inToggle.getToggleState(), in) << normalised;
    }
}

} // namespace
