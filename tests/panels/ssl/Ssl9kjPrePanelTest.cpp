// The 9000 J preamp faceplate: bindings, the 48V lamp that follows its key, the routing matrix's
// lamps, the tooltips, and a faceplate collapsed to no height.

#include "BindingCheck.h"
#include "LampCheck.h"
#include "harness/Harness.h"
#include "panels/console/Ssl9kjPreModulePanel.h"

#include <gtest/gtest.h>

namespace
{

// The tree is declared before the panel that is built on its state. Only the preamp's parameters
// are in it, and each test gets a fresh set.
class Ssl9kjPrePanelTest : public ::testing::Test
{
protected:
    kol::test::PanelTree tree { { "preamp.ssl9kj." } };
    Ssl9kjPreModulePanel panel { tree.state() };

    void SetUp() override
    {
        panel.setBounds (0, 0, 231, 759);
        panel.setVisible (true);
    }

    // A hundredth of the height set in SetUp; the two have to be changed together.
    static constexpr float u = 7.59f;
};

TEST_F (Ssl9kjPrePanelTest, BindsEveryControlToItsParameter)
{
    kol::test::BindingCheck check (tree, panel);
    check.knob (panel.gainKnob, "preamp.ssl9kj.gain", 15.0f, 75.0f, false, false);
    check.key (panel.padKey, "preamp.ssl9kj.pad", false);
    check.key (panel.hizKey, "preamp.ssl9kj.hiz", false);
    check.key (panel.polarityKey, "preamp.ssl9kj.polarity", false);
    check.key (panel.phantomKey, "preamp.ssl9kj.phantom", false);
    check.zone (panel.lineZone, "LINE-Trimm: nicht modelliert (Deko).");
    check.zone (panel.busZone, "BUS-Trimm / Bus-Routing: nicht modelliert (Deko).");
    check.zone (panel.routingZone, "48-Bus-Routing: nicht modelliert (Deko).");
    // The letter O with a stroke, given by its code so that the test does not depend on the
    // encoding of the source.
    EXPECT_EQ (panel.polarityKey.getButtonText(), juce::String::charToString (juce::juce_wchar (0xd8)));
    // The travel is linear, so noon is the mean of its ends: (15 + 75) / 2 = 45.
    EXPECT_NEAR (panel.gainKnob.angleFor (45.0f), juce::MathConstants<float>::twoPi, 1.0e-5f) << "45 dB at noon";
}

TEST_F (Ssl9kjPrePanelTest, PhantomLampFollowsTheKeyAfterAClickAndAfterTheHost)
{
    const auto lamp = panel.phantomLamp();
    const auto glow = 2.2f * 0.8f * u;
    EXPECT_TRUE (kol::test::lampShows (panel, lamp, false));
    kol::test::Mouse mouse (panel);
    // The click is followed by two host writes, off and on again, so the lamp's repaint is proved
    // for the host in both directions.
    EXPECT_TRUE (kol::test::lampAfter (
        panel, lamp, glow, true, [&] { mouse.click (panel.phantomKey.getBounds().toFloat().getCentre()); }));
    EXPECT_FLOAT_EQ (tree.plain ("preamp.ssl9kj.phantom"), 1.0f);
    EXPECT_TRUE (
        kol::test::lampAfter (panel, lamp, glow, false, [&] { tree.hostSet ("preamp.ssl9kj.phantom", 0.0f); }));
    EXPECT_TRUE (kol::test::lampAfter (panel, lamp, glow, true, [&] { tree.hostSet ("preamp.ssl9kj.phantom", 1.0f); }));
}

TEST_F (Ssl9kjPrePanelTest, RoutingMatrixLightsEveryThirdDiagonal)
{
    // One snapshot serves all 24 lamps; painting the panel anew for each would show the same
    // picture.
    const auto image = kol::test::snapshot (panel);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
        {
            // The centre of the first lamp is about (39.3, 66.0); columns follow every 50.8 pixels
            // and rows every 47.1.
            const juce::Point<float> lamp (
                (0.08f + 0.22f * float (c) + 0.09f) * 231.0f, (4.0f + 6.2f * float (r) + 4.7f) * u);
            const auto lit = kol::test::pixelAt (image, lamp).getBrightness() > 0.5f;
            // Row 0 lights columns 0 and 3, row 1 column 2 and row 2 column 1; then the pattern
            // repeats, which makes eight lamps. No parameter is set, so the pattern is a fixed
            // part of the painting.
            EXPECT_EQ (lit, (r + c) % 3 == 0) << "row " << r << ", column " << c;
        }
}

TEST_F (Ssl9kjPrePanelTest, TooltipsAreTheFaceplatesUntilTheGainChanges)
{
    EXPECT_EQ (panel.gainKnob.getTooltip(), "MIC GAIN - +15..+75 dB (im Plugin: 45 dB = Unity)");
    EXPECT_EQ (panel.padKey.getTooltip(), "PAD - 20 dB Daempfung");
    EXPECT_EQ (panel.hizKey.getTooltip(), "HIGH Z - Hochohm-Eingang (nur Anzeige, keine Klangwirkung)");
    EXPECT_EQ (panel.polarityKey.getTooltip(), "Polaritaet umkehren");
    EXPECT_EQ (panel.phantomKey.getTooltip(), "48 V Phantomspeisung (nur Anzeige, keine Klangwirkung)");
    // The texts above are read first, because from this write on the knob shows its value instead.
    tree.setPlain ("preamp.ssl9kj.gain", 51.0f);
    EXPECT_EQ (panel.gainKnob.getTooltip(), "9KJ Mic Gain  -  51.0");
}

TEST_F (Ssl9kjPrePanelTest, NoHeightCollapsesEveryControlAndStillPaints)
{
    // The width stays, so only the missing height can make the children's bounds empty.
    panel.setBounds (0, 0, 231, 0);
    for (auto* child : panel.getChildren())
        EXPECT_TRUE (child->getBounds().isEmpty());
    // The image needs at least one row to exist, although the panel has none. What counts is that
    // painting runs to its end with sizes derived from a height of zero.
    const auto image
        = kol::test::paintToImage (231, 1, [this] (juce::Graphics& g) { panel.paintEntireComponent (g, false); });
    EXPECT_TRUE (image.isValid());
}

} // namespace
