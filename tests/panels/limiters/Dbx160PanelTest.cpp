// The dbx 160 faceplate: its bindings (the meter keys write "limiter.dbx160.meter" without a
// gesture, in one radio group), the design rectangle, the two meter laws, the threshold LEDs, and
// the keys following the meter parameter when the host changes it.

#include "panels/console/Dbx160Panel.h"
#include "LimiterTestSupport.h"
#include "panels/kit/La2aToggle.h"

#include <gtest/gtest.h>

using kol::test::GestureCounts;
using limtest::Binding;
using limtest::Kind;

namespace
{

constexpr int W = 1400, H = 576; // the solo window's opening size
constexpr auto meterId = "limiter.dbx160.meter";

// The inherited fixture supplies the panel, the parameter tree and the readings. This class adds
// access to the three meter keys by their place on the faceplate.
class Dbx160PanelTest : public limtest::FaceplateTest<Dbx160Panel>
{
protected:
    Dbx160PanelTest()
        : FaceplateTest ("limiter.dbx160.", W, H)
    {
    }

    // The keys stand at 0.36, 0.48 and 0.60 of the design width, in the order of the meter
    // parameter's values 0, 1 and 2.
    juce::Point<float> keyCentre (int j) const
    {
        const auto d = panel.design();
        return { d.x0 + (0.36f + 0.12f * float (j)) * d.pw, d.y0 + 0.66f * d.ph };
    }

    // Finds the key by its position, as a mouse would. A button must stand at that point, because
    // the result of the cast is dereferenced.
    juce::Button& key (int j) { return *dynamic_cast<juce::Button*> (limtest::controlAt (panel, keyCentre (j))); }

    std::vector<bool> keysOn()
    {
        return { key (0).getToggleState(), key (1).getToggleState(), key (2).getToggleState() };
    }
};

// Lists each control by its place, its parameter and the way it writes. The meter keys are plain
// writes and so also name the value they set.
TEST_F (Dbx160PanelTest, BindingsTable)
{
    const auto d = panel.design();
    limtest::checkBindings (tree, panel,
        {
            { d.at (0.17f, 0.46f), "limiter.dbx160.threshold", Kind::continuous },
            { d.at (0.41f, 0.46f), "limiter.dbx160.ratio", Kind::choice },
            { d.at (0.62f, 0.45f), "limiter.dbx160.outputGain", Kind::continuous },
            { keyCentre (0), meterId, Kind::plainWrite, 0.0f },
            { keyCentre (1), meterId, Kind::plainWrite, 1.0f },
            { keyCentre (2), meterId, Kind::plainWrite, 2.0f },
            { { d.x0 + 0.1f * d.pw, d.y0 + 0.74f * d.ph }, "limiter.dbx160.bypass", Kind::toggle },
        });
}

TEST_F (Dbx160PanelTest, MeterKeysAreOneRadioGroupThatWritesTheMeterWithoutAGesture)
{
    // Key 2 must be lit before anything is clicked, which also makes the click on key 1 a real
    // change.
    EXPECT_EQ (keysOn(), (std::vector<bool> { false, false, true })) << "GAIN CHANGE by default";
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ (key (j).getRadioGroupId(), key (0).getRadioGroupId());
    // JUCE treats group 0 as no group, so equal ids alone would not prove that the keys exclude
    // one another.
    EXPECT_NE (key (0).getRadioGroupId(), 0);

    kol::test::GestureCounter gestures (tree.processor());
    kol::test::Mouse mouse (panel);
    // Made just before the click, so it records the repaints the click causes.
    kol::test::RepaintProbe probe (panel);
    mouse.click (keyCentre (1));
    EXPECT_FLOAT_EQ (tree.plain (meterId), 1.0f);
    EXPECT_EQ (gestures.of (meterId), (GestureCounts { 0, 0, 1 })) << "one plain change, no gesture";
    // The total equals the meter's own counts, so the click touched no other parameter.
    EXPECT_EQ (gestures.total(), gestures.of (meterId));
    EXPECT_EQ (keysOn(), (std::vector<bool> { false, true, false }));
    EXPECT_EQ (panel.meterPosition(), 1);
    EXPECT_EQ (probe.unionArea(), panel.getLocalBounds()) << "the whole panel repaints";
}

// Sets the parameter from outside and checks the panel straight away, without a tick in between.
TEST_F (Dbx160PanelTest, AHostChangeOfTheMeterMovesTheLitKeyAndTheMeterAtOnce)
{
    readings.grDb = 12.0f;
    readings.level = 0.125f;
    // Lets the poll take over the readings first, so that the repaints below come from the
    // parameter and not from a moved reading.
    kol::test::tick (panel);
    // The order matters: the meter starts at 2, so going to 0, then 2, then 1 makes every step a
    // real change.
    for (const auto& [index, expected] : { std::pair { 0, 0 }, std::pair { 2, 2 }, std::pair { 1, 1 } })
    {
        kol::test::RepaintProbe probe (panel);
        tree.setPlain (meterId, float (index));
        EXPECT_EQ (panel.meterPosition(), expected);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (key (k).getToggleState(), k == expected) << index;
        // The repaint has to cover the meter at least; a larger area is fine.
        EXPECT_TRUE (probe.unionArea().contains (panel.meterArea().toNearestInt())) << index;
    }
    // A host value that is not a number: the keys show what the parameter makes of it.
    tree.hostSet (meterId, std::numeric_limits<float>::quiet_NaN());
    // The expected position is read back from the parameter, so the test asks for agreement
    // between the two and fixes no particular value.
    EXPECT_EQ (panel.meterPosition(), juce::roundToInt (tree.plain (meterId)));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (key (k).getToggleState(), k == panel.meterPosition());
}

// Checks each law twice, as a number from needleFor and as a needle found in the drawn panel.
TEST_F (Dbx160PanelTest, MeterLawsForTheLevelAndTheGainChange)
{
    struct Case
    {
        int meter;
        float grDb, level, needle;
    };
    // Gain change follows 0.667 − dB / 60, and the level follows (dBFS + 58) / 60, both held to
    // 0..1. A reduction of 60 dB gives −0.333 and stops at 0; a level of 4 is about 12 dBFS, gives
    // 1.17 and stops at 1. Levels of zero or below rest at the left end.
    const Case cases[] = {
        { 2, 0.0f, 0.0f, 0.667f }, // no reduction at the "0" mark
        { 2, 20.0f, 0.0f, 0.667f - 20.0f / 60.0f }, // 20 dB at "-20"
        { 2, 40.0f, 0.0f, 0.667f - 40.0f / 60.0f }, // a hair from the left end
        { 2, 60.0f, 0.0f, 0.0f },
        { 2, -30.0f, 0.0f, 1.0f },
        { 0, 12.0f, 1.0f, 58.0f / 60.0f }, // 0 dBFS just below "+20"
        { 1, 12.0f, 0.125f, (20.0f * std::log10 (0.125f) + 58.0f) / 60.0f }, // about −18 dBFS at "0"
        { 0, 12.0f, 0.0f, 0.0f },
        { 1, 0.0f, -1.0f, 0.0f },
        { 1, 0.0f, 4.0f, 1.0f },
    };
    const auto meter = panel.meterArea();
    const auto pivot = limui::meterPivot (meter);
    const auto radius = 1.2f * limui::meterWindow (meter).getHeight();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.meter) + ": " + juce::String (c.grDb) + " dB, level " + juce::String (c.level));
        EXPECT_NEAR (Dbx160Panel::needleFor (c.meter, c.grDb, c.level), c.needle, 1.0e-5f);
        // The parameter chooses the law and the tick takes over the readings; both must happen
        // before the snapshot.
        tree.setPlain (meterId, float (c.meter));
        readings.grDb = c.grDb;
        readings.level = c.level;
        kol::test::tick (panel);
        // The angle comes from the expected value, not from the panel, so the picture is checked
        // independently of needleFor.
        const auto deg = limui::needleDeg (c.needle, -31.0f, 31.0f);
        const auto image = kol::test::snapshot (panel);
        EXPECT_TRUE (limtest::dark (image, limtest::polar (pivot, 0.9f * radius, deg)));
        // The second sample lies 15° towards the middle, so it stays on the scale even when the
        // needle is at ±31°. It shows that the dark spot is the needle and not the face.
        EXPECT_FALSE (
            limtest::dark (image, limtest::polar (pivot, 0.9f * radius, deg > 0.0f ? deg - 15.0f : deg + 15.0f)));
    }
}

// The switch-over lies above 0.06 dB and includes 0.1 dB itself.
TEST_F (Dbx160PanelTest, BelowAndAboveLedsAreNeverLitTogether)
{
    const auto d = panel.design();
    for (const auto& [gr, above] : { std::pair { 0.0f, false }, std::pair { 0.06f, false }, std::pair { 0.1f, true },
             std::pair { 0.12f, true }, std::pair { 25.0f, true }, std::pair { 0.0f, false } })
    {
        // Without this detour the step from 0.06 to 0.1 would move by just 0.04 dB, under the
        // poll's threshold of 0.05, and the old value would stay on show.
        readings.grDb = 50.0f; // far from every case, so that each one is taken over
        kol::test::tick (panel);
        readings.grDb = gr;
        kol::test::tick (panel);
        const auto image = kol::test::snapshot (panel);
        // Both lamps are read from the same picture with opposite expectations, so both lit or
        // both dark would fail.
        EXPECT_EQ (limtest::lampLit (image, d.at (0.1f, 0.255f)), !above) << gr;
        EXPECT_EQ (limtest::lampLit (image, d.at (0.23f, 0.255f)), above) << gr;
    }
}

TEST_F (Dbx160PanelTest, DesignRectangleAtThreeHundredByOneHundred)
{
    panel.setBounds (0, 0, 300, 100);
    const auto d = panel.design();
    // The rectangle is centred: (300 − 238) / 2 = 31 on either side. The unit u is a hundredth of
    // its height, 96 / 100.
    EXPECT_NEAR (d.pw, 238.0f, 1.0e-3f);
    EXPECT_NEAR (d.x0, 31.0f, 1.0e-3f);
    EXPECT_NEAR (d.ph, 96.0f, 1.0e-3f);
    EXPECT_NEAR (d.u, 0.96f, 1.0e-5f);
    // The point is 0.41 and 0.46 of the design rectangle: 31 + 0.41 × 238 = 128.58 and 2 + 0.46 ×
    // 96 = 46.16.
    auto* ratio = dynamic_cast<NeveBlueSwitch*> (limtest::controlAt (panel, { 128.58f, 46.16f }));
    ASSERT_NE (ratio, nullptr);
    // The switch reports its centre in its own coordinates, so its position is added to compare it
    // on the panel.
    const auto centre = ratio->centre() + ratio->getPosition().toFloat();
    EXPECT_NEAR (centre.x, 128.58f, 1.0e-3f);
    EXPECT_NEAR (centre.y, 46.16f, 1.0e-3f);
    // The radius scales with the rectangle: 10 × 0.96 = 9.6.
    EXPECT_NEAR (ratio->knobRadius(), 9.6f, 1.0e-4f);
    EXPECT_EQ (ratio->angleDegFor (0), 200.0f);
    EXPECT_EQ (ratio->angleDegFor (8), 120.0f);
}

TEST_F (Dbx160PanelTest, FixedTooltips)
{
    const auto d = panel.design();
    // The texts are compared as literals, so a change of wording on the panel has to be made here
    // as well.
    limtest::expectTooltips (panel,
        { { d.at (0.17f, 0.46f), "THRESHOLD 10 mV - 3 V" }, { d.at (0.41f, 0.46f), "COMPRESSION 1:1 - inf" },
            { d.at (0.62f, 0.45f), "OUTPUT GAIN -20..+20" }, { keyCentre (0), "METER: INPUT" },
            { keyCentre (1), "METER: OUTPUT" }, { keyCentre (2), "METER: GAIN CHANGE" } });
}

} // namespace
