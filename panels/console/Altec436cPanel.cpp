/*
 * Builds and draws a compressor faceplate whose controls are bound to the parameter tree. The
 * artwork that depends on the panel's size alone is painted as a plate, and each paint then lays
 * the needle, the meter lettering and the pilot lamp over it. The needle follows the gain
 * reduction held by the base class, the lamp follows the bypass toggle. Layout and artwork share
 * the same fractional positions, so knobs and their scales stay together when the panel is
 * resized.
 */
#include "panels/console/Altec436cPanel.h"

#include "panels/kit/Geometry.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/RepaintOnToggle.h"
#include "panels/kit/Text.h"

namespace
{
const juce::Colour engraving { 0xffecece0u };
const juce::Colour dialInk { 0xff141414u };
const juce::Colour knobFace { 0xff161618u };
const juce::Colour meterFace { 0xffe8e4d2u };
// Used for both the printed dial and the needle; if the two calls got different angles, the needle
// would no longer point at the marks.
constexpr float meterStartDeg = -31.0f;
constexpr float meterEndDeg = 31.0f;

// Knob centres as fractions of width and height, read by resized() for the knobs and by
// paintPlate() for the rings around them.
constexpr juce::Point<float> volumeAt { 0.15f, 0.56f };
constexpr juce::Point<float> releaseAt { 0.405f, 0.82f };
constexpr juce::Point<float> thresholdAt { 0.51f, 0.82f };
} // namespace

Altec436cPanel::Altec436cPanel (
    juce::AudioProcessorValueTreeState& tree, const std::atomic<float>& gr, const std::atomic<float>& lvl)
    : AnalogLimiterBase (tree, gr, lvl)
    , powerToggle (own (std::make_unique<La2aToggle> ("POWER", true)))
    , volume (pot ("limiter.altec436c.volume", 0.0f, 10.0f, knobFace, juce::Colours::white))
    , release (pot ("limiter.altec436c.release", 0.3f, 1.3f, knobFace, juce::Colours::white))
    , threshold (pot ("limiter.altec436c.threshold", 0.0f, 16.0f, knobFace, juce::Colours::white))
{
    addAndMakeVisible (powerToggle);
    // The toggle state is the bypass value, so "on" means bypassed; paint() negates it to light
    // the lamp.
    attach ("limiter.altec436c.bypass", powerToggle);
    repaintWhenToggled (powerToggle,
        [this]
        {
            // Worked out from the current height whenever the lambda runs, so it stays right after
            // a resize. The 2.8·u must match the lamp size in paint(), or a toggle would repaint
            // the wrong area.
            const auto u = float (getHeight()) / 100.0f;
            return ledArea (pilotLampCentre(), 2.8f * u);
        });

    volume.setTooltip ("VOLUME (Ausgang)");
    release.setTooltip ("RELEASE TIME .3 - 1.3 s");
    threshold.setTooltip ("THRESHOLD 0 - +16");
    powerToggle.setTooltip ("POWER / Bypass");
}

Altec436cPanel::~Altec436cPanel() = default;

float Altec436cPanel::needleFor (float reductionDb)
{
    // A negative reduction rests at 1 and anything past 30 dB stops at 0; 7.5 dB gives 1 − 0.25 =
    // 0.75.
    const auto g = reductionDb / 30.0f;
    return g < 0.0f ? 1.0f : 1.0f - std::min (g, 1.0f);
}

juce::Rectangle<float> Altec436cPanel::meterArea() const
{
    const auto w = float (getWidth()), h = float (getHeight());
    // A panel of 1000 × 200 pixels gives a meter at (360, 20), 160 wide and 132 high. The dial,
    // the needle and the readings' repaint area all start from this rectangle.
    return { 0.36f * w, 0.10f * h, 0.16f * w, 0.66f * h };
}

juce::RectangleList<int> Altec436cPanel::readingsArea() const
{
    return limui::meterWindowArea (meterArea());
}

juce::Point<float> Altec436cPanel::pilotLampCentre() const
{
    return { 0.745f * float (getWidth()), 0.30f * float (getHeight()) };
}

void Altec436cPanel::resized()
{
    const auto w = float (getWidth()), h = float (getHeight());
    // Control sizes follow the height alone while positions follow both sides, so a wider panel
    // spreads the controls without enlarging them.
    const auto u = h / 100.0f;
    const auto at = [&] (juce::Point<float> f) { return juce::Point<float> (f.x * w, f.y * h); };
    put (volume, at (volumeAt), 11.0f * u);
    put (release, at (releaseAt), 5.0f * u);
    put (threshold, at (thresholdAt), 5.0f * u);
    const auto round = [] (float v) { return int (std::lround (v)); };
    // Subtracting half of the 12·u × 24·u size centres the lever on (0.87·w, 0.6·h), in line with
    // the "POWER" caption below it.
    powerToggle.setBounds (
        round (0.87f * w - 6.0f * u), round (0.6f * h - 12.0f * u), round (12.0f * u), round (24.0f * u));
}

// Draws nothing that depends on a reading or the toggle; such parts belong in paint(), after the
// plate.
void Altec436cPanel::paintPlate (juce::Graphics& g) const
{
    const auto w = float (getWidth()), h = float (getHeight());
    const auto u = h / 100.0f;
    const auto at = [&] (float fx, float fy) { return juce::Point<float> (fx * w, fy * h); };
    const auto text = [&] (const char* s, float fx, float fy, float size, float alpha)
    { n73::text (g, s, at (fx, fy), size * u, alpha, juce::Justification::centred, engraving); };

    // The gradient ends at h, so it spans the full plate at each size; the fill covers the whole
    // area and has to come before the rest of the artwork.
    g.setGradientFill (
        juce::ColourGradient::vertical (juce::Colour (0xff2c523au), 0.0f, juce::Colour (0xff1e3e2cu), h));
    g.fillAll();
    n73::speckleEvery (g, getLocalBounds().toFloat(), 436, 60.0f, float (0x0d) / 255.0f);
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.fillRect (0.0f, 0.0f, w, 1.5f);

    text ("ALTEC", 0.215f, 0.43f, 8.0f, 1.0f);
    text ("MADE IN U.S.A.", 0.215f, 0.56f, 3.0f, 0.9f);
    text ("VOLUME", 0.15f, 0.28f, 4.0f, 1.0f);

    const auto volumeCentre = at (volumeAt.x, volumeAt.y);
    const auto scaleRadius = 16.8f * u;
    // Eleven marks with empty labels, one for each tenth of the travel; the numbers are placed
    // separately below.
    for (int k = 0; k <= 10; ++k)
        ringT (g, volumeCentre, scaleRadius, { { float (k) / 10.0f, "" } }, 3.0f * u, engraving);
    // Angles run clockwise from 12 o'clock, 27° a step: 1 lies at 252° and 5 at 360°, straight up.
    // The end marks 0 and 10 stay without a number.
    for (int n = 1; n <= 9; ++n)
        n73::text (g, juce::String (n),
            apiPointOnCircle (volumeCentre, (225.0f + 27.0f * float (n)) * n73::radPerDeg, 1.02f * scaleRadius),
            3.2f * u, 0.95f, juce::Justification::centred, engraving);

    ringT (g, at (releaseAt.x, releaseAt.y), 8.0f * u, { { 0.0f, ".3" }, { 1.0f, "1.3" }, { 0.55f, "8" } }, 2.8f * u,
        engraving);
    ringT (g, at (thresholdAt.x, thresholdAt.y), 8.0f * u, { { 0.0f, "0" }, { 0.625f, "+10" }, { 1.0f, "+16" } },
        2.8f * u, engraving);

    // The labels run from "30" at 0 to "0" at 1, the same direction as needleFor(), so no
    // reduction rests at the "0" end.
    limui::meterDial (g, meterArea(), meterFace, dialInk,
        { { 0.0f, "30" }, { 0.2f, "20" }, { 0.4f, "15" }, { 0.6f, "10" }, { 0.8f, "5" }, { 1.0f, "0" } },
        "DB COMPRESSION", meterStartDeg, meterEndDeg);

    // Nothing below overlaps the meter, so it may go into the plate ahead of the needle.
    text ("RELEASE TIME", 0.405f, 0.92f, 3.4f, 1.0f);
    text ("THRESHOLD", 0.51f, 0.92f, 3.4f, 1.0f);
    text ("SHAFT LOCKS INSIDE", 0.455f, 0.96f, 2.6f, 0.9f);
    text ("436C", 0.62f, 0.40f, 5.0f, 1.0f);
    text ("COMPRESSOR AMPLIFIER", 0.665f, 0.52f, 3.2f, 1.0f);
    text ("POWER", 0.87f, 0.72f, 3.6f, 1.0f);
    text ("5 AMP", 0.82f, 0.46f, 2.6f, 1.0f);
    // Just the lamp's surround; the light itself is drawn at the same centre in paint(), since it
    // changes with the toggle.
    n73::shape::disc (g, pilotLampCentre(), 5.0f * u, juce::Colour (0xffced0d4u));
    n73::shape::disc (g, at (0.82f, 0.28f), 4.4f * u, juce::Colour (0xff0e0e0fu));
}

void Altec436cPanel::paint (juce::Graphics& g)
{
    // The plate comes first because its background fill would cover whatever was drawn before it.
    drawPlate (g, [this] (juce::Graphics& pg) { paintPlate (pg); });

    const auto u = float (getHeight()) / 100.0f;
    const auto meter = meterArea();
    limui::meterNeedle (
        g, meter, needleFor (lastGr), meterStartDeg, meterEndDeg, limui::needleColour (meterFace, dialInk));
    // Drawn after the needle, so the lettering stays on top where the two cross.
    n73::text (g, "ALTEC", { meter.getX() + 0.5f * meter.getWidth(), meter.getY() + 0.68f * meter.getHeight() },
        5.0f * u, 1.0f, juce::Justification::centred, dialInk);
    n73::led (g, pilotLampCentre(), 2.8f * u, juce::Colour (0xffffbe5au), !powerToggle.getToggleState());
}
