/*
 * Draws and lays out a compressor faceplate and animates its gain-reduction needle. Static artwork
 * goes into a cached plate, each knob or switch keeps a cached picture of its own face, and the
 * needle is drawn fresh over the plate. A timer reads the shared atomic reading, smooths it into
 * needleDb and requests a repaint of the meter housing only. The meter scale and the needle share
 * needleAngleDeg(), so they agree on every value. Control positions in resized() and the legends
 * in paintPlate() are separate constants and have to be moved together.
 */
#include "panels/console/SslGCompModulePanel.h"

#include "panels/kit/FaceCache.h"

#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/Text.h"

#include <cmath>
#include <memory>

namespace
{

const juce::Colour capGrey { 0xff969894u };
// Both rates are fractions of the remaining distance per timer tick, so changing needlePeriodMs
// also changes how fast the needle moves in real time.
constexpr float riseRate = 0.42f;
constexpr float fallRate = 0.12f;
// In dB. The smoothing only ever approaches a steady reading, so without this band the meter would
// keep repainting for movements too small to see; 0.004 dB is about 0.02° of needle travel.
constexpr float needleDeadBand = 0.004f;
constexpr int needlePeriodMs = 33;
/** How far a knob or switch face reaches from its centre, in knob radii: its legends stand at
    1.78 radii, and the controls holding the faces reach 2.3 radii out. */
constexpr float faceReach = 2.5f;

using P = juce::Point<float>;
using R = juce::Rectangle<float>;

/** The cross-head screw of this faceplate. */
void crossScrew (juce::Graphics& g, P c, float u)
{
    // The pale disc is slightly larger and lower than the dark one drawn over it, which leaves a
    // thin light rim along the bottom edge.
    n73::shape::disc (g, { c.x, c.y + 0.15f * u }, 1.45f * u, juce::Colours::white.withAlpha (0.18f));
    n73::shape::disc (g, c, 1.35f * u, juce::Colour (0xff080809u));
    g.setColour (juce::Colour (0xff46484au));
    g.drawLine (c.x - 0.8f * u, c.y, c.x + 0.8f * u, c.y, 0.25f * u);
    g.drawLine (c.x, c.y - 0.8f * u, c.x, c.y + 0.8f * u, 0.25f * u);
}

/** A legend or label of the faceplate's knob and switch faces, with its dot. */
void scaleMark (
    juce::Graphics& g, P c, float r, float angleDeg, const juce::String& label, float dotAlpha, float labelAlpha)
{
    // Angles arrive in degrees and are converted once here. The dot stands at 1.4 radii and the
    // label further out on the same ray; an empty label leaves the dot alone, which knobScale()
    // relies on.
    const auto a = angleDeg * n73::radPerDeg;
    n73::shape::disc (g, apiPointOnCircle (c, a, 1.4f * r), 0.09f * r, n73::ink.withAlpha (dotAlpha));
    if (label.isNotEmpty())
        ssl::engrave (g, label, apiPointOnCircle (c, a, 1.78f * r), 0.5f * r, labelAlpha);
}

} // namespace

// The panel keeps references to the look-and-feel and to the reading, so both must outlive it; the
// timer loads the reading on each tick. The number pairs given to the knobs are the ranges they
// are drawn over.
SslGCompModulePanel::SslGCompModulePanel (
    juce::AudioProcessorValueTreeState& apvts, juce::LookAndFeel& laf, const std::atomic<float>& reading)
    : lookAndFeel (laf)
    , grDb (reading)
    , thresholdKnob (ssl::param (apvts, "comp.sslg.threshold"), -15.0f, 15.0f, capGrey)
    , makeupKnob (ssl::param (apvts, "comp.sslg.makeup"), 0.0f, 15.0f, capGrey)
    , hpfKnob (ssl::param (apvts, "comp.sslg.sidechainHpf"), 0.0f, 350.0f, capGrey)
    , mixKnob (ssl::param (apvts, "comp.sslg.mix"), 0.0f, 100.0f, capGrey)
    , fadeRateKnob (ssl::param (apvts, "comp.sslg.fadeRate"), 5.0f, 50.0f, capGrey)
    , ratioSwitch (ssl::param (apvts, "comp.sslg.ratio"), { "2", "4", "10" }, capGrey)
    , attackSwitch (ssl::param (apvts, "comp.sslg.attack"), { ".1", ".3", "1", "3", "10", "30" }, capGrey)
    , releaseSwitch (ssl::param (apvts, "comp.sslg.release"), { ".1", ".3", ".6", "1.2", "AUTO" }, capGrey)
    , inKey ("IN", true)
    , autoFadeKey ("AUTO FADE", false)
    , meterZone ("GR-Meter  -  Gain-Reduction des Bus-Comp in dB (VCA-Steuerspannung, post Detektor)")
{
    knobScale (thresholdKnob, { { 0.0f, "0" }, { -128.0f, "-15" }, { 128.0f, "+15" } });
    knobScale (makeupKnob, { { 0.0f, "7.5" }, { -128.0f, "0" }, { 128.0f, "+15" } });
    // These angles follow value / 350 * 270 - 135, rounded to whole degrees: 105 Hz gives -54° and
    // 185 Hz gives about 8°. If the range passed to hpfKnob changes, they have to be worked out
    // again.
    knobScale (hpfKnob,
        { { -135.0f, "OFF" }, { -112.0f, "30" }, { -89.0f, "60" }, { -54.0f, "105" }, { 8.0f, "185" },
            { 135.0f, "350" } });
    knobScale (mixKnob, {});
    knobScale (fadeRateKnob, {});

    // Each list needs one angle per legend given to that switch in the initialiser list, in the
    // same order: six for attack, five for release and three for ratio.
    switchScale (attackSwitch, { -105.0f, -69.0f, -33.0f, 3.0f, 39.0f, 75.0f });
    switchScale (releaseSwitch, { -105.0f, -62.0f, -19.0f, 24.0f, 67.0f });
    switchScale (ratioSwitch, { -56.0f, 19.0f, 85.0f });

    for (auto* c : std::initializer_list<juce::Component*> { &thresholdKnob, &ratioSwitch, &attackSwitch,
             &releaseSwitch, &makeupKnob, &hpfKnob, &mixKnob, &fadeRateKnob, &inKey, &autoFadeKey, &meterZone })
        addAndMakeVisible (c);

    thresholdKnob.setTooltip ("THRESHOLD");

    // The key's toggle state follows the bypass parameter directly, so a toggled key means
    // bypassed. The IN sense comes from how the key shows that state, not from the attachment.
    inAttachment = std::make_unique<juce::ButtonParameterAttachment> (ssl::param (apvts, "comp.sslg.bypass"), inKey);
    autoFadeAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (ssl::param (apvts, "comp.sslg.autoFade"), autoFadeKey);

    startTimer (needlePeriodMs);
}

// Stops the callbacks before the members go away. The juce::Timer base would stop them only in its
// own destructor, which runs after the members are destroyed.
SslGCompModulePanel::~SslGCompModulePanel()
{
    stopTimer();
}

// The face owns its labels and holds its cache through a shared pointer, so copies of the function
// share one picture. The pointer angle is part of the picture and therefore serves as the cache
// key; the second half of the pair is a constant filler.
void SslGCompModulePanel::knobScale (SslKnob& knob, ssl::ScaleLabels labels)
{
    knob.face = [labels = std::move (labels), picture = std::make_shared<FaceCache<std::pair<float, float>>>()] (
                    juce::Graphics& g, P c, float r, float a)
    {
        picture->draw (g, faceSquare (c, r, faceReach), std::pair { a, 0.0f },
            [&] (juce::Graphics& pg, juce::Rectangle<float>)
            {
                // Eleven dots, 27° apart: k = 0 gives -135°, k = 5 gives 0° and k = 10 gives 135°.
                for (int k = 0; k <= 10; ++k)
                    scaleMark (pg, c, r, -135.0f + 27.0f * float (k), {}, 0.95f, 1.0f);
                // The labels are engraved without dots of their own because their angles need not
                // fall on the dot grid: -128° lies between the dots at -135° and -108°.
                for (const auto& [angleDeg, text] : labels)
                    ssl::engrave (pg, text, apiPointOnCircle (c, angleDeg * n73::radPerDeg, 1.78f * r), 0.5f * r, 1.0f);
                n73::sslBlueKnob (pg, c, r, a);
            });
    };
}

// The control receives a copy of the angles and the face takes the original by move, so the
// assignment to control.anglesDeg has to come first. Control and face then work from equal lists.
void SslGCompModulePanel::switchScale (NeveBlueSwitch& control, std::vector<float> anglesDeg)
{
    control.scaledLegends = true;
    control.anglesDeg = anglesDeg;
    // Must equal the 1.78 radii at which scaleMark() engraves labels, or the click boxes would
    // drift away from the visible text.
    control.legendRadius = 1.78f;
    control.face = [angles = std::move (anglesDeg), picture = std::make_shared<FaceCache<std::pair<float, float>>>()] (
                       juce::Graphics& g, P c, float r, const juce::StringArray& legends, int selected, int hover)
    {
        // The hovered position is part of the key as well as the selected one, because hovering
        // brightens a legend inside the cached picture.
        picture->draw (g, faceSquare (c, r, faceReach), std::pair { float (selected), float (hover) },
            [&] (juce::Graphics& pg, juce::Rectangle<float>)
            {
                // Taking the shorter list keeps the loop in bounds when legends and angles differ
                // in number; surplus entries of either are not drawn.
                const auto n = std::min (legends.size(), int (angles.size()));
                for (int i = 0; i < n; ++i)
                    scaleMark (
                        pg, c, r, angles[size_t (i)], legends[i], 1.0f, (i == selected || i == hover) ? 1.0f : 0.95f);
                // With no positions there is no angle to index, so the knob is left out. Otherwise
                // the selection is clamped: -1 points at the first position, and a too large index
                // at the last.
                if (n > 0)
                    n73::sslBlueKnob (pg, c, r, angles[size_t (juce::jlimit (0, n - 1, selected))] * n73::radPerDeg);
            });
    };
}

// One dB is 92 / 20 = 4.6°. So 4 dB gives 0.2 * 92 - 46 = -27.6°, 10 dB stands upright at 0°, and
// 30 dB is held at +46°.
float SslGCompModulePanel::needleAngleDeg (float db)
{
    return juce::jlimit (0.0f, 20.0f, db) / 20.0f * 92.0f - 46.0f;
}

// The one source for the housing's rectangle: the plate paints it, the timer repaints it and the
// tooltip zone covers it. At 434 × 759 it is x 82, y 56, 266 wide and 183 high.
juce::Rectangle<int> SslGCompModulePanel::meterHousing() const
{
    const auto u = float (getHeight()) / 100.0f, w = float (getWidth());
    return { juce::roundToInt (0.19f * w), juce::roundToInt (7.4f * u), juce::roundToInt (0.614f * w),
        juce::roundToInt (24.1f * u) };
}

void SslGCompModulePanel::timerCallback()
{
    // Relaxed order is enough because the reading is a single value and no other data is read on
    // the strength of it.
    const auto g = grDb.load (std::memory_order_relaxed);
    // A reading that is not a number would stay in the smoothed value for good.
    if (!std::isfinite (g) || std::abs (g - needleDb) <= needleDeadBand)
        return;
    // With a reading that jumps from 0 to 10 dB the needle shows 4.2 and then about 6.64; when it
    // drops from 10 to 0 it shows 8.8 and then about 7.74.
    needleDb += (g > needleDb ? riseRate : fallRate) * (g - needleDb);
    const auto m = meterHousing();
    // The needle is clipped to the window inside the housing, so this area covers its old and its
    // new position. The 3 pixels on each side leave room for rounding and soft edges.
    repaint (m.getX() - 3, m.getY() - 3, std::max (0, m.getWidth() + 6), std::max (0, m.getHeight() + 6));
}

void SslGCompModulePanel::resized()
{
    const auto u = float (getHeight()) / 100.0f, w = float (getWidth());
    const auto square = [] (float cx, float cy, float half)
    {
        return juce::Rectangle<int> (juce::roundToInt (cx - half), juce::roundToInt (cy - half),
            juce::roundToInt (2.0f * half), juce::roundToInt (2.0f * half));
    };
    // fx is a fraction of the width; fy, half and radius are in u. At 434 × 759 the threshold knob
    // is centred on (148.9, 334.0) with a half size of 62.8, which gives bounds of x 86, y 271 and
    // 126 square.
    const auto placeKnob = [&] (SslKnob& knob, float fx, float fy, float half, float radius)
    {
        knob.setBounds (square (fx * w, fy * u, half * u));
        knob.radius = radius * u;
    };
    const auto placeSwitch = [&] (NeveBlueSwitch& control, float fx, float fy)
    {
        const P centre (fx * w, fy * u);
        control.setBounds (square (centre.x, centre.y, 8.28f * u));
        control.radius = 3.6f * u;
        // Has to follow setBounds(), since it subtracts the rounded position. This keeps the exact
        // centre: for the attack switch at 434 wide, 148.86 - 86 = 62.86 instead of the 63 that
        // half the rounded box would give.
        control.centreOverride = centre - control.getPosition().toFloat();
    };
    // Half sizes are 2.3 times the radius (3.6 to 8.28, 2.3 to 5.29), which gives the legends at
    // 1.78 radii their room. The rows are tight: the ratio box ends at 86.78u and the mix box
    // starts at 86.91u.
    placeKnob (thresholdKnob, 0.343f, 44.0f, 8.28f, 3.6f);
    placeKnob (makeupKnob, 0.663f, 44.0f, 8.28f, 3.6f);
    placeSwitch (attackSwitch, 0.343f, 62.0f);
    placeSwitch (releaseSwitch, 0.663f, 62.0f);
    placeSwitch (ratioSwitch, 0.343f, 78.5f);
    placeKnob (hpfKnob, 0.663f, 78.5f, 8.28f, 3.6f);
    placeKnob (mixKnob, 0.24f, 92.2f, 5.29f, 2.3f);
    placeKnob (fadeRateKnob, 0.46f, 92.2f, 5.29f, 2.3f);

    inKey.setBounds (ssl::rounded (0.873f * w - 3.9f * u, 43.6f * u - 2.1f * u, 7.8f * u, 4.2f * u));
    autoFadeKey.setBounds (ssl::rounded (0.73f * w - 4.6f * u, 92.2f * u - 2.1f * u, 9.2f * u, 4.2f * u));
    meterZone.setBounds (meterHousing());
}

void SslGCompModulePanel::paint (juce::Graphics& g)
{
    plate.draw (g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, R) { paintPlate (pg); });
    paintNeedle (g);
}

void SslGCompModulePanel::paintNeedle (juce::Graphics& g) const
{
    const auto u = float (getHeight()) / 100.0f, w = float (getWidth());
    // The window, the pivot and the 16.8u length repeat the values in paintPlate(). Changing them
    // in one place only would move the needle off its scale.
    const R window (0.218f * w, 9.2f * u, 0.564f * w, 14.9f * u);
    const P pivot (window.getCentreX(), 28.8f * u);
    const auto tip = apiPointOnCircle (pivot, needleAngleDeg (needleDb) * n73::radPerDeg, 16.8f * u);

    juce::Graphics::ScopedSaveState saved (g);
    // The pivot at 28.8u lies below the window's lower edge at 24.1u, so the clip hides the lower
    // part of the needle.
    g.reduceClipRegion (window.toNearestInt());
    const P shade (0.3f * u, 0.35f * u);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawLine ({ pivot + shade, tip + shade }, 0.4f * u);
    g.setColour (juce::Colour (0xfffcfcfau));
    g.drawLine ({ pivot, tip }, 0.34f * u);
    // The sheen is filled after the needle so that it lies over it like glass, fading from the top
    // left corner to nothing at the window's centre.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.2f), window.getTopLeft(),
        juce::Colours::white.withAlpha (0.0f), { pivot.x, window.getCentreY() }, false));
    g.fillRect (window);
}

void SslGCompModulePanel::paintPlate (juce::Graphics& g) const
{
    const auto b = getLocalBounds().toFloat();
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    const auto u = h / 100.0f, W = w;

    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff4a4c4eu), x, y, juce::Colour (0xff303234u), x + w, y + h, false));
    g.fillRoundedRectangle (b, 0.5f * u);

    // A fixed seed gives the same sequence at each redraw, so the grain does not jump when the
    // plate is rebuilt. The order of the random calls matters too: swapping or adding one changes
    // every later streak.
    juce::Random random (500);
    const auto streaks = int (1.6f * h);
    for (int i = 0; i < streaks; ++i)
    {
        const auto sy = random.nextFloat() * h;
        const auto sx = random.nextFloat() * w;
        g.setColour ((random.nextBool() ? juce::Colours::white : juce::Colours::black).withAlpha (0.05f));
        const auto length = random.nextFloat() * w * 0.9f;
        g.fillRect (sx, sy, length, 1.0f);
    }

    // Light lines at the top and left and dark ones at the bottom and right make the plate look
    // raised.
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.fillRect (x + 1.0f, y + 1.0f, w - 2.0f, 1.0f);
    g.fillRect (x + 1.0f, y + 1.0f, 1.0f, h - 2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRect (x + 1.0f, y + h - 2.0f, w - 2.0f, 1.0f);
    g.fillRect (x + w - 2.0f, y + 1.0f, 1.0f, h - 2.0f);
    g.setColour (juce::Colour (0xff0e0f10u));
    // The half-pixel inset centres the 1 pixel stroke on the outermost pixels; the limits at zero
    // keep the size from going negative on an empty panel.
    g.drawRoundedRectangle (
        { x + 0.5f, y + 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f) }, 0.5f * u, 1.0f);

    for (const auto& [fx, fy] : { std::pair { 0.246f, 2.6f }, { 0.752f, 2.6f }, { 0.246f, 97.3f }, { 0.752f, 97.3f } })
        crossScrew (g, { fx * W, fy * u }, u);

    g.setColour (n73::ink);
    g.setFont (n73::font (3.7f * u));
    g.drawText ("SSL", R (0.31f * W, 0.8f * u, 0.15f * W, 4.4f * u), juce::Justification::centredLeft, false);
    g.drawText ("G", R (0.495f * W, 0.8f * u, 0.05f * W, 4.4f * u), juce::Justification::centredLeft, false);
    g.setFont (n73::font (3.7f * u, n73::FontStyle::plain));
    g.drawText ("-COMP", R (0.54f * W, 0.8f * u, 0.2f * W, 4.4f * u), juce::Justification::centredLeft, false);

    {
        juce::Graphics::ScopedSaveState saved (g);
        // Leaves a gap in the frame's right edge, at 0.131 + 0.74 = 0.871 of the width, where the
        // IN key sits.
        g.excludeClipRegion ({ juce::roundToInt (0.871f * W - u), juce::roundToInt (40.0f * u),
            juce::roundToInt (2.0f * u), juce::roundToInt (7.0f * u) });
        // Leaves a second gap in the bottom edge at 96.8u for the engraved title. The title is
        // drawn after this block ends, because this clip would cut it away.
        g.excludeClipRegion ({ juce::roundToInt (0.5f * W - 13.0f * u), juce::roundToInt (95.6f * u),
            juce::roundToInt (26.0f * u), juce::roundToInt (2.4f * u) });
        juce::Path frame;
        frame.addRoundedRectangle (0.131f * W, 5.9f * u, 0.74f * W, 90.9f * u, 2.0f * u);
        g.setColour (n73::ink.withAlpha (0.9f));
        g.strokePath (frame, juce::PathStrokeType (0.2f * u));
    }
    ssl::engrave (g, "STEREO BUS COMPRESSOR", { 0.5f * W, 97.0f * u }, 1.5f * u, 0.95f);

    const auto m = meterHousing().toFloat();
    // Four growing layers of 12% black make a soft shadow, shifted right and down. Where all four
    // overlap it reaches 1 - 0.88^4, about 40%, and it thins to 12% at the rim.
    for (int i = 0; i < 4; ++i)
    {
        const auto d = 0.25f * u * float (i);
        g.setColour (juce::Colours::black.withAlpha (0.12f));
        g.fillRoundedRectangle (
            m.getX() - d + 0.4f * u, m.getY() - d + u, m.getWidth() + 2.0f * d, m.getHeight() + 2.0f * d, 0.7f * u);
    }
    g.setGradientFill (juce::ColourGradient (
        juce::Colour (0xff282422u), m.getTopLeft(), juce::Colour (0xff060606u), m.getBottomRight(), false));
    g.fillRoundedRectangle (m, 0.7f * u);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (m.reduced (0.15f * u), 0.7f * u, 0.2f * u);

    const R window (0.218f * W, 9.2f * u, 0.564f * W, 14.9f * u);
    g.setGradientFill (juce::ColourGradient (
        juce::Colour (0xffecf0f4u), window.getTopLeft(), juce::Colour (0xff545a60u), window.getBottomRight(), false));
    // The light fill is 0.45u larger on each side than the dark one that follows, so only a bright
    // rim remains visible.
    g.fillRect (window.expanded (0.45f * u));
    g.setGradientFill (juce::ColourGradient::vertical (
        juce::Colour (0xff1a1c1eu), window.getY(), juce::Colour (0xff020203u), window.getBottom()));
    g.fillRect (window);

    const P pivot (window.getCentreX(), 28.8f * u);
    const auto scaleRadius = 16.8f * u;
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (window.toNearestInt());
        // Six marks, 4 * 4.6 = 18.4° apart, from -46° to +46°. They end at the needle's own
        // radius, so its tip meets their outer ends, and the numbers stand 2.2u beyond.
        for (int v = 0; v <= 20; v += 4)
        {
            const auto a = needleAngleDeg (float (v)) * n73::radPerDeg;
            n73::shape::spoke (g, pivot, scaleRadius - 1.6f * u, scaleRadius, a, 0.22f * u, n73::ink.withAlpha (0.96f));
            ssl::engrave (g, juce::String (v), apiPointOnCircle (pivot, a, scaleRadius + 2.2f * u), 1.9f * u, 1.0f);
        }
        ssl::engrave (g, "dB", { pivot.x, 20.2f * u }, 2.3f * u, 1.0f);
        ssl::engrave (g, "COMPRESSION", { pivot.x, 22.3f * u }, 1.9f * u, 1.0f);
    }
    // Drawn once the window clip is released, since it sits below the window and would otherwise
    // be cut off.
    n73::screw (g, { pivot.x, 28.0f * u }, 1.5f * u);

    // The legends share the column fractions 0.343 and 0.663 with resized() and stand 8.3u to 9u
    // above their controls' centres.
    ssl::engrave (g, "THRESHOLD", { 0.343f * W, 35.0f * u }, 2.2f * u, 1.0f);
    ssl::engrave (g, "MAKE UP", { 0.663f * W, 35.0f * u }, 2.2f * u, 1.0f);
    ssl::engrave (g, "ATTACK", { 0.343f * W, 53.7f * u }, 2.2f * u, 1.0f);
    ssl::engrave (g, "RELEASE", { 0.663f * W, 53.7f * u }, 2.2f * u, 1.0f);
    ssl::engrave (g, "RATIO", { 0.343f * W, 70.2f * u }, 2.2f * u, 1.0f);
    ssl::engrave (g, "HPF", { 0.663f * W, 70.2f * u }, 2.2f * u, 1.0f);

    ssl::engrave (g, "dB", { 0.343f * W, 49.6f * u }, 1.7f * u, 0.95f);
    ssl::engrave (g, "dB", { 0.663f * W, 49.6f * u }, 1.7f * u, 0.95f);
    // The units differ between the two switches: a .3 on the attack scale is 0.3 ms, while .3 on
    // the release scale is 0.3 s.
    ssl::engrave (g, "ms", { 0.343f * W, 67.4f * u }, 1.7f * u, 0.95f);
    ssl::engrave (g, "s", { 0.663f * W, 67.4f * u }, 1.7f * u, 0.95f);
    ssl::engrave (g, "Hz", { 0.663f * W, 84.3f * u }, 1.7f * u, 0.95f);

    g.setColour (n73::ink.withAlpha (0.35f));
    g.fillRect (0.17f * W, 87.7f * u, 0.66f * W, 0.15f * u);
    n73::text (
        g, "KOLVA", { 0.75f * W, 88.8f * u }, 1.3f * u, 0.9f, juce::Justification::centred, juce::Colour (0xffe8a33du));
    // Both captions share the 92.2u centre line of the two small knobs placed in resized(), whose
    // faces carry dots but no text.
    n73::text (g, "MIX", { 0.31f * W, 92.2f * u }, 1.7f * u, 0.95f, juce::Justification::centredLeft, n73::ink);
    n73::text (g, "RATE", { 0.53f * W, 92.2f * u }, 1.7f * u, 0.95f, juce::Justification::centredLeft, n73::ink);
}
