// The UREI 565 faceplate: its bindings against the registry (the dials writing value and on/off
// without gestures), the dial entries and labels, the range switches, the layout in design units
// within the plate's width, and the power lamp repainted when the bypass changes.

#include "panels/console/UreiFilterPanel.h"
#include "BindingTable.h"
#include "harness/Harness.h"
#include "panels/kit/Text.h"

#include <gtest/gtest.h>

using kol::test::BindingRow;
using kol::test::GestureCounts;

namespace
{

using Kind = BindingRow::Kind;

// The panel is built on the tree's state, so the tree has to be declared first; it is then also
// destroyed after the panel.
class UreiFilterPanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "filter.urei565." } };
    UreiFilterPanel panel { tree.state() };

    // The size has to be set before a test presses anything, because pointer positions are worked
    // out from the bounds of the controls.
    void SetUp() override { panel.setBounds (0, 0, UreiFilterPanel::openingWidth, UreiFilterPanel::openingHeight); }
};

// Each row names a parameter, the control bound to it, how to read that control, a value with the
// reading it must produce, and a gesture with the counts of begins, ends and changes it must
// cause.
TEST_F (UreiFilterPanelTest, BindsItsDialsPotsSwitchesAndBypassToTheRegistry)
{
    // The reader runs the poll before it looks at the index; read directly, the dial would still
    // show the entry from before the parameter was set. The counts 0, 0, 1 stand for a bare write
    // without a gesture.
    const auto dial = [] (const char* id, UreiDial& d, float hz, float shown, const char* onId)
    {
        return BindingRow { id, Kind::continuous, &d,
            [&d]
            {
                kol::test::tick (*d.poll);
                return float (d.getIndex());
            },
            hz, shown, kol::test::wheelUpOnce, { 0, 0, 1 }, onId };
    };
    // Unlike the dials, a pot wraps its wheel step in a gesture: one begin, one end and one
    // change.
    const auto pot = [] (const char* id, NevePot& p)
    {
        return BindingRow { id, Kind::continuous, &p, [&p] { return p.getValue(); }, 0.5f, 0.5f, kol::test::wheelUpOnce,
            { 1, 1, 1 } };
    };
    // Near the middle of a range switch every legend box lies: a press there selects OUT.
    const auto range = [] (const char* id, NeveBlueSwitch& s)
    {
        // The row starts from position 2 so that the press, which selects OUT, is a real change;
        // starting on OUT there would be no change to count.
        return BindingRow { id, Kind::choice, &s, [&s] { return float (s.getIndex()); }, 2.0f, 2.0f,
            kol::test::clickOnce, { 1, 1, 1 } };
    };
    kol::test::expectBindings (tree, panel,
        {
            // The cutoffs are off by default: the dial shows OFF, a step up writes the first value
            // and switches the cutoff on.
            dial ("filter.urei565.hpfHz", panel.hpfDial, 100.0f, 0.0f, "filter.urei565.hpfOn"),
            dial ("filter.urei565.lpfHz", panel.lpfDial, 8000.0f, 0.0f, "filter.urei565.lpfOn"),
            dial ("filter.urei565.np1Hz", panel.np1Dial, 100.0f, 9.0f, nullptr),
            dial ("filter.urei565.np2Hz", panel.np2Dial, 200.0f, 21.0f, nullptr),
            pot ("filter.urei565.np1Fine", panel.np1Fine),
            pot ("filter.urei565.np2Fine", panel.np2Fine),
            pot ("filter.urei565.np1Bal", panel.np1Bal),
            pot ("filter.urei565.np2Bal", panel.np2Bal),
            range ("filter.urei565.np1Range", panel.np1Range),
            range ("filter.urei565.np2Range", panel.np2Range),
            { "filter.urei565.bypass", Kind::toggle, &panel.bypassToggle,
                [this] { return panel.bypassToggle.getToggleState() ? 1.0f : 0.0f; }, 1.0f, 1.0f, kol::test::clickOnce,
                { 1, 1, 1 } },
        });
    // These values are what the gestures in the table left behind. The low cut held 100 Hz but was
    // off, so its step up started from OFF and wrote the first entry, 20 Hz, not the neighbour of
    // 100. The high cut went from 8000 to 3000 Hz in the same way.
    EXPECT_FLOAT_EQ (tree.plain ("filter.urei565.hpfHz"), 20.0f);
    EXPECT_FLOAT_EQ (tree.plain ("filter.urei565.hpfOn"), 1.0f);
    EXPECT_FLOAT_EQ (tree.plain ("filter.urei565.lpfHz"), 3000.0f);
    EXPECT_FLOAT_EQ (tree.plain ("filter.urei565.lpfOn"), 1.0f);
    // The notch has no OFF entry, so its step starts from the value itself: 200 Hz goes to 210.
    EXPECT_FLOAT_EQ (tree.plain ("filter.urei565.np2Hz"), 210.0f);
    for (auto* s : { &panel.np1Range, &panel.np2Range })
    {
        EXPECT_EQ (s->getLabels(), (juce::StringArray { "OUT", "X1", "X10", "X100" }));
        EXPECT_EQ (s->getIndex(), 0);
    }
    EXPECT_EQ (tree.choice ("filter.urei565.np1Range").choices.size(), 4);
    EXPECT_TRUE (panel.bypassToggle.inverted);
}

TEST_F (UreiFilterPanelTest, DialEntriesAndTheirLabels)
{
    // Joining the labels into one line checks their text, number and order in a single comparison,
    // and a failure prints the whole scale.
    const auto labels = [] (const std::vector<UreiDial::Entry>& entries)
    {
        juce::StringArray all;
        for (const auto& e : entries)
            all.add (e.label);
        return all.joinIntoString (" ");
    };
    EXPECT_EQ (labels (panel.hpfDial.getEntries()),
        "OFF 20 25 30 40 50 60 70 80 90 100 110 120 125 130 135 140 150 160 170 180 190 200 210 220");
    EXPECT_EQ (
        labels (panel.lpfDial.getEntries()), "OFF 3k 3.5k 4k 5k 6k 7k 8k 9k 10k 11k 12k 12.5k 14k 16k 18k 20k 22k");
    // Cuts the text after "OFF ", so the notch scale has to equal the low cut scale without its
    // first entry.
    EXPECT_EQ (labels (panel.np1Dial.getEntries()),
        labels (panel.hpfDial.getEntries()).fromFirstOccurrenceOf ("OFF ", false, false));
    EXPECT_EQ (labels (panel.np2Dial.getEntries()), labels (panel.np1Dial.getEntries()));
    for (const auto* dial : { &panel.hpfDial, &panel.lpfDial, &panel.np1Dial, &panel.np2Dial })
        for (size_t i = 0; i < dial->getEntries().size(); ++i)
        {
            const auto& e = dial->getEntries()[i];
            EXPECT_EQ (e.isOff, e.label == "OFF");
            // Only the high cut prints in kilohertz: "12.5k" loses its k, reads as 12.5 and must
            // match 12500 Hz. The other labels are the value in hertz as it stands.
            const auto kilo = dial == &panel.lpfDial ? 1000.0f : 1.0f;
            if (!e.isOff)
            {
                EXPECT_FLOAT_EQ (e.value, e.label.trimCharactersAtEnd ("k").getFloatValue() * kilo) << e.label;
            }
        }
    // 12.005 is close enough to 12 to drop the decimal. 12.01 is not, and prints with one decimal
    // even though that decimal is a zero.
    EXPECT_EQ (UreiFilterPanel::kiloLabel (12005.0f), "12k");
    EXPECT_EQ (UreiFilterPanel::kiloLabel (12010.0f), "12.0k") << "a hundredth off the whole number keeps its decimal";

    // The tooltips are German text for the user and are compared word for word, so a change of
    // wording has to be made here as well.
    EXPECT_EQ (
        panel.hpfDial.getTooltip(), "LOW FREQ CUTOFF - die Zahl im weissen Fenster ist die Einstellung (OFF = aus)");
    EXPECT_EQ (
        panel.lpfDial.getTooltip(), "HIGH FREQ CUTOFF - die Zahl im weissen Fenster ist die Einstellung (OFF = aus)");
    EXPECT_EQ (panel.np1Dial.getTooltip(), "NOTCH/PEAK - Skalenzahl im Fenster x Range, +/- Fine");
    EXPECT_EQ (panel.np2Dial.getTooltip(), "NOTCH/PEAK - Skalenzahl im Fenster x Range, +/- Fine");
    EXPECT_EQ (panel.bypassToggle.getTooltip(), "BYPASS - Filter-Set ein / aus");
    EXPECT_EQ (panel.np1Range.getTooltip(), "RANGE - OUT = Notch/Peak aus, X1 / X10 / X100 = Frequenzfaktor");
}

TEST_F (UreiFilterPanelTest, LowCutoffOffShowsOffAndOneStepClockwiseSwitchesItOnAtTwentyHertz)
{
    // Leaves a frequency behind the switched-off cutoff. The later step must write 20 Hz, which
    // shows that turning starts from the displayed OFF and not from the stored 150.
    tree.setPlain ("filter.urei565.hpfHz", 150.0f);
    kol::test::tick (*panel.hpfDial.poll);
    EXPECT_EQ (panel.hpfDial.getIndex(), 0) << "OFF whatever the frequency holds";
    kol::test::GestureCounter gestures (tree.processor());
    kol::test::Mouse mouse (panel);
    const auto c = panel.hpfDial.getBounds().toFloat().getCentre();
    // The mouse acts on the panel, so the arc runs around the dial's centre in panel coordinates.
    // 1.05 × 11.25° is 11.8°, one step with a little to spare.
    mouse.dragArc (c, 40.0f, 10.0f, 10.0f + 1.05f * 270.0f / 24.0f);
    EXPECT_FLOAT_EQ (tree.plain ("filter.urei565.hpfHz"), 20.0f);
    EXPECT_FLOAT_EQ (tree.plain ("filter.urei565.hpfOn"), 1.0f);
    EXPECT_EQ (gestures.total().begins, 0);
}

TEST_F (UreiFilterPanelTest, RangeSwitchesPointAtTheirFourAnglesAndSelectOutNearTheirCentre)
{
    auto& s = panel.np1Range;
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ (s.angleDegFor (i), UreiFilterPanel::rangeAnglesDeg[size_t (i)]);
    // Starts at X100, the far end from OUT, so a press that did nothing would be noticed.
    tree.setPlain ("filter.urei565.np1Range", 3.0f);
    kol::test::Mouse mouse (panel);
    // The switch gives its centre in its own coordinates; adding its position turns that into
    // panel coordinates for the mouse.
    const auto c = s.getPosition().toFloat() + s.centre();
    // The press lands 0.58 of a knob radius from the centre, so it is off the exact middle and
    // still selects OUT.
    mouse.click (c + juce::Point<float> (0.5f * s.knobRadius(), 0.3f * s.knobRadius()));
    EXPECT_EQ (s.getIndex(), 0) << "OUT";
    mouse.wheelUp (c);
    EXPECT_EQ (s.getIndex(), 1);
}

TEST_F (UreiFilterPanelTest, LaysOutInDesignUnitsWithinThePlatesWidth)
{
    EXPECT_FLOAT_EQ (UreiFilterPanel::aspect, 968.0f / 257.0f);
    for (const auto& [w, h] : { std::pair { 1400, 371 }, { 2800, 742 }, { 968, 257 } })
    {
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
        panel.setBounds (0, 0, w, h);
        // One design unit is the height divided by 257, and the same factor scales the x
        // positions. At 1400 x 371 it is about 1.444, at 968 x 257 exactly 1.
        const auto d = float (h) / 257.0f;
        for (const auto& [dial, x, y] :
            { std::tuple { &panel.hpfDial, 140.0f, 87.0f }, { &panel.lpfDial, 840.0f, 84.0f },
                { &panel.np1Dial, 370.0f, 87.0f }, { &panel.np2Dial, 606.0f, 87.0f } })
        {
            // Component bounds are whole pixels, so a centre may be off by up to a pixel. The
            // radius is kept as a float and has to match directly.
            EXPECT_NEAR (dial->getBounds().toFloat().getCentreX(), x * d, 1.0f);
            EXPECT_NEAR (dial->getBounds().toFloat().getCentreY(), y * d, 1.0f);
            EXPECT_FLOAT_EQ (dial->knobRadius(), 48.0f * d);
        }
        for (const auto& [pot, x] : { std::pair { &panel.np1Fine, 375.0f }, { &panel.np2Fine, 602.0f },
                 { &panel.np1Bal, 448.0f }, { &panel.np2Bal, 675.0f } })
        {
            EXPECT_NEAR (pot->getBounds().toFloat().getCentreX(), x * d, 1.0f);
            EXPECT_FLOAT_EQ (pot->knobRadius(), 15.0f * d);
        }
        for (const auto& [s, x] : { std::pair { &panel.np1Range, 298.0f }, { &panel.np2Range, 525.0f } })
        {
            // The switch's centre is not tied to whole pixels, so its tolerance is a thousandth of
            // a pixel where the dials and pots are allowed a full one.
            EXPECT_NEAR (
                (s->getPosition().toFloat() + s->centre()).getDistanceFrom ({ x * d, 212.0f * d }), 0.0f, 1.0e-3f);
            EXPECT_FLOAT_EQ (s->knobRadius(), 16.0f * d);
        }
        // Position and size are rounded one by one, not as left and right edges. At a height of
        // 371 this gives x 281, y 263, width 58 and height 81.
        EXPECT_EQ (panel.bypassToggle.getBounds(),
            juce::Rectangle<int> (juce::roundToInt (195.0f * d), juce::roundToInt (182.0f * d),
                juce::roundToInt (40.0f * d), juce::roundToInt (56.0f * d)));

        // At the faceplate's aspect every control and the widest printing, the footer, lie on the plate.
        const auto plate = panel.getLocalBounds();
        for (auto* child : panel.getChildren())
            EXPECT_TRUE (plate.contains (child->getBounds())) << child->getBounds().toString();
        const auto footer = n73::textBox ("UNITED RECORDING ELECTRONICS INDUSTRIES - NORTH HOLLYWOOD CALIFORNIA",
            { 817.0f * d, 250.0f * d }, 5.0f * d, juce::Justification::centred);
        EXPECT_LT (footer.getRight(), float (w));
    }
}

TEST_F (UreiFilterPanelTest, PowerLampGoesDarkWithTheBypassAndIsRepaintedWhenItChanges)
{
    panel.setVisible (true);
    const auto lamp = panel.powerLampCentre();
    // The painted toggle's place in design units, 770, 180, 48 x 44, scaled by 371 / 257. The
    // numbers hold only for a panel 371 pixels high and have to follow if the opening height
    // changes.
    const auto toggleArt = juce::Rectangle<int> (juce::roundToInt (770.0f * 371.0f / 257.0f),
        juce::roundToInt (180.0f * 371.0f / 257.0f), juce::roundToInt (48.0f * 371.0f / 257.0f),
        juce::roundToInt (44.0f * 371.0f / 257.0f));
    // Taken with the bypass still off; both rounds of the loop compare the painted toggle with
    // this one picture.
    const auto before = kol::test::snapshot (panel);
    EXPECT_TRUE (panel.powerLampLit());
    EXPECT_GT (kol::test::pixelAt (before, lamp).getBrightness(), 0.6f);

    const auto area = panel.powerLampArea();
    // Bypass on comes first because the lamp starts lit; each round is then a real change that has
    // to cause a repaint.
    for (const auto& [bypass, lit] : { std::pair { 1.0f, false }, { 0.0f, true } })
    {
        kol::test::RepaintProbe probe (panel);
        tree.setPlain ("filter.urei565.bypass", bypass);
        // One repainted area alone has to contain the whole lamp; several that cover it only
        // together do not count.
        bool covered = false;
        for (const auto& a : probe.areas())
            covered = covered || a.contains (area);
        EXPECT_TRUE (covered) << "the host's bypass repaints the power lamp";
        probe.release();
        EXPECT_EQ (panel.powerLampLit(), lit);
        const auto after = kol::test::snapshot (panel);
        EXPECT_EQ (kol::test::pixelAt (after, lamp).getBrightness() > 0.6f, lit);
        // A clipped image shares the pixels of the picture it is cut from, so each cut is copied
        // into an image of its own before the comparison.
        const auto toggleBefore = before.getClippedImage (toggleArt), toggleAfter = after.getClippedImage (toggleArt);
        EXPECT_TRUE (kol::test::identical (toggleBefore.createCopy(), toggleAfter.createCopy()))
            << "the painted power toggle does not move";
    }
    // A click on the bypass toggle repaints the lamp too.
    kol::test::Mouse mouse (panel);
    // The loop ended with the bypass off and the lamp lit, so this one click switches the bypass
    // on and the lamp has to go dark.
    mouse.click (panel.bypassToggle.getBounds().toFloat().getCentre());
    EXPECT_FALSE (panel.powerLampLit());
    EXPECT_LT (kol::test::pixelAt (kol::test::snapshot (panel), lamp).getBrightness(), 0.4f);
}

} // namespace
