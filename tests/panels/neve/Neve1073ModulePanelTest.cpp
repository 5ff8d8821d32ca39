// Neve1073ModulePanel: the bindings of every control, the controls, ghosted halves, padlocks
// and zones of every flag combination, the layout, the keys' lit states, the output knob's
// double-click, tooltips, the grain and repaints.

#include "panels/classic/Neve1073ModulePanel.h"
#include "NeveTestSupport.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <optional>

using kol::test::GestureCounts;
using kol::test::Mouse;
using kol::test::neve::childrenOf;
using kol::test::neve::expectBinding;
using kol::test::neve::Kind;
using kol::test::neve::tooltipAt;

namespace
{

// The tests run at the panel's opening size, since the pixel rectangles below are literals that
// hold at that size alone. A new opening width or height means working them out again.
constexpr int W = Neve1073ModulePanel::openingWidth; // 300
constexpr int H = Neve1073ModulePanel::openingHeight; // 1369
// One design unit is a hundredth of the height, 13.69 px here. Knob heights and radii are given in
// it, while cx, 141 px, follows the width.
constexpr float u = float (H) / 100.0f;
constexpr float cx = 0.47f * float (W);

// The tests compare these texts as whole strings, so they must match the panel letter for letter.
// phaseText applies while EQL is live and just the phase key is dead; keyStripText applies when
// both are dead and share one zone.
const juce::String eqText { "1073-EQ-Sektion: im EQ-Slot das Modell \"Neve 1073\" waehlen." };
const juce::String lineAmpText { "1073-Line-Amp: im PREAMP-Slot das Modell \"Neve 1073\" waehlen." };
const juce::String phaseText { "Phaenumkehrung: im 1073-Prototyp nicht verdrahtet." };
const juce::String keyStripText { "Im 1073-Prototyp nicht verdrahtet." };

// The layout at 300 × 1369 (u = 13.69), worked out by hand from the design units.
const juce::Rectangle<int> driveRow { 0, 38, 300, 257 };
// Row tops are whole pixels but knob centres are not rounded. The high pot's centre is 26.3 u =
// 360.05 px, which is 83.05 px below this row's top of 277.
const juce::Rectangle<int> highRow { 0, 277, 300, 203 };
const juce::Rectangle<int> midRow { 0, 479, 300, 208 };
const juce::Rectangle<int> lowRow { 0, 687, 300, 183 };
const juce::Rectangle<int> hpfRow { 0, 871, 300, 186 };
const juce::Rectangle<int> bottomRow { 0, 1150, 300, 151 };
// The two key rectangles share one pixel column: EQL ends at 60 + 72 = 132 and the phase key
// starts at 131. Their union is therefore 162 px wide, not 163.
const juce::Rectangle<int> eqlRect { 60, 1077, 72, 48 };
const juce::Rectangle<int> phaseRect { 131, 1077, 91, 48 };
const juce::Rectangle<int> outKnobRect { 24, 1191, 71, 71 };
const juce::Rectangle<int> autoRect { 150, 1180, 126, 40 };
const juce::Rectangle<int> inRect { 150, 1231, 126, 40 };

// One combination of the panel's three constructor switches. Here eq also makes the high-pass
// live, so hpf makes a difference only while eq is false.
struct Flags
{
    bool preamp, eq, hpf;

    juce::String name() const
    {
        // The name labels failure messages and the rendered PNG, so it has to differ for each
        // combination: preamp with hpf gives "neve1073-preamp-hpf", no flag gives "neve1073".
        return juce::String ("neve1073") + (preamp ? "-preamp" : "") + (eq ? "-eq" : "") + (hpf ? "-hpf" : "");
    }
};

// Counts from 0 to 7 and reads the three low bits as preamp, eq and hpf. For example, 5 is binary
// 101, so preamp and hpf are set and eq is not.
std::vector<Flags> allFlags()
{
    std::vector<Flags> flags;
    for (int i = 0; i < 8; ++i)
        flags.push_back ({ (i & 1) != 0, (i & 2) != 0, (i & 4) != 0 });
    return flags;
}

// Fetches a control that must exist exactly once. Zero or several matches throw, which GoogleTest
// reports as a failure of the running test, so callers never get a reference to the wrong child.
// The reference is valid as long as the panel lives.
template <typename T> T& only (juce::Component& parent)
{
    const auto found = childrenOf<T> (parent);
    if (found.size() != 1)
        throw std::runtime_error ("not exactly one child of the kind");
    return *found.front();
}

// Returns null when no key carries the label. FlagsChooseTheLiveControls relies on that to prove a
// key absent; the other callers use the result unchecked and so need a panel whose flags create
// the key.
NeveEqButton* keyNamed (juce::Component& parent, const juce::String& label)
{
    for (auto* key : childrenOf<NeveEqButton> (parent))
        if (key->getButtonText() == label)
            return key;
    return nullptr;
}

/** The plate's gradient, 0xff323d46 at the top-left corner to 0xff1e262d at the bottom-right. */
juce::Colour plateAt (juce::Point<float> p)
{
    // Projects the point on the plate's diagonal: 0 at the origin, 1 at (300, 1369), 0.5 at the
    // middle (150, 684.5). The drive knob's centre (141, 187.55) gives about 0.15.
    const auto t = (p.x * float (W) + p.y * float (H)) / (float (W) * float (W) + float (H) * float (H));
    return juce::Colour (0xff323d46u).interpolatedWith (juce::Colour (0xff1e262du), t);
}

/** What a part drawn as live at this pixel looks like ghosted at 0.6 over the background. */
juce::Colour ghostOf (juce::Colour live, juce::Colour background)
{
    // A channel of 200 over a background of 50 becomes 50 + 0.6 × 150 = 140.
    return background.interpolatedWith (live, 0.6f);
}

/** The centre of the padlock body for a region whose top is regionTop. */
juce::Point<float> padlockBody (float regionTop)
{
    // The padlock is a square of side l = 27.1 px, set 3 px in from the right edge and from the
    // bottom of a 9 u high region. The probe lies halfway across and 67.5 % down, at x = 283.4 and
    // 111.4 px below regionTop. For the high row that is y = 388.4.
    const auto l = 1.98f * u;
    return { float (W) - l - 3.0f + 0.5f * l, regionTop + 9.0f * u - l - 3.0f + 0.675f * l };
}

class Neve1073ModulePanelTest : public ::testing::Test
{
protected:
    // The counter is built on the tree's processor, so the tree has to be declared first: members
    // are built in this order and destroyed in reverse. Panels are locals of the tests and are
    // gone before any of these members.
    kol::test::PanelTree tree { { "preamp.neve1073.", "eq.neve1073." } };
    kol::test::GestureCounter gestures { tree.processor() };
    juce::LookAndFeel_V4 lookAndFeel;

    std::unique_ptr<Neve1073ModulePanel> makePanel (Flags flags, int width = W, int height = H)
    {
        auto panel
            = std::make_unique<Neve1073ModulePanel> (tree.state(), lookAndFeel, flags.preamp, flags.eq, flags.hpf);
        panel->setBounds (0, 0, width, height);
        // Resetting last drops whatever was counted while parameters were set up and the panel was
        // built, so a test sees just its own gestures.
        gestures.reset();
        return panel;
    }

    // The controls give their centres and legends in their own coordinates, but the mouse acts on
    // the panel. This adds the child's position and suits direct children of the panel.
    static juce::Point<float> at (juce::Component& child, juce::Point<float> local)
    {
        return child.getPosition().toFloat() + local;
    }
};

// Runs a table of mouse actions, each on a fresh tree and panel, and passes the parameter it
// should reach to expectBinding. A row's outcome therefore cannot depend on the rows before it.
TEST_F (Neve1073ModulePanelTest, EveryControlBindsItsParameter)
{
    using Action = std::function<void (Neve1073ModulePanel&, Mouse&)>;
    struct Binding
    {
        const char* what;
        // Prepares the tree before the panel exists, for rows whose default value would hide the
        // effect.
        std::function<void (kol::test::PanelTree&)> setup;
        Action act;
        const char* id;
        Kind kind;
        float expected;
    };
    // Builds an action that clicks one legend of the drive switch. Legends 0 to 3 stand for 25,
    // 50, 75 and 100, and legend 4 is OFF, value 0.
    const auto driveLegend = [] (int i)
    {
        return [i] (Neve1073ModulePanel& p, Mouse& m)
        {
            auto& s = only<NeveGainSwitch> (p);
            m.click (at (s, s.legendCentre (i)));
        };
    };
    // The returned actions hold a reference to this lambda, so they may be used only while this
    // test body runs. Index 0 is the mid band and 1 the low band, in child order.
    const auto bands = [] (Neve1073ModulePanel& p) { return childrenOf<NeveEqDualControl> (p); };
    const auto ringWheel = [&bands] (int band)
    {
        return [band, &bands] (Neve1073ModulePanel& p, Mouse& m)
        {
            auto* c = bands (p)[size_t (band)];
            // At 0.9 of the outer radius the pointer is over the frequency ring; at the centre, as
            // in potWheel, it is over the gain pot. For the mid band that is 61.6 px out from the
            // centre.
            m.wheelUp (at (*c, Mouse::onArc (c->centre(), 0.9f * c->outerRadius(), 20.0f)));
        };
    };
    const auto potWheel = [&bands] (int band)
    {
        return [band, &bands] (Neve1073ModulePanel& p, Mouse& m)
        {
            auto* c = bands (p)[size_t (band)];
            m.wheelUp (at (*c, c->centre()));
        };
    };
    const auto clickKey = [] (const char* label)
    {
        return [label] (Neve1073ModulePanel& p, Mouse& m)
        { m.click (keyNamed (p, label)->getBounds().getCentre().toFloat()); };
    };
    const auto none = [] (kol::test::PanelTree&) {};

    // The drive starts at OFF, as its tooltip in TooltipsReadAsWritten shows, so the OFF row first
    // sets 50; otherwise the click would have nothing to change. AUTO expects 0 because auto gain
    // is on by default, and IN expects 1 because it switches a bypass.
    const Binding table[] = {
        { "drive -20", none, driveLegend (0), "preamp.neve1073.drive", Kind::continuous, 25.0f },
        { "drive -10", none, driveLegend (1), "preamp.neve1073.drive", Kind::continuous, 50.0f },
        { "drive 0", none, driveLegend (2), "preamp.neve1073.drive", Kind::continuous, 75.0f },
        { "drive +10", none, driveLegend (3), "preamp.neve1073.drive", Kind::continuous, 100.0f },
        { "drive OFF", [] (kol::test::PanelTree& t) { t.setPlain ("preamp.neve1073.drive", 50.0f); }, driveLegend (4),
            "preamp.neve1073.drive", Kind::continuous, 0.0f },
        { "output", none,
            [] (Neve1073ModulePanel& p, Mouse& m)
            {
                // Rotary vertical drag: 250 px cover the whole 30 dB, 25 px up are +3 dB.
                const auto c = only<juce::Slider> (p).getBounds().getCentre().toFloat();
                // The slider is a direct child, so its bounds already give the point in panel
                // coordinates. Screen y grows downwards, which is why an upward drag subtracts: 25
                // / 250 × 30 dB = 3 dB.
                m.press (c);
                m.dragTo (c - juce::Point<float> (0.0f, 25.0f));
                m.release();
            },
            "preamp.neve1073.output", Kind::continuous, 3.0f },
        { "AUTO", none, clickKey ("AUTO"), "preamp.neve1073.autoGain", Kind::toggle, 0.0f },
        { "IN", none, clickKey ("IN"), "preamp.neve1073.bypass", Kind::toggle, 1.0f },
        { "high gain", none,
            [] (Neve1073ModulePanel& p, Mouse& m)
            {
                auto& pot = only<NeveEqGainPot> (p);
                m.wheelUp (at (pot, pot.centre()));
            },
            "eq.neve1073.highGainDb", Kind::continuous, 0.5f },
        { "mid frequency", none, ringWheel (0), "eq.neve1073.midFrequencyHz", Kind::choice, 4.0f },
        { "mid gain", none, potWheel (0), "eq.neve1073.midGainDb", Kind::continuous, 0.5f },
        { "low frequency", none, ringWheel (1), "eq.neve1073.lowFrequencyHz", Kind::choice, 3.0f },
        { "low gain", none, potWheel (1), "eq.neve1073.lowGainDb", Kind::continuous, 0.5f },
        { "high-pass", none,
            [] (Neve1073ModulePanel& p, Mouse& m)
            {
                auto& s = only<NeveBlueSwitch> (p);
                m.click (at (s, s.legendCentre (2)));
            },
            "eq.neve1073.hpfHz", Kind::choice, 2.0f },
        { "EQL", none, clickKey ("EQL"), "eq.neve1073.bypass", Kind::toggle, 1.0f },
    };
    for (const auto& row : table)
    {
        // The panel is created after the tree and the counter and so is destroyed before them at
        // the end of the row.
        kol::test::PanelTree rowTree { { "preamp.neve1073.", "eq.neve1073." } };
        kol::test::GestureCounter counter (rowTree.processor());
        row.setup (rowTree);
        // With preamp and eq set all controls exist, the high-pass included, although hpf is
        // false.
        auto panel = std::make_unique<Neve1073ModulePanel> (rowTree.state(), lookAndFeel, true, true, false);
        panel->setBounds (0, 0, W, H);
        {
            Mouse mouse (*panel);
            // The reset comes after setup and construction, so a preset such as the 50 of the OFF
            // row is not counted as part of the action.
            counter.reset();
            row.act (*panel, mouse);
        }
        // One tolerance serves all rows: 0.051 leaves room for rounding in the dragged value and
        // is still far below the 0.5 of a gain step or the 1 between two choices.
        expectBinding (rowTree, counter, row.what, row.id, row.kind, row.expected, 0.051f);
    }
}

// Goes through all eight combinations and counts children by type. A control that is not live must
// not exist at all, since its place is taken by a ghost and a zone.
TEST_F (Neve1073ModulePanelTest, FlagsChooseTheLiveControls)
{
    for (const auto flags : allFlags())
    {
        auto panel = makePanel (flags);
        const auto name = flags.name();
        EXPECT_EQ (childrenOf<NeveGainSwitch> (*panel).size(), flags.preamp ? 1u : 0u) << name;
        EXPECT_EQ (childrenOf<juce::Slider> (*panel).size(), flags.preamp ? 1u : 0u) << name;
        EXPECT_EQ (keyNamed (*panel, "AUTO") != nullptr, flags.preamp) << name;
        EXPECT_EQ (keyNamed (*panel, "IN") != nullptr, flags.preamp) << name;
        EXPECT_EQ (childrenOf<NeveEqGainPot> (*panel).size(), flags.eq ? 1u : 0u) << name;
        EXPECT_EQ (childrenOf<NeveEqDualControl> (*panel).size(), flags.eq ? 2u : 0u) << name;
        EXPECT_EQ (keyNamed (*panel, "EQL") != nullptr, flags.eq) << name;
        // Either flag brings the high-pass switch, and both together still give one, not two.
        EXPECT_EQ (childrenOf<NeveBlueSwitch> (*panel).size(), flags.eq || flags.hpf ? 1u : 0u) << name;
    }
}

// Builds the expected zones from the flags in the order the panel adds them, because the
// comparison runs index by index. With no flag set there are seven zones; with preamp and eq set
// just the phase key's zone remains.
TEST_F (Neve1073ModulePanelTest, ZonesCoverWhatIsNotLive)
{
    for (const auto flags : allFlags())
    {
        std::vector<std::pair<juce::String, juce::Rectangle<int>>> expected;
        if (!flags.preamp)
        {
            expected.emplace_back (lineAmpText, driveRow);
            expected.emplace_back (lineAmpText, bottomRow);
        }
        if (flags.eq)
        {
            expected.emplace_back (phaseText, phaseRect);
        }
        else
        {
            expected.emplace_back (eqText, highRow);
            expected.emplace_back (eqText, midRow);
            expected.emplace_back (eqText, lowRow);
            // The filter unit keeps its high-pass free. A zone here would swallow the clicks meant
            // for the one live control.
            if (!flags.hpf)
                expected.emplace_back (eqText, hpfRow);
            expected.emplace_back (keyStripText, eqlRect.getUnion (phaseRect));
        }

        auto panel = makePanel (flags);
        const auto zones = childrenOf<NeveLockedZone> (*panel);
        // Stops the test on a mismatch, as the loop below indexes expected with the zone's index.
        ASSERT_EQ (zones.size(), expected.size()) << flags.name();
        for (size_t i = 0; i < zones.size(); ++i)
        {
            EXPECT_EQ (zones[i]->getTooltip(), expected[i].first) << flags.name() << ", zone " << i;
            EXPECT_EQ (zones[i]->getBounds(), expected[i].second) << flags.name() << ", zone " << i;
        }

        // A zone takes the clicks over what it covers: nothing moves.
        Mouse mouse (*panel);
        for (auto* zone : zones)
            mouse.click (zone->getBounds().getCentre().toFloat());
        EXPECT_EQ (gestures.total(), (GestureCounts {})) << flags.name();
    }
}

// Takes a fully live panel as the reference and probes one pixel per part and per padlock in all
// eight combinations. Dead parts must show the reference colour mixed with their background, live
// ones the reference colour itself.
TEST_F (Neve1073ModulePanelTest, DeadHalvesAreGhostedWithPadlocks)
{
    // The values are set before the reference is painted, so that the live controls stand as their
    // ghosts are drawn. With another position or a lit EQL key the colours would differ for a
    // reason other than ghosting.
    tree.setPlain ("eq.neve1073.midFrequencyHz", 0.0f);
    tree.setPlain ("eq.neve1073.lowFrequencyHz", 0.0f);
    tree.setPlain ("eq.neve1073.bypass", 1.0f); // EQL up, as its ghost is drawn
    auto live = makePanel ({ true, true, false });
    const auto reference = kol::test::snapshot (*live);

    // The probe is (70.8, 1101), near the key's left edge and away from the label in its middle.
    const auto eqlProbe = juce::Point<float> (
        float (eqlRect.getX()) + 0.15f * float (eqlRect.getWidth()), float (eqlRect.getCentreY()));
    struct Part
    {
        const char* what;
        juce::Point<float> probe;
        // What lies behind the ghost: the plate's gradient under the knobs, but a fixed dark
        // colour behind the EQL key.
        juce::Colour background;
        std::function<bool (Flags)> ghosted;
    };
    const Part parts[] = {
        { "drive switch", { cx, 13.7f * u }, plateAt ({ cx, 13.7f * u }), [] (Flags f) { return !f.preamp; } },
        { "high pot", { cx, 26.3f * u }, plateAt ({ cx, 26.3f * u }), [] (Flags f) { return !f.eq; } },
        { "mid control", { cx, 42.3f * u }, plateAt ({ cx, 42.3f * u }), [] (Flags f) { return !f.eq; } },
        { "low control", { cx, 56.0f * u }, plateAt ({ cx, 56.0f * u }), [] (Flags f) { return !f.eq; } },
        { "high-pass switch", { cx, 69.7f * u }, plateAt ({ cx, 69.7f * u }),
            [] (Flags f) { return !f.eq && !f.hpf; } },
        { "EQL key", eqlProbe, juce::Colour (0xff0e1012u), [] (Flags f) { return !f.eq; } },
    };
    struct Lock
    {
        const char* what;
        float regionTop;
        std::function<bool (Flags)> shown;
    };
    // Two regions do not start at a row's top. The drive's is 38 + 82 = 120, and the key strip's
    // is 1072 - 27 = 1045. The key strip's padlock is there in every combination, because the
    // phase key is never live.
    const Lock locks[] = {
        { "drive", float (juce::roundToInt (2.8f * u) + int (6.0f * u)), [] (Flags f) { return !f.preamp; } },
        { "high", float (highRow.getY()), [] (Flags f) { return !f.eq; } },
        { "mid", float (midRow.getY()), [] (Flags f) { return !f.eq; } },
        { "low", float (lowRow.getY()), [] (Flags f) { return !f.eq; } },
        { "high-pass", float (hpfRow.getY()), [] (Flags f) { return !f.eq && !f.hpf; } },
        { "key strip", float (juce::roundToInt (78.3f * u) - int (2.0f * u)), [] (Flags) { return true; } },
    };
    const juce::Colour gold { 0xffdebe6eu };

    for (const auto flags : allFlags())
    {
        auto panel = makePanel (flags);
        const auto image = kol::test::snapshot (*panel);
        kol::test::renderPng (*panel, flags.name());
        for (const auto& part : parts)
        {
            const auto shown = kol::test::pixelAt (image, part.probe);
            const auto asLive = kol::test::pixelAt (reference, part.probe);
            if (part.ghosted (flags))
            {
                EXPECT_TRUE (kol::test::colourNear (shown, ghostOf (asLive, part.background), 8))
                    << flags.name() << ": " << part.what << " ghosted at 0.6";
                // Without this check a part whose live colour is close to its background would
                // pass as ghosted even if it were drawn live.
                EXPECT_FALSE (kol::test::near (shown, asLive, 20)) << flags.name() << ": " << part.what;
            }
            else
            {
                EXPECT_TRUE (kol::test::colourNear (shown, asLive, 2)) << flags.name() << ": " << part.what << " live";
            }
        }
        for (const auto& lock : locks)
        {
            const auto body = kol::test::pixelAt (image, padlockBody (lock.regionTop));
            // Present means within 3 of the gold. Absent uses the wide margin of 60, so a faint or
            // blended padlock also fails.
            if (lock.shown (flags))
                EXPECT_TRUE (kol::test::colourNear (body, gold, 3)) << flags.name() << ": " << lock.what << " padlock";
            else
                EXPECT_FALSE (kol::test::near (body, gold, 60)) << flags.name() << ": no " << lock.what << " padlock";
        }
    }
}

// Checks the whole-pixel bounds and then the unrounded knob geometry, at the opening size and at a
// small one, so that a layout with fixed pixel values fails.
TEST_F (Neve1073ModulePanelTest, RowsKeysAndKnobFollowTheDesignUnits)
{
    auto panel = makePanel ({ true, true, false });
    auto& drive = only<NeveGainSwitch> (*panel);
    EXPECT_EQ (drive.getBounds(), driveRow);
    EXPECT_EQ (only<NeveEqGainPot> (*panel).getBounds(), highRow);
    EXPECT_EQ (childrenOf<NeveEqDualControl> (*panel)[0]->getBounds(), midRow);
    EXPECT_EQ (childrenOf<NeveEqDualControl> (*panel)[1]->getBounds(), lowRow);
    EXPECT_EQ (only<NeveBlueSwitch> (*panel).getBounds(), hpfRow);
    EXPECT_EQ (keyNamed (*panel, "EQL")->getBounds(), eqlRect);
    EXPECT_EQ (only<juce::Slider> (*panel).getBounds(), outKnobRect);
    EXPECT_EQ (keyNamed (*panel, "AUTO")->getBounds(), autoRect);
    EXPECT_EQ (keyNamed (*panel, "IN")->getBounds(), inRect);

    struct Centre
    {
        juce::Component* control;
        juce::Point<float> centre;
        float radius;
        juce::Point<float> expected;
        float expectedRadius;
    };
    auto& high = only<NeveEqGainPot> (*panel);
    auto& mid = *childrenOf<NeveEqDualControl> (*panel)[0];
    auto& low = *childrenOf<NeveEqDualControl> (*panel)[1];
    auto& hpf = only<NeveBlueSwitch> (*panel);
    const Centre centres[] = {
        { &drive, drive.centre(), drive.knobRadius(), { cx, 13.7f * u }, 3.3f * u },
        { &high, high.centre(), high.knobRadius(), { cx, 26.3f * u }, 3.6f * u },
        { &mid, mid.centre(), mid.outerRadius(), { cx, 42.3f * u }, 5.0f * u },
        { &low, low.centre(), low.outerRadius(), { cx, 56.0f * u }, 4.7f * u },
        { &hpf, hpf.centre(), hpf.knobRadius(), { cx, 69.7f * u }, 2.9f * u },
    };
    for (const auto& c : centres)
    {
        // Adding the whole-pixel position must give back the exact design centre, so each control
        // has to make up for the rounding of its row. The mid band's centre is 579.09 px: 479 from
        // the row and 100.09 inside it.
        const auto inPanel = c.centre + c.control->getPosition().toFloat();
        EXPECT_NEAR (inPanel.x, c.expected.x, 1.0e-3f);
        EXPECT_NEAR (inPanel.y, c.expected.y, 1.0e-3f);
        EXPECT_NEAR (c.radius, c.expectedRadius, 1.0e-4f);
    }

    // A panel 105 × 480 (u = 4.8): the drive row is (0, 13, 105, 90), its knob at (49.35, 52.76)
    // in the row and 15.84 px in radius.
    auto small = makePanel ({ true, true, false }, 105, 480);
    // The row's top is 2.8 u = 13.44, rounded to 13. The knob's centre is 13.7 u = 65.76 in the
    // panel, which leaves 52.76 inside the row.
    auto& smallDrive = only<NeveGainSwitch> (*small);
    EXPECT_EQ (smallDrive.getBounds(), juce::Rectangle<int> (0, 13, 105, 90));
    EXPECT_NEAR (smallDrive.centre().x, 49.35f, 1.0e-4f);
    EXPECT_NEAR (smallDrive.centre().y, 52.76f, 1.0e-4f);
    EXPECT_NEAR (smallDrive.knobRadius(), 15.84f, 1.0e-4f);
}

// Both EQL and IN switch a bypass, so they are lit at 0 and dark at 1, while AUTO is lit when its
// parameter is on. The steps build on each other: the click leaves IN dark, and the host then
// lights it again.
TEST_F (Neve1073ModulePanelTest, KeysShowTheirSectionsAndInFollowsTheBypassInverted)
{
    tree.setPlain ("preamp.neve1073.bypass", 0.0f);
    auto panel = makePanel ({ true, true, false });
    auto* in = keyNamed (*panel, "IN");
    auto* eql = keyNamed (*panel, "EQL");
    auto* autoKey = keyNamed (*panel, "AUTO");
    EXPECT_TRUE (in->isLit()) << "line amp in circuit";
    EXPECT_TRUE (eql->isLit()) << "EQ in";
    EXPECT_TRUE (autoKey->isLit()) << "auto gain is on by default";
    for (auto* key : { in, eql, autoKey })
        EXPECT_TRUE (key->whiteKeyStyle);

    Mouse mouse (*panel);
    mouse.click (in->getBounds().getCentre().toFloat());
    EXPECT_FLOAT_EQ (tree.plain ("preamp.neve1073.bypass"), 1.0f);
    EXPECT_EQ (gestures.of ("preamp.neve1073.bypass"), (GestureCounts { 1, 1, 1 }));
    EXPECT_FALSE (in->isLit());
    tree.hostSet ("preamp.neve1073.bypass", 0.4f);
    EXPECT_TRUE (in->isLit()) << "lit below 0.5";
    // IN is lit before this step on purpose. NaN < 0.5 is false, so a plain comparison would turn
    // the key dark here; staying lit shows that the value was ignored.
    tree.hostSet ("preamp.neve1073.bypass", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (in->isLit()) << "a value that is not a number changes nothing";

    // The count below is a total over all parameters, so the click on IN has to be cleared first.
    gestures.reset();
    mouse.click (eql->getBounds().getCentre().toFloat());
    EXPECT_FLOAT_EQ (tree.plain ("eq.neve1073.bypass"), 1.0f);
    EXPECT_FALSE (eql->isLit());
    EXPECT_EQ (gestures.total(), (GestureCounts { 1, 1, 1 }));
}

// Starts from values away from the defaults, because a reset of a control already at its default
// would go unnoticed.
TEST_F (Neve1073ModulePanelTest, OnlyTheOutputKnobResetsOnDoubleClick)
{
    tree.setPlain ("preamp.neve1073.output", -6.0f);
    tree.setPlain ("preamp.neve1073.drive", 50.0f);
    tree.setPlain ("eq.neve1073.highGainDb", 5.0f);
    tree.setPlain ("eq.neve1073.midGainDb", 5.0f);
    tree.setPlain ("eq.neve1073.lowGainDb", -5.0f);
    tree.setPlain ("eq.neve1073.hpfHz", 3.0f);
    auto panel = makePanel ({ true, true, false });
    Mouse mouse (*panel);

    auto& drive = only<NeveGainSwitch> (*panel);
    auto& high = only<NeveEqGainPot> (*panel);
    auto& hpf = only<NeveBlueSwitch> (*panel);
    mouse.doubleClick (at (drive, drive.centre()));
    mouse.doubleClick (at (high, high.centre()));
    for (auto* band : childrenOf<NeveEqDualControl> (*panel))
    {
        mouse.doubleClick (at (*band, band->centre()));
        // The dual control is tried on the ring as well as on the pot, as the two drive different
        // parameters.
        mouse.doubleClick (at (*band, Mouse::onArc (band->centre(), 0.9f * band->outerRadius(), 20.0f)));
    }
    mouse.doubleClick (at (hpf, hpf.centre()));
    // Just the changes are checked, so a double-click may open and close a gesture as long as no
    // value moves. The total covers the band gains and frequencies too.
    EXPECT_EQ (gestures.total().changes, 0) << "no other control resets";
    EXPECT_FLOAT_EQ (tree.plain ("preamp.neve1073.drive"), 50.0f);
    EXPECT_FLOAT_EQ (tree.plain ("eq.neve1073.highGainDb"), 5.0f);
    EXPECT_FLOAT_EQ (tree.plain ("eq.neve1073.hpfHz"), 3.0f);

    mouse.doubleClick (outKnobRect.getCentre().toFloat());
    EXPECT_FLOAT_EQ (tree.plain ("preamp.neve1073.output"), 0.0f) << "0 dB";
    // Equal counts mean that all changes since the panel was built belong to the output.
    EXPECT_EQ (gestures.total().changes, gestures.changes ("preamp.neve1073.output"));
    EXPECT_FALSE (gestures.anyOpen());
}

// Reads the tooltips at points of the panel instead of asking the controls, so a zone or neighbour
// lying over a control would show up as a wrong text.
TEST_F (Neve1073ModulePanelTest, TooltipsReadAsWritten)
{
    auto panel = makePanel ({ true, true, false });
    // JUCE components start hidden, and its hit test finds nothing in a hidden one.
    panel->setVisible (true);
    const std::pair<juce::Point<int>, const char*> tips[] = {
        { { juce::roundToInt (cx), juce::roundToInt (13.7f * u) }, "1073 Drive  -  OFF" },
        { outKnobRect.getCentre(), "Output trim -20..+10 dB" },
        { autoRect.getCentre(), "Kolva-Erweiterung: Drive-Loudness-Kompensation" },
        { inRect.getCentre(), "Line-Amp in circuit" },
        { { juce::roundToInt (cx), juce::roundToInt (26.3f * u) }, "1073 High Gain  -  0.0" },
        { { juce::roundToInt (cx), juce::roundToInt (42.3f * u) }, "1073 Mid Gain  -  0.0 @ 1.6" },
        { { juce::roundToInt (cx), juce::roundToInt (56.0f * u) }, "1073 Low Gain  -  0.0 @ 60" },
        { { juce::roundToInt (cx), juce::roundToInt (69.7f * u) }, "1073 HPF  -  OFF" },
        { eqlRect.getCentre(), "1073 EQ in/out (EQL)" },
        { phaseRect.getCentre(), "Phaenumkehrung: im 1073-Prototyp nicht verdrahtet." },
    };
    for (const auto& [where, text] : tips)
        EXPECT_EQ (tooltipAt (*panel, where), juce::String (text)) << where.toString();

    // The filter unit's high-pass explains itself until its first change.
    auto filterUnit = makePanel ({ false, false, true });
    auto& hpf = only<NeveBlueSwitch> (*filterUnit);
    EXPECT_EQ (hpf.getTooltip(), "1073 HPF (Filter): 50/80/160/300 Hz, 18 dB/Okt");
    // Index 2 counts OFF as 0 and 50 as 1, so it reads 80. From this change on the general text
    // replaces the filter unit's own.
    tree.setPlain ("eq.neve1073.hpfHz", 2.0f);
    EXPECT_EQ (hpf.getTooltip(), "1073 HPF  -  80");
}

// The grain has to be repeatable: drawn from a running random source it would differ between two
// paints and flicker whenever a part is repainted. The double scale is compared as well, since its
// pixels are painted separately.
TEST_F (Neve1073ModulePanelTest, GrainIsTheSameOnEveryPaintAndEveryInstance)
{
    auto first = makePanel ({ true, true, false });
    auto second = makePanel ({ true, true, false });
    const auto a = kol::test::snapshot (*first);
    EXPECT_TRUE (kol::test::identical (a, kol::test::snapshot (*first)));
    EXPECT_TRUE (kol::test::identical (a, kol::test::snapshot (*second)));
    EXPECT_TRUE (kol::test::identical (kol::test::snapshot (*first, 2.0f), kol::test::snapshot (*second, 2.0f)));

    // Specks lie on the plate: in a bare stretch some pixels stand out from the plain gradient.
    int specks = 0;
    // Looks at 40 × 20 = 800 pixels at the lower left. The half pixel added to x and y takes the
    // gradient at the pixel's centre, and differences of up to 3 are put down to rounding.
    for (int y = 1300; y < 1340; ++y)
        for (int x = 4; x < 24; ++x)
            if (!kol::test::near (a.getPixelAt (x, y), plateAt ({ float (x) + 0.5f, float (y) + 0.5f }), 3))
                ++specks;
    EXPECT_GT (specks, 0);
}

// Changes parameters from outside and records the repainted areas. A control that invalidated the
// whole panel would also redraw the plate and its neighbours for every automation step.
TEST_F (Neve1073ModulePanelTest, AHostChangeRepaintsOnlyItsControl)
{
    auto panel = makePanel ({ true, true, false });
    // JUCE drops repaint requests of a hidden component, so the panel is shown before the probe is
    // attached.
    panel->setVisible (true);
    kol::test::RepaintProbe probe (*panel);
    tree.setPlain ("eq.neve1073.midGainDb", 4.0f);
    // Makes sure that something was repainted at all, so the containment check does not pass on an
    // empty record.
    EXPECT_FALSE (probe.nothingRepainted());
    EXPECT_TRUE (probe.allInside (midRow));
    // Clearing between the changes keeps the mid row's areas out of the next check, where they
    // would lie outside the drive row.
    probe.clear();
    tree.setPlain ("preamp.neve1073.drive", 100.0f);
    EXPECT_TRUE (probe.allInside (driveRow));
    probe.clear();
    tree.setPlain ("preamp.neve1073.autoGain", 0.0f);
    EXPECT_TRUE (probe.allInside (autoRect));
}

} // namespace
