/*
 * Draws a still plate through a cache and a live needle with its glass on top. The meter geometry
 * forms a chain: vuBox() rounds the housing to pixels, vuWindow() and needlePivot() derive from
 * it, and painting, the needle and the repaint area build on those. The timer feeds two atomic
 * readings into two smoothers; meterDb() picks one by the selector's position and needleAngle()
 * turns it into an angle. Only the strip the needle sweeps is repainted. Captions and painted
 * screws in paintPlate() repeat coordinates used in resized(), so the two must be changed
 * together.
 */
#include "panels/classic/La2aModulePanel.h"

#include "core/ParamIds.h"
#include "panels/kit/CachedPotFace.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

#include <cmath>

namespace
{
using n73::shape::black;
using n73::shape::white;

const juce::Colour ink { 0xff383a3au };
const juce::Colour logoRed { 0xffb01e32u };
const juce::Colour brown { 0xff342414u };
const juce::Colour red { 0xffba221au };
const juce::Colour knobBody { 0xff0c0c0eu };

/** The square of the given side whose float centre is (cx, cy). */
juce::Rectangle<int> squareAt (float cx, float cy, float side)
{
    return { juce::roundToInt (cx - side / 2.0f), juce::roundToInt (cy - side / 2.0f), juce::roundToInt (side),
        juce::roundToInt (side) };
}

/** The face of both knobs: a 0 … 100 scale over the pot's sweep around a black cylinder knob. */
void la2aPotFace (juce::Graphics& g, juce::Point<float> c, float r, float angle)
{
    const auto font = n73::font (0.3f * r);
    g.setFont (font);
    for (int v = 0; v <= 100; v += 10)
    {
        // The scale maps 0 to −135°, 50 to 0° and 100 to 135°. Both knobs carry these numbers,
        // although the gain pot is constructed with the range −20 … 40, so its scale does not read
        // in dB.
        const auto a = (2.7f * float (v) - 135.0f) * n73::radPerDeg;
        const juce::String text (v);
        // The box is wider than the text by at least 0.3 radii, so no number is cut off.
        const auto w = std::max (n73::textWidth (font, text) + 0.3f * r, 1.5f * r);
        const auto p = apiPointOnCircle (c, a, 1.62f * r);
        g.setColour (juce::Colour (0xff343634u));
        g.drawText (text, juce::Rectangle<float> (p.x - w / 2.0f, p.y - 0.18f * r, w, 0.36f * r),
            juce::Justification::centred, false);
        n73::shape::spoke (g, c, 1.18f * r, 1.30f * r, a, 0.03f * r, juce::Colour (0xcc343634u));
    }
    n73::cylKnob (g, c, r, angle, knobBody, true);
}

/** Text centred in the box, squeezed horizontally where it is wider than the box. */
void fittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Font font)
{
    const auto width = n73::textWidth (font, text);
    // The font is a by-value copy, so the squeeze does not reach the caller. Text 120 px wide in a
    // 90 px box gets the scale 0.75; text that fits is left alone.
    if (width > box.getWidth() && width > 0.0f)
        font.setHorizontalScale (box.getWidth() / width);
    g.setFont (font);
    g.drawText (text, box, juce::Justification::centred, false);
}
} // namespace

La2aModulePanel::La2aModulePanel (juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& laf,
    const std::atomic<float>& gr, const std::atomic<float>& out)
    : lookAndFeel (laf)
    , grDb (gr)
    , outputLevel (out)
    , gain (treeParam (tree, kol::id::la2aGain), -20.0f, 40.0f, juce::Colour (0xff1e1f21u))
    , peakReduction (treeParam (tree, kol::id::la2aPeakReduct), 0.0f, 100.0f, juce::Colour (0xff1e1f21u))
    , modeToggle ({}, false)
    , powerToggle ({}, true)
    , vuZone ("VU  -  Gain Reduction oder Output-Level (+10 / +4 Referenz), Schalter rechts")
    , meterAdjustZone ("METER ADJUST  -  VU-Nullpunkt-Trimm beim Original, keine Audio-Funktion (dekorativ)")
{
    // The scale reaches 1.62 radii and its numbers about 0.3 radii more.
    gain.face = cachedPotFace (la2aPotFace, 2.2f);
    peakReduction.face = cachedPotFace (la2aPotFace, 2.2f);

    // The list type is spelled out because the members have different classes; later entries lie
    // on top of earlier ones.
    for (auto* c : std::initializer_list<juce::Component*> {
             &gain, &peakReduction, &modeToggle, &powerToggle, &meterSelect, &vuZone, &meterAdjustZone })
        addAndMakeVisible (c);

    // Creating the attachment also sets the button to the parameter's present value, so it starts
    // in step with the plug-in state.
    modeAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::la2aMode), modeToggle);
    powerAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::la2aBypass), powerToggle);

    // The pot texts last until the pots' parameters next change; then their value tooltips return.
    gain.setTooltip ("GAIN  -  Ausgangs-Makeup");
    peakReduction.setTooltip ("PEAK REDUCTION  -  Drive in die T4B-Optozelle");
    modeToggle.setTooltip ("LIMIT / COMPRESS  -  Kurvencharakter der Zelle");
    powerToggle.setTooltip ("POWER  -  LA-2A in circuit / bypass");
    meterSelect.setTooltip ("Meter  -  Gain Reduction / Output +10 / Output +4");

    startTimer (timerMs);
}

La2aModulePanel::~La2aModulePanel()
{
    // Stops the ticks before the members they read are destroyed.
    stopTimer();
}

juce::Rectangle<int> La2aModulePanel::vuBox() const
{
    const auto W = float (getWidth()), u = float (getHeight()) / 100.0f;
    // The housing is rounded once, here. The tooltip zone, the painted case and the window all
    // start from these pixels, so they cannot drift apart through separate rounding.
    return { juce::roundToInt (0.386f * W), juce::roundToInt (21.1f * u), juce::roundToInt (0.232f * W),
        juce::roundToInt (43.7f * u) };
}

juce::Rectangle<int> La2aModulePanel::vuArea() const
{
    const auto b = vuBox();
    // The 3 px border leaves room for soft edges; timerCallback() uses this rectangle as the outer
    // limit of a needle repaint.
    return { b.getX() - 3, b.getY() - 3, std::max (0, b.getWidth() + 6), std::max (0, b.getHeight() + 6) };
}

juce::Rectangle<float> La2aModulePanel::vuWindow() const
{
    const auto W = float (getWidth()), u = float (getHeight()) / 100.0f;
    const auto b = vuBox().toFloat();
    // The margins are 0.0172 of the width at each side, 5.2 units on top and 5.6 at the bottom.
    // The max calls keep the size from going negative on a very small panel.
    return { b.getX() + 0.0172f * W, b.getY() + 5.2f * u, std::max (0.0f, b.getWidth() - 0.0344f * W),
        std::max (0.0f, std::max (0.0f, b.getHeight() - 10.4f * u) - 0.4f * u) };
}

juce::Point<float> La2aModulePanel::needlePivot() const
{
    const auto v = vuWindow();
    // The pivot lies 0.62 window heights below the window. With the scale's radius of 1.5 window
    // heights, the arc peaks 0.12 window heights under the upper edge.
    return { v.getX() + v.getWidth() / 2.0f, v.getY() + 1.62f * v.getHeight() };
}

float La2aModulePanel::meterDb() const
{
    float d = 0.0f;
    if (meterSelect.position == 0)
    {
        const auto gr = reduction.shown();
        // A reduction of 6 dB reads −6, anything from 20 dB up rests at −20, and a negative
        // reduction stays at 0 instead of entering the red.
        d = gr < 0.0f ? 0.0f : -std::min (gr, 20.0f);
    }
    else
    {
        // The tiny offset keeps the logarithm away from zero. Silence gives about −180 dB, is
        // floored at −80 and, after the reference is added, ends at −20 through the final limit.
        const auto v = level.shown() + 1.0e-9f;
        // Position 1 adds 10 dB, any other non-zero position 4 dB. A level of 0.25 is about −12 dB
        // and so reads −2 or −8; the needle shows 0 at a level near 0.316 or 0.631.
        const auto reference = meterSelect.position == 1 ? 10.0f : 4.0f;
        d = v > 0.0f ? std::max (20.0f * std::log10 (v), -80.0f) + reference : -20.0f;
    }
    return juce::jlimit (-20.0f, 3.0f, d);
}

float La2aModulePanel::needleAngle() const
{
    return scale.angleForDb (meterDb());
}

void La2aModulePanel::timerCallback()
{
    const auto g = grDb.load();
    const auto l = outputLevel.load();
    // Both smoothers are tested and advanced whichever reading is on show, so the hidden one is up
    // to date when the selector turns to it.
    if (!reduction.moves (g) && !level.moves (l))
        return;
    // The old angle has to be taken before the smoothers advance. If only the hidden reading
    // changed, or the needle is held at an end of the scale, both angles are equal and no repaint
    // is requested.
    const auto before = needleAngle();
    reduction.follow (g);
    level.follow (l);
    // Only the needle moves on a tick: the pixels it leaves and the pixels it reaches.
    if (const auto after = needleAngle(); after != before)
        repaint (needleSweep (needleShape(), before, after).getIntersection (vuArea()));
}

NeedleShape La2aModulePanel::needleShape() const
{
    const auto u = float (getHeight()) / 100.0f;
    // The timer's repaint strip and paintNeedleAndGlass() both use this shape, so the cleared
    // pixels match the drawn ones. The 0.4 units after the length equal the wider of the two
    // strokes drawn there, the shadow's.
    return { needlePivot(), 1.5f * vuWindow().getHeight() - 0.4f * u, 0.4f * u, { 0.3f * u, 0.4f * u } };
}

void La2aModulePanel::resized()
{
    const auto W = float (getWidth()), u = float (getHeight()) / 100.0f;

    // The side is 4.2 knob radii, so 2.1 radii are free in each direction for a scale whose
    // numbers stand at 1.62.
    gain.setBounds (squareAt (0.274f * W, 60.1f * u, 45.36f * u));
    gain.radius = 10.8f * u;
    peakReduction.setBounds (squareAt (0.741f * W, 60.1f * u, 45.36f * u));
    peakReduction.radius = 10.8f * u;
    modeToggle.setBounds (squareAt (0.053f * W, 68.5f * u, 12.0f * u));
    powerToggle.setBounds (squareAt (0.889f * W, 70.4f * u, 12.0f * u));
    meterSelect.setBounds (squareAt (0.887f * W, 34.3f * u, 14.8f * u));
    vuZone.setBounds (vuBox());
    // The zone is centred on (0.119 W, 68.5 units), where paintPlate() draws the thumb screw.
    meterAdjustZone.setBounds (juce::roundToInt (0.119f * W - 3.0f * u), juce::roundToInt (65.0f * u),
        juce::roundToInt (6.0f * u), juce::roundToInt (7.0f * u));
}

void La2aModulePanel::paint (juce::Graphics& g)
{
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
    // Must follow the plate, which wipes out the old needle and keeps the translucent glass from
    // building up over repeated paints.
    paintNeedleAndGlass (g);
}

void La2aModulePanel::paintPlate (juce::Graphics& g) const
{
    const auto bounds = getLocalBounds().toFloat();
    const auto x = bounds.getX(), w = bounds.getWidth(), h = bounds.getHeight();
    const auto W = w, u = h / 100.0f;

    g.setGradientFill (n73::shape::linear (
        juce::Colour (0xffe6e6e4u), bounds.getTopLeft(), juce::Colour (0xffccceceu), bounds.getBottomLeft()));
    g.fillRoundedRectangle (bounds, 0.6f * u);
    n73::speckleEvery (g, bounds, 2000, 50.0f, 0.03f);
    n73::bevel (g, bounds, 0.7f, 0.28f);
    g.setColour (juce::Colour (0xff787a7au));
    g.drawRoundedRectangle (
        x + 0.5f, bounds.getY() + 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f), 0.6f * u, 1.0f);

    const auto pitch = 1.6f * u;
    // The pitch test matters for a panel of zero height: the step would then be 0 and the loop
    // would not end. At 700 px the grooves are 11.2 px apart, each a dark line with a light one
    // beside it.
    for (auto xv = x + 2.0f; pitch > 0.0f && xv < x + w - 2.0f; xv += pitch)
    {
        g.setColour (black (0.18f));
        g.fillRect (xv, 97.6f * u, 0.18f * u, 1.7f * u);
        g.setColour (white (0.4f));
        g.fillRect (xv + 0.18f * u, 97.6f * u, 0.2f * u, 1.7f * u);
    }
    g.setColour (black (0.2f));
    g.fillRect (x + 2.0f, 97.3f * u, w - 4.0f, 0.3f * u);

    n73::screw (g, { 0.608f * W, 15.5f * u }, 1.25f * u);
    n73::screw (g, { 0.346f * W, 93.0f * u }, 1.25f * u);
    n73::screw (g, { 0.655f * W, 93.0f * u }, 1.25f * u);

    const auto logoFont = n73::font (9.4f * u, n73::FontStyle::boldItalic);
    // The white copy goes first, 0.2 units to the right and 0.3 lower, so the red word on top
    // looks raised. Both boxes have the same width, so both are squeezed alike.
    g.setColour (white (0.8f));
    fittedText (g, "TELETRONIX", { 0.048f * W + 0.2f * u, 15.5f * u, 0.145f * W, 11.0f * u }, logoFont);
    g.setColour (logoRed);
    fittedText (g, "TELETRONIX", { 0.048f * W, 15.2f * u, 0.145f * W, 11.0f * u }, logoFont);
    // The rule is still drawn in logoRed, because fittedText() changes the font but not the
    // colour.
    g.fillRect (0.052f * W, 27.2f * u, 0.138f * W, 0.5f * u);
    n73::text (g, "ENGINEERING CO.", { 0.12f * W, 30.0f * u }, 1.7f * u, 1.0f, juce::Justification::centred, logoRed);

    g.setColour (ink.withAlpha (0.8f));
    g.fillRect (0.207f * W, 19.0f * u, 0.18f * u, 18.0f * u);
    n73::text (g, "LEVELING AMPLIFIER", { 0.302f * W, 24.9f * u }, 1.8f * u, 1.0f, juce::Justification::centred, ink);
    n73::text (g, "MODEL LA-2A", { 0.277f * W, 31.9f * u }, 1.8f * u, 1.0f, juce::Justification::centred, ink);

    const juce::Point<float> badge (0.494f * W, 12.2f * u);
    n73::shape::diamond (g, badge, 2.8f * u, 2.3f * u, 0.25f * u, ink);
    n73::text (g, "TE", badge, 1.5f * u, 1.0f, juce::Justification::centred, ink);
    n73::text (g, "OPTICAL", { badge.x + 5.8f * u, 13.9f * u }, u, 1.0f, juce::Justification::centred, ink);

    paintVuBox (g);

    n73::shape::disc (g, { 0.5f * W, 77.9f * u }, 0.9f * u, black (0.7f));
    const auto label = [&] (const char* text, float lx, float ly, float size) {
        n73::text (g, text, { lx * W, ly * u }, size * u, 1.0f, juce::Justification::centred, ink);
    };
    // Drawn without the helper because its x is shifted by one height unit, which a fraction of
    // the width cannot express.
    n73::text (g, "GAIN", { 0.274f * W - u, 88.3f * u }, 2.3f * u, 1.0f, juce::Justification::centred, ink);
    label ("PEAK REDUCTION", 0.741f, 88.7f, 2.3f);
    label ("LIMIT", 0.056f, 56.8f, 1.9f);
    label ("COMPRESS", 0.062f, 79.3f, 1.9f);
    n73::thumbScrew (g, { 0.119f * W, 68.5f * u }, 2.5f * u);
    label ("GAIN REDUCTION", 0.926f, 12.4f, 1.8f);
    label ("OUTPUT +10", 0.824f, 19.0f, 1.8f);
    label ("OUTPUT +4", 0.958f, 19.5f, 1.8f);
    label ("ON", 0.889f, 57.7f, 1.9f);
    label ("POWER", 0.889f, 80.3f, 1.9f);

    // The selector's knob nearly fills its bounds, so its soft shadow reaches past them; the plate
    // carries the part outside, which the knob's own paint cannot reach.
    const auto selector = meterSelect.getBounds();
    // The exclusion lasts until the function returns, so anything else that belongs on the plate
    // has to be drawn before it. The selector's bounds must already be set by resized().
    const juce::Graphics::ScopedSaveState state (g);
    g.excludeClipRegion (selector);
    n73::shadow (g, selector.toFloat().getCentre(),
        1.05f * MeterSelect3Knob::knobRadius (selector.getWidth(), selector.getHeight()));
}

void La2aModulePanel::paintVuBox (juce::Graphics& g) const
{
    const auto u = float (getHeight()) / 100.0f;
    const auto b = vuBox().toFloat();
    const auto bx = b.getX(), by = b.getY(), bw = b.getWidth(), bh = b.getHeight();

    g.setColour (black (0.12f));
    // Three overlapping layers of 12% black build up to about 32% in the middle and thin out
    // toward the edge.
    for (int i = 0; i < 3; ++i)
    {
        const auto spread = 0.3f * float (i) * u;
        g.fillRoundedRectangle (
            bx + 0.4f * u - spread, by + 0.9f * u - spread, bw + 2.0f * spread, bh + 2.0f * spread, 0.8f * u);
    }
    g.setGradientFill (n73::shape::linear (
        juce::Colour (0xff96989au), b.getTopLeft(), juce::Colour (0xff484a4eu), b.getBottomRight()));
    g.fillRoundedRectangle (b, 0.8f * u);
    g.setColour (white (0.3f));
    g.drawRoundedRectangle (b.reduced (0.2f * u), 0.8f * u, 0.25f * u);

    const auto v = vuWindow();
    g.setColour (black (0.5f));
    g.fillRect (v.expanded (0.35f * u));

    const auto P = needlePivot();
    // The gradient is centred on the needle's pivot, below the window, so the visible part starts
    // some way into it and its shading follows the curve of the scale.
    auto face = n73::shape::radial (juce::Colour (0xffffeebcu), P, juce::Colour (0xffe2cca0u), v.getTopLeft());
    face.addColour (0.5, juce::Colour (0xfff4e0b2u));
    g.setGradientFill (face);
    g.fillRect (v);

    // This clip also holds to the end of the function, so scale and lettering cannot spill over
    // the housing.
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (v.toNearestInt());

    const auto S = 1.5f * v.getHeight();
    g.setColour (brown);
    g.strokePath (scale.arc (P, S, -20.0f, 0.0f, 40), juce::PathStrokeType (0.22f * u));
    g.setColour (red);
    g.strokePath (scale.arc (P, S, 0.0f, 3.0f, 40), juce::PathStrokeType (0.5f * u));

    const auto markFont = n73::font (1.5f * u);
    g.setFont (markFont);
    static constexpr int marks[] = { -20, -10, -7, -5, -3, -2, -1, 0, 1, 2, 3 };
    for (const auto db : marks)
    {
        // Zero counts as red, in line with the arc, whose red part starts at 0 dB.
        g.setColour (db < 0 ? brown : red);
        g.drawLine (scale.tick (P, float (db), S - 1.4f * u, S + 0.4f * u), 0.22f * u);
        const auto text = db == 3 ? juce::String ("+3") : juce::String (db);
        const auto w = std::max (n73::textWidth (markFont, text) + 1.5f * u, 7.5f * u);
        const auto p = scale.pointAt (P, float (db), S + 1.9f * u);
        g.drawText (text, juce::Rectangle<float> (p.x - w / 2.0f, p.y - 0.9f * u, w, 1.8f * u),
            juce::Justification::centred, false);
    }

    const auto vx = v.getX(), vy = v.getY(), vw = v.getWidth(), vh = v.getHeight();
    n73::text (g, "VU", { vx + 2.2f * u, vy + 3.0f * u }, 2.2f * u, 1.0f, juce::Justification::centred, brown);
    n73::text (g, "VU", { vx + vw - 2.2f * u, vy + 3.0f * u }, 2.2f * u, 1.0f, juce::Justification::centred, brown);
    n73::text (g, "VU LEVEL INDICATOR", { vx + vw / 2.0f, vy + 1.3f * u }, 1.1f * u, 0.85f,
        juce::Justification::centred, brown);
    n73::text (g, "TELETRONIX", { vx + vw / 2.0f, vy + vh - 4.2f * u }, 2.3f * u, 1.0f, juce::Justification::centred,
        juce::Colour (0xff7a4a28u));
}

void La2aModulePanel::paintNeedleAndGlass (juce::Graphics& g) const
{
    const auto u = float (getHeight()) / 100.0f;
    const auto v = vuWindow();
    const auto P = needlePivot();
    const auto shape = needleShape();
    const auto tip = apiPointOnCircle (P, needleAngle(), shape.length);

    const juce::Graphics::ScopedSaveState state (g);
    // The needle is drawn from its true pivot below the window; the clip leaves just the part seen
    // through the glass.
    g.reduceClipRegion (v.toNearestInt());
    const auto shade = shape.shadowOffset;
    g.setColour (juce::Colour (0xff5a3210u).withAlpha (0.3f));
    // The shadow goes first so that the needle covers it; shifting both ends equally keeps it
    // parallel.
    g.drawLine ({ P + shade, tip + shade }, 0.4f * u);
    g.setColour (juce::Colour (0xff120e0au));
    g.drawLine ({ P, tip }, 0.3f * u);

    // The glass is drawn last, over the needle, and fades out at the window's centre.
    g.setGradientFill (n73::shape::linear (white (0.22f), v.getTopLeft(), white (0.0f),
        { v.getX() + v.getWidth() / 2.0f, v.getY() + v.getHeight() / 2.0f }));
    g.fillRect (v);
}
