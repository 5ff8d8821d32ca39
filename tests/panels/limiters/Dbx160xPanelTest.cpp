// The dbx 160X faceplate: its bindings, the keys' starting states and sizes, the level and
// gain-reduction ladders, the threshold indicator, and the key LEDs that follow their keys at
// silence, by a click or from the host.

#include "panels/console/Dbx160xPanel.h"
#include "LimiterTestSupport.h"

#include <gtest/gtest.h>

using limtest::Kind;

namespace
{

constexpr int W = 1400, H = 128; // the solo window's opening size
// Runs parallel to keyIds: index i names the same key in both arrays, and the tests below use that
// index throughout.
constexpr float keyX[] = { 0.22f, 0.265f, 0.41f, 0.63f };
const char* const keyIds[]
    = { "limiter.dbx160x.bypass", "limiter.dbx160x.slave", "limiter.dbx160x.overEasy", "limiter.dbx160x.display" };

class Dbx160xPanelTest : public limtest::FaceplateTest<Dbx160xPanel>
{
protected:
    Dbx160xPanelTest()
        : FaceplateTest ("limiter.dbx160x.", W, H)
    {
    }

    // Looks the key up by its place, so i must be 0 to 3 and a button must stand there for the
    // cast to succeed.
    juce::Button& key (int i) { return *dynamic_cast<juce::Button*> (limtest::controlAt (panel, at (keyX[i], 0.62f))); }

    /** The lit steps of a ladder, from the bottom. */
    std::vector<bool> ladder (const juce::Image& image, bool level)
    {
        std::vector<bool> lit;
        // The level ladder has 21 steps and the gain-reduction ladder 11. Each step's own centre
        // is sampled.
        for (int k = 0; k < (level ? 21 : 11); ++k)
            lit.push_back (limtest::lampLit (image, level ? panel.levelStepCentre (k) : panel.grStepCentre (k)));
        return lit;
    }

    // Builds the expected ladder: n lit steps from the bottom, the rest dark. n must not exceed
    // the number of steps, as fill_n writes n entries.
    static std::vector<bool> firstLit (int n, int of)
    {
        std::vector<bool> lit (size_t (of), false);
        std::fill_n (lit.begin(), n, true);
        return lit;
    }
};

// The two knobs and the ratio switch are listed by hand; the four keys are appended from the
// parallel arrays.
TEST_F (Dbx160xPanelTest, BindingsTable)
{
    std::vector<limtest::Binding> rows = {
        { at (0.345f, 0.46f), "limiter.dbx160x.threshold", Kind::continuous },
        { at (0.48f, 0.46f), "limiter.dbx160x.ratio", Kind::choice },
        { at (0.57f, 0.46f), "limiter.dbx160x.outputGain", Kind::continuous },
    };
    for (int i = 0; i < 4; ++i)
        rows.push_back ({ at (keyX[i], 0.62f), keyIds[i], Kind::toggle });
    limtest::checkBindings (tree, panel, rows);
}

// A lit key means that its parameter is on, so OVER EASY is the one key that starts pressed.
TEST_F (Dbx160xPanelTest, OverEasyStartsOnAndTheKeysAreNotInverted)
{
    EXPECT_FALSE (key (0).getToggleState());
    EXPECT_FALSE (key (1).getToggleState());
    EXPECT_TRUE (key (2).getToggleState());
    EXPECT_FALSE (key (3).getToggleState());
    const std::pair<int, const char*> tips[] = { { 0, "BYPASS" }, { 1, "SLAVE (Stereo-Kopplung, nur Anzeige)" },
        { 2, "OVER EASY - weiches Knie" }, { 3, "DISPLAY - Input / Output" } };
    for (auto& [i, tip] : tips)
        EXPECT_EQ (key (i).getTooltip(), tip);
}

TEST_F (Dbx160xPanelTest, KeySizesAtElevenFortyByOneHundredFive)
{
    panel.setBounds (0, 0, 1140, 105);
    // The centre of these whole-pixel bounds, (250.5, 65.5), lies within half a pixel of 0.22 ×
    // 1140 = 250.8 and 0.62 × 105 = 65.1.
    EXPECT_EQ (key (0).getBounds(), juce::Rectangle<int> (239, 58, 23, 15));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ (key (i).getBounds().getWidth(), 23);
}

// Runs readings at and beyond the limits through the poll and reads both ladders and the indicator
// from one picture.
TEST_F (Dbx160xPanelTest, LadderLaws)
{
    struct Case
    {
        float grDb, level;
        int levelLit, grLit, indicator; // indicator: 0 green, 1 amber, 2 red
    };
    // The level scale reads 18 above dBFS, so 0.5 is −6 + 18 = about 12 and lights all steps up to
    // +10. The indicator turns amber at 0.1 dB and red at 3 dB, both inclusive: 2.99 is still
    // amber. Negative reduction counts as none.
    const Case cases[] = {
        { 0.0f, 1.0f, 20, 0, 0 }, // 0 dBFS reads +18: every step but +20
        { 0.05f, 0.125f, 11, 0, 0 }, // about −18 dBFS: up to −1, no red step
        { 0.1f, 0.0f, 0, 0, 1 }, // no level: −42, nothing lit
        { 2.99f, 0.001f, 0, 2, 1 }, // −60 dBFS floors at −42 on the panel
        { 3.0f, 0.5f, 19, 3, 2 }, // −6 dBFS: up to +10
        { 40.0f, 8.0f, 21, 11, 2 },
        { -3.0f, -1.0f, 0, 0, 0 },
    };
    const juce::Point<float> indicator[] = { at (0.395f, 0.24f), at (0.41f, 0.24f), at (0.425f, 0.24f) };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.grDb) + " dB, level " + juce::String (c.level));
        readings.grDb = c.grDb;
        readings.level = c.level;
        // Neighbouring rows must differ enough in at least one reading for the poll to take them
        // over. From 2.99 to 3 dB is too small a move, but the level jumps from 0.001 to 0.5 and
        // brings both along.
        kol::test::tick (panel);
        const auto image = kol::test::snapshot (panel);
        EXPECT_EQ (ladder (image, true), firstLit (c.levelLit, 21));
        EXPECT_EQ (ladder (image, false), firstLit (c.grLit, 11));
        // Exactly one of the three lamps may be lit, so the other two are checked to be dark.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (limtest::lampLit (image, indicator[i]), i == c.indicator) << i;
    }
}

// No tick happens in this test, so the repaints must come from the key change itself and not from
// the meter poll.
TEST_F (Dbx160xPanelTest, KeyLedsFollowTheirKeysAtSilenceByAClickOrFromTheHost)
{
    const auto u = float (H) / 100.0f;
    struct Lamp
    {
        int key;
        juce::Point<float> centre;
        bool litWhileOn;
    };
    // The DISPLAY key has two lamps with opposite sense: one is lit while the key is on, the other
    // while it is off.
    const Lamp lamps[] = { { 0, at (0.22f, 0.25f), true }, { 1, at (0.265f, 0.25f), true },
        { 3, at (0.655f, 0.36f), true }, { 3, at (0.655f, 0.24f), false } };
    kol::test::Mouse mouse (panel);
    for (const auto& lamp : lamps)
    {
        SCOPED_TRACE (keyIds[lamp.key]);
        // The click flips the key and the host change flips it back, so each lamp is seen in both
        // states and the next one starts from the same state.
        for (const auto byHost : { false, true })
        {
            const auto wasOn = key (lamp.key).getToggleState();
            {
                // The probe's block closes before the snapshot below, so drawing the picture is
                // not part of what it records.
                kol::test::RepaintProbe probe (panel);
                if (byHost)
                    tree.setPlain (keyIds[lamp.key], wasOn ? 0.0f : 1.0f);
                else
                    mouse.click (at (keyX[lamp.key], 0.62f));
                EXPECT_NE (key (lamp.key).getToggleState(), wasOn);
                // The lamp's glow is 4.4 units wide, about 5.6 px at this height. The repaint must
                // cover it fully, or a rim of the old state would remain.
                const auto glow = juce::Rectangle<float> (4.4f * u, 4.4f * u).withCentre (lamp.centre);
                EXPECT_TRUE (probe.unionArea().contains (glow.toNearestInt())) << byHost;
                EXPECT_FALSE (probe.unionArea().contains (panel.levelStepCentre (10).toInt())) << "not the whole panel";
            }
            EXPECT_EQ (limtest::lampLit (kol::test::snapshot (panel), lamp.centre),
                key (lamp.key).getToggleState() == lamp.litWhileOn);
            // Takes the mouse off the key, so that the next round does not begin with a hover left
            // over from this click.
            mouse.leave();
        }
    }
}

// Checks sample angles, the last label and the central box of the ratio switch.
TEST_F (Dbx160xPanelTest, RatioRunsFromOneToOneThroughInfinityToTheInverseRatios)
{
    auto* ratio = dynamic_cast<NeveBlueSwitch*> (limtest::controlAt (panel, at (0.48f, 0.46f)));
    ASSERT_NE (ratio, nullptr);
    EXPECT_EQ (ratio->angleDegFor (0), 200.0f);
    // The angles wrap past the top, so position 5 at 10° lies clockwise of position 0 at 200°.
    // From there to position 9 it is 4 × 35° = 140°.
    EXPECT_EQ (ratio->angleDegFor (5), 10.0f);
    EXPECT_EQ (ratio->angleDegFor (6), 45.0f);
    EXPECT_EQ (ratio->angleDegFor (9), 150.0f);
    EXPECT_EQ (ratio->getLabels()[9], "-1:1");

    // Starts far from the first position, so that the click in the middle must really write 0.
    tree.setPlain ("limiter.dbx160x.ratio", 7.0f);
    kol::test::Mouse mouse (panel);
    mouse.click (at (0.48f, 0.46f));
    EXPECT_FLOAT_EQ (tree.plain ("limiter.dbx160x.ratio"), 0.0f) << "the central box selects 1:1";
}

} // namespace
