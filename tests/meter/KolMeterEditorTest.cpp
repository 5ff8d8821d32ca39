// The meter-bridge window on its processor: the opening size, one constrainer holding the aspect
// ratio and the size limits for the host and the resize corner alike, the device-preset menu,
// RST through the processor's reset request, the sample peaks' decay on the LED bars, and renders
// of the face at rest, moving and holding.

#include "meter/KolMeterEditor.h"
#include "harness/Harness.h"
#include "meter/KolMeterPanel.h"
#include "meter/KolMeterProcessor.h"
#include "meter/MeterBridgeLaws.h"
#include "support/DspHarness.h"
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace kol::test;

// Runs the real processor and its editor together, with no fake between them. Blocks pushed
// through processBlock change the readings the processor publishes, a tick of the panel's timer
// takes them over, and the tests then compare the panel's view with those readings. Parameters
// carry the settings and the reset request, so a click in the panel reaches the processor by way
// of the parameter tree. The order is settings first, then blocks, then a tick, because the
// panel's bars and readouts do not follow a new reading before that tick.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

class MeterEditorTest : public ::testing::Test
{
protected:
    KolMeterProcessor processor;
    // Declared after the processor and so destroyed before it, because the editor works on that
    // processor for its whole life.
    std::unique_ptr<KolMeterEditor> editor;

    void SetUp() override
    {
        processor.prepareToPlay (sampleRate, blockSize);
        editor.reset (dynamic_cast<KolMeterEditor*> (processor.createEditor()));
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may use the
        // editor without checking it.
        ASSERT_NE (editor, nullptr);
    }

    void TearDown() override
    {
        // A menu left open by a test would outlive its editor; pumping messages afterwards lets
        // the dismissal finish before the fixture is destroyed.
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages (20);
    }

    KolMeterPanel& panel() const { return editor->getPanel(); }

    /** One host block of the value on both channels through the processor. */
    void process (float value)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), value, blockSize);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    /** A second of a 997 Hz sine at the amplitude on both channels. */
    void processSine (float amplitude)
    {
        const auto wave = signal::sine (int (sampleRate), 997.0, sampleRate, amplitude);
        juce::MidiBuffer midi;
        // Whole blocks only: 48000 samples give 93 blocks of 512, which is 47616 samples, and the
        // last 384 are dropped.
        for (int start = 0; start + blockSize <= int (wave.size()); start += blockSize)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom (c, 0, wave.data() + start, blockSize);
            processor.processBlock (buffer, midi);
        }
    }

    void setPlain (const char* id, float plain)
    {
        auto* p = processor.apvts.getParameter (id);
        // Parameters take values normalised to 0..1, so the plain value is converted through the
        // parameter's own range; the id must name an existing parameter.
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    float plain (const char* id) const
    {
        auto* p = processor.apvts.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    /** Releases the right button at p; true when a menu opened (it is closed again). */
    bool rightClickOpensMenu (Mouse& mouse, juce::Point<float> p)
    {
        mouse.rightClick (p);
        pumpMessages (20);
        // dismissAllActiveMenus returns true when a menu was active, so a single call both answers
        // the question and closes the menu. The messages pumped before it give the menu time to
        // open.
        const bool open = juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages (20);
        return open;
    }
};

TEST_F (MeterEditorTest, OpensAtTheBridgeSizeWithThePanelFillingIt)
{
    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 220);
    EXPECT_EQ (editor->getPanel().getBounds(), editor->getLocalBounds());
    EXPECT_TRUE (editor->getPanel().isVisible());
    EXPECT_EQ (editor->getResizeCorner().getBounds().getBottomRight(), editor->getLocalBounds().getBottomRight());
    // The last child is the frontmost one in JUCE; further back, the panel filling the window
    // would cover the corner and take its mouse events.
    EXPECT_EQ (editor->getIndexOfChildComponent (&editor->getResizeCorner()), editor->getNumChildComponents() - 1)
        << "the corner lies on top of the panel";

    // JUCE can add a resize corner of its own to an editor, so the direct children are counted to
    // catch a second one.
    int corners = 0;
    for (auto* child : editor->getChildren())
        corners += dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (corners, 1) << "the window's only resize corner";
}

TEST_F (MeterEditorTest, OneConstrainerHoldsTheAspectAndTheLimitsForHostAndCorner)
{
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_TRUE (editor->isResizable());
    // The expected ratio is divided in float and then widened; 1200.0 / 220.0 in double differs by
    // more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), double (1200.0f / 220.0f));
    EXPECT_EQ (constrainer->getMinimumWidth(), 480);
    EXPECT_EQ (constrainer->getMinimumHeight(), 88);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2400);
    EXPECT_EQ (constrainer->getMaximumHeight(), 440);

    // The host's resizing goes through the same constrainer.
    struct Row
    {
        juce::Rectangle<int> asked, got;
    };
    // The three requests already have the right shape or fall below both minimums: 3000 x 550 is
    // cut to the maximum, 100 x 20 is raised to the minimum, and 1800 x 330 passes unchanged.
    for (const auto& row : { Row { { 0, 0, 3000, 550 }, { 0, 0, 2400, 440 } },
             Row { { 0, 0, 100, 20 }, { 0, 0, 480, 88 } }, Row { { 0, 0, 1800, 330 }, { 0, 0, 1800, 330 } } })
    {
        editor->setBoundsConstrained (row.asked);
        EXPECT_EQ (editor->getBounds().withZeroOrigin(), row.got) << row.asked.toString();
    }
    // Back to the opening size, since the rows above leave the window at 1800 x 330.
    editor->setSize (1200, 220);

    // The corner keeps the aspect and stays within the limits.
    Mouse mouse (*editor);
    // Evaluated anew for each drag, because the corner moves with the window.
    const auto grab = [&] { return editor->getResizeCorner().getBounds().getCentre().toFloat(); };
    struct Drag
    {
        float dx, dy;
        int width, height;
    };
    // The drags build on each other: the second starts at 2400 x 440, the third at 480 x 88. The
    // third moves sideways by 720, so the width becomes 1200 and the aspect ratio alone brings the
    // height to 220.
    for (const auto& drag : { Drag { 3000.0f, 3000.0f, 2400, 440 }, Drag { -5000.0f, -5000.0f, 480, 88 },
             Drag { 720.0f, 0.0f, 1200, 220 } })
    {
        const auto from = grab();
        mouse.press (from);
        mouse.dragTo (from + juce::Point<float> (drag.dx, drag.dy));
        mouse.release();
        EXPECT_EQ (editor->getWidth(), drag.width) << drag.dx;
        EXPECT_EQ (editor->getHeight(), drag.height) << drag.dx;
        EXPECT_EQ (editor->getPanel().getBounds(), editor->getLocalBounds());
        EXPECT_EQ (editor->getResizeCorner().getBounds().getBottomRight(), editor->getLocalBounds().getBottomRight());
    }
}

TEST_F (MeterEditorTest, TheFaceScalesWithTheWidthOnly)
{
    auto& face = panel();
    editor->setSize (2400, 440);
    // The scale is 2400 / 1200 = 2, so the key at (748, 168, 60, 30) in the 1200 layout doubles in
    // each number.
    EXPECT_EQ (face.vuKey.getBounds(), juce::Rectangle<int> (1496, 336, 120, 60));
    EXPECT_EQ (face.autoKey.getBounds(), juce::Rectangle<int> (2040, 336, 120, 60));

    // A window of another shape keeps the width's scale; the strip follows the real height.
    face.setBounds (0, 0, 2400, 220);
    EXPECT_EQ (face.vuKey.getBounds(), juce::Rectangle<int> (1496, 336, 120, 60)) << "cut off below 220";
    const auto image = snapshot (face);
    // The colours are sampled at y = 200, near the bottom of the 220 high face, to show that cheek
    // and strip reach down the real height.
    EXPECT_TRUE (colourNear (pixelAt (image, { 8.0f, 200.0f }), juce::Colour (0xff121214u), 2)) << "cheek";
    EXPECT_TRUE (colourNear (pixelAt (image, { 100.0f, 200.0f }), juce::Colour (0xff202022u), 2)) << "strip";
    // A quarter and three quarters of 220 are 55 and 165; both samples lie 4 pixels above those
    // heights. Screws placed by the width's scale would sit elsewhere.
    EXPECT_GT (pixelAt (image, { 18.0f, 51.0f }).getBrightness(), 0.4f) << "a screw at a quarter of the height";
    EXPECT_GT (pixelAt (image, { 18.0f, 161.0f }).getBrightness(), 0.4f) << "and at three quarters";
}

TEST_F (MeterEditorTest, RightClickOnTheFaceOpensTheDevicePresetMenu)
{
    editor->addToDesktop (0);
    editor->setVisible (true);
    Mouse mouse (*editor);
    auto& face = panel();

    // y = 205 lies below the key row, which ends at 168 + 30 = 198.
    EXPECT_TRUE (rightClickOpensMenu (mouse, { 600.0f, 205.0f })) << "the surface";
    EXPECT_FALSE (rightClickOpensMenu (mouse, face.vuKey.getBounds().getCentre().toFloat())) << "a key";
    EXPECT_FLOAT_EQ (plain ("meter.bridge.reset"), 0.0f);
    EXPECT_TRUE (rightClickOpensMenu (mouse, face.getRstBounds().getCentre())) << "RST";
    // The request is still up because no block has run since the click to lower it.
    EXPECT_FLOAT_EQ (plain ("meter.bridge.reset"), 1.0f) << "a right click on RST presses it too";
    editor->removeFromDesktop();
}

TEST_F (MeterEditorTest, RstClearsThePanelAtOnceAndTheProcessorAtItsNextBlock)
{
    auto& face = panel();
    setPlain ("meter.bridge.hold", 1.0f);
    processSine (0.5f);
    // The silent block lets the sample peak sink once before the panel's first tick, from about
    // 0.5 to 0.5 x 0.85 = 0.425. That is why the hold is checked against 0.4 below.
    process (0.0f);
    tick (face);
    const auto& shown = face.view();
    for (const size_t i : { 0u, 1u, 2u, 4u })
        EXPECT_NE (shown.readouts[i].value, "--.-") << i;
    EXPECT_GT (face.getHoldL(), 0.4f);
    EXPECT_GT (face.getTruePeakHold(), -7.0f);

    Mouse mouse (face);
    mouse.click (face.getRstBounds().getCentre());
    EXPECT_FLOAT_EQ (plain ("meter.bridge.reset"), 1.0f);
    // No tick and no block has run since the click, so these values come from the panel's own
    // clearing.
    EXPECT_FLOAT_EQ (face.getHoldL(), 0.0f);
    EXPECT_FLOAT_EQ (face.getTruePeakHold(), -120.0f);

    // The block has to come before the next tick: with PEAK on, a tick would take the processor's
    // old peak straight back into the cleared hold.
    process (0.0f);
    EXPECT_FLOAT_EQ (plain ("meter.bridge.reset"), 0.0f) << "the processor lowers the request";
    EXPECT_FLOAT_EQ (processor.lufsIntegrated.load(), -90.0f);
    EXPECT_FLOAT_EQ (processor.truePeakDb.load(), -120.0f);
    EXPECT_FLOAT_EQ (processor.samplePeakL.load(), 0.0f);
    tick (face);
    for (const size_t i : { 0u, 3u, 4u })
        EXPECT_EQ (face.view().readouts[i].value, "--.-") << i;
    EXPECT_EQ (face.view().lit[0], 0);
    EXPECT_EQ (face.view().hold[0], -1);
}

TEST_F (MeterEditorTest, SamplePeaksSinkByAFactor085PerBlockOnTheBars)
{
    auto& face = panel();
    // With PEAK and AUTO both off the hold equals the current peak, so getHoldL can be compared
    // with the decaying value itself.
    setPlain ("meter.bridge.hold", 0.0f);
    setPlain ("meter.bridge.auto", 0.0f);
    process (1.0f);
    tick (face);
    EXPECT_EQ (face.view().lit[0], 24);
    EXPECT_EQ (face.view().lit[1], 24);

    float expected = 1.0f;
    for (int block = 1; block <= 50; ++block)
    {
        process (0.0f);
        // Multiplied step by step as the peak sinks, so that rounding builds up alike. Each block
        // costs about 1.41 dB; 50 of them come to about -70.6 dB, under the bar's -60 dB end.
        expected *= 0.85f;
        EXPECT_FLOAT_EQ (processor.samplePeakL.load(), expected) << block;
        tick (face);
        EXPECT_EQ (face.view().lit[0], kol::meter::levelLitCount (expected, 24)) << block;
        EXPECT_FLOAT_EQ (face.getHoldL(), expected) << block;
    }
    EXPECT_EQ (face.view().lit[0], 0) << "0.85^50 lies below -60 dB";
}

TEST_F (MeterEditorTest, RendersAtRestMovingAndHolding)
{
    auto& face = panel();
    const auto render = [&] (const juce::String& name)
    {
        // Sixty ticks let the needles come close to their targets: a falling needle keeps 0.94 of
        // its gap per tick, and 0.94^60 is about 0.024.
        tick (face, 60);
        editor->setSize (1200, 220);
        renderPng (*editor, name + "-1200");
        editor->setSize (2400, 440);
        renderPng (*editor, name + "-2400");
        editor->setSize (1200, 220);
    };
    render ("meter-bridge-rest-round");
    setPlain ("meter.bridge.vu", 1.0f);
    render ("meter-bridge-rest-vu");

    // The readings are written straight into the processor; as no block runs in this test, nothing
    // overwrites them.
    processor.samplePeakL = juce::Decibels::decibelsToGain (-7.0f);
    processor.samplePeakR = juce::Decibels::decibelsToGain (-11.0f);
    processor.lufsMomentary = -12.5f;
    processor.lufsShortTerm = -13.8f;
    processor.lufsIntegrated = -14.3f;
    processor.loudnessRange = 5.6f;
    processor.truePeakDb = -0.6f;
    render ("meter-bridge-moving-vu");
    setPlain ("meter.bridge.vu", 0.0f);
    render ("meter-bridge-moving-round");
    setPlain ("meter.bridge.squareLeds", 1.0f);
    setPlain ("meter.bridge.srcS", 1.0f);
    setPlain ("meter.bridge.targetLufs", -23.0f);
    render ("meter-bridge-moving-square");

    setPlain ("meter.bridge.hold", 1.0f);
    // A peak above full scale, 1.2, lights the whole bar, and the single tick puts it into the
    // hold before the readings drop.
    processor.samplePeakL = 1.2f;
    processor.samplePeakR = 0.9f;
    tick (face);
    processor.samplePeakL = juce::Decibels::decibelsToGain (-24.0f);
    processor.samplePeakR = juce::Decibels::decibelsToGain (-30.0f);
    setPlain ("meter.bridge.squareLeds", 0.0f);
    render ("meter-bridge-hold-round");
    EXPECT_EQ (face.view().hold[0], 23);
    // -24 dB lies 36 dB above the bar's -60 dB end: 36 / 60 x 24 = 14.4, so 14 LEDs. The hold
    // index counts from 0, so 23 is the top LED.
    EXPECT_EQ (face.view().lit[0], 14);
}

} // namespace
