/*
 * Draws each part of the bridge's face from a view and works out the pixel area that part reaches.
 * Positions come from the layout in grid units and are multiplied by s, the pixels per unit. The
 * paint functions and the area functions read the same boxes and have to change together, because
 * a part that paints beyond its area is cut off or left stale. The LED bars share one row geometry
 * and one lit-or-dark rule, and the two halves of the VU meter share VuGeometry.
 */
#include "meter/MeterFacePainter.h"

#include "meter/LedLampRound.h"
#include "meter/LedSprites.h"
#include "meter/MeterBridgeLaws.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/Text.h"

#include <cmath>

namespace kol::meter::face
{

namespace
{
using layout::Box;
using layout::LedRow;
using P = juce::Point<float>;

const juce::Colour background { 0xff202022u };
const juce::Colour cheek { 0xff121214u };
const juce::Colour plate { 0xff080809u };
const juce::Colour title { 0xffd6a846u };
const juce::Colour maker { 0xff787670u };
const juce::Colour label { 0xffd4cebeu };
const juce::Colour vuPlate { 0xff0e0e0fu };
const juce::Colour vuFaceTop { 0xffeae4d0u };
const juce::Colour vuFaceBottom { 0xffc1bcaau };
const juce::Colour vuInk { 0xff18181au };
// The alpha f2 is 242/255, about 0.95; paintVuDial also hands it to the text call as a separate
// argument.
const juce::Colour vuMarkInk { 0xf218181au };
const juce::Colour needleInk { 0xff141414u };
const juce::Colour readoutFill { 0xff050506u };
const juce::Colour rstCap { 0xffc42824u };
const juce::Colour rstInk { 0xfff0ecdcu };

constexpr auto centred = juce::Justification::centred;

/** The VU scale's marks: place on the scale and text. */
struct VuMark
{
    float place;
    const char* text;
};
// Places run from 0 to 1 but not evenly in dB: -20 to -10 takes 0.35 of the scale, -10 to -5 only
// 0.27. The needle's place goes through the same vuAngleDeg, so equal places line up.
constexpr VuMark vuMarks[]
    = { { 0.0f, "-20" }, { 0.35f, "-10" }, { 0.62f, "-5" }, { 0.78f, "-3" }, { 0.90f, "-1" }, { 1.0f, "+3" } };

const char* const channelLetters[] = { "L", "R" };

P atUnits (P p, float s)
{
    return { p.x * s, p.y * s };
}

/** The point at radius and angle (degrees clockwise from vertical) from the pivot. */
P polar (P pivot, float radius, float deg)
{
    const auto a = juce::degreesToRadians (deg);
    // y grows downwards, so the cosine is subtracted: with radius 100, 0 degrees gives the point
    // 100 above the pivot and 90 degrees the point 100 to its right.
    return { pivot.x + radius * std::sin (a), pivot.y - radius * std::cos (a) };
}

/** The geometry of VU meter channel: its face inside the plate, the pivot and the arc radius. */
struct VuGeometry
{
    // The pivot lies below the face. For a face 100 high it is 135 under the face's top edge with
    // a radius of 120, so the arc's highest point comes 15 below that edge.
    VuGeometry (int channel, float s)
        : meter (layout::vuMeter (channel).at (s))
        , h (meter.getHeight())
        , face (meter.reduced (0.07f * h))
        , pivot (face.getX() + 0.5f * face.getWidth(), face.getY() + 1.35f * face.getHeight())
        , R (1.2f * face.getHeight())
    {
    }

    // The fields are initialised in the order they are declared, whatever the constructor's list
    // says, and each needs earlier ones: h reads meter, face reads h, pivot and R read face. Keep
    // this order.
    juce::Rectangle<float> meter;
    float h;
    juce::Rectangle<float> face;
    P pivot;
    float R;
};

// The LED count depends on the style, so a lit count or hold index only fits a row built with the
// same square flag.
LedRow levelRow (int channel, bool square, float s)
{
    return LedRow::of (layout::levelBar (channel), levelLedCount (square), square, s);
}

LedRow lufsRow (bool square, float s)
{
    return LedRow::of (layout::lufsBar, lufsLedCount, square, s);
}

/** True when LED j of a row shows lit: below the lit count or the held one. */
bool ledOn (int j, int lit, int hold)
{
    // With lit 5 and hold 8, LEDs 0 to 4 and LED 8 are on. A hold of -1 matches no LED, since j
    // starts at 0.
    return j < lit || j == hold;
}

/** Everything LED j of the row paints lit or dark, in whole pixels. */
juce::Rectangle<int> ledArea (const LedRow& row, int j, bool on)
{
    return LedSprites::reachOf (row, j, on).getSmallestIntegerContainer();
}

/** The area of the row's LEDs that show differently lit up to litA with holdA and up to litB
    with holdB, lit and dark reach both; empty when every LED shows the same. */
juce::Rectangle<int> changedLeds (const LedRow& row, int litA, int holdA, int litB, int holdB)
{
    juce::Rectangle<int> area;
    // From lit 5, hold 8 to lit 6, hold 9, LEDs 5, 8 and 9 differ. The result is one rectangle, so
    // it also covers the unchanged LEDs 6 and 7.
    for (int j = 0; j < row.count; ++j)
        if (ledOn (j, litA, holdA) != ledOn (j, litB, holdB))
        {
            // Both reaches are needed: an LED that goes dark must also have the glow around it
            // cleared.
            const auto reach = ledArea (row, j, true).getUnion (ledArea (row, j, false));
            area = area.isEmpty() ? reach : area.getUnion (reach);
        }
    return area;
}

/** The plate and the LEDs of a row, LED j lit below lit or at hold, in the zone colour zoneOf (j),
    from the sprites when given; LEDs outside the context's clip are left out. */
template <typename ZoneOf>
void paintLeds (juce::Graphics& g, const LedRow& row, int lit, int hold, ZoneOf zoneOf, LedSprites* sprites)
{
    // Held to the row, the clip gives each LED's blit the one piece of the row it repaints.
    const juce::Graphics::ScopedSaveState state (g);
    // The saved state gives the caller's clip back on return; without it the scale numbers painted
    // afterwards under the bar would be cut off.
    g.reduceClipRegion (row.reach().getSmallestIntegerContainer().expanded (1));
    g.setColour (plate);
    g.fillRoundedRectangle (row.plate(), 3.0f * row.s);
    for (int j = 0; j < row.count; ++j)
    {
        const bool on = ledOn (j, lit, hold);
        // The lit state is settled before this test because a lit and a dark LED can reach
        // differently far.
        if (!g.clipRegionIntersects (ledArea (row, j, on)))
            continue;
        // The sprites are null when the bars are drawn through the free paint function; each LED
        // is then drawn shape by shape.
        if (sprites != nullptr)
            sprites->draw (g, row, j, zoneOf (j), on);
        else if (row.square)
            squareLed (g, row.cell (j), zoneOf (j), on);
        else
            n73::ledLampRound (g, row.centre (j), row.radius(), zoneOf (j), on);
    }
}

/** Numbers along under a bar: value v at the bar's place for v from low to 0. */
template <size_t N> void paintScale (juce::Graphics& g, const std::array<float, N>& values, Box bar, float low, float s)
{
    for (const auto v : values)
    {
        // low is negative, so -low is the span up to 0: with low -60, the value -20 sits 40/60,
        // two thirds, along the bar. A low of 0 would divide by zero. x stays in grid units until
        // atUnits scales it.
        const auto x = bar.x + (v - low) * bar.w / -low;
        n73::text (g, juce::String (juce::roundToInt (v)), atUnits ({ x, bar.y + bar.h + 8.0f }, s), 6.0f * s, 0.9f,
            centred, label);
    }
}

juce::Rectangle<float> letterBox (const juce::String& text, P centre, float size, float s)
{
    return n73::textBox (text, atUnits (centre, s), size * s, centred);
}

/** The area of a bar's scale numbers: from the first number's box to the last one's. */
template <size_t N> juce::Rectangle<int> scaleRow (const std::array<float, N>& values, Box bar, float low, float s)
{
    juce::Rectangle<float> area;
    // Only the two end values are measured, so the array must be in order and not empty; numbers
    // in between then fall inside the joined box.
    for (const auto v : { values.front(), values.back() })
    {
        // The place, the 8-unit drop and the size 6 repeat those in paintScale; a change in one
        // needs the same change in the other.
        const auto box = letterBox (
            juce::String (juce::roundToInt (v)), { bar.x + (v - low) * bar.w / -low, bar.y + bar.h + 8.0f }, 6.0f, s);
        area = area.isEmpty() ? box : area.getUnion (box);
    }
    return area.getSmallestIntegerContainer().expanded (1);
}

} // namespace

float scaleFor (float width)
{
    // A panel as wide as the grid gives 1, one half as wide gives 0.5. Height plays no part, so
    // the layout follows the width alone.
    return width / layout::gridWidth;
}

void paintStrip (juce::Graphics& g, float W, float H, float s)
{
    g.fillAll (background);

    const auto cheekW = layout::cheekWidth * s;
    g.setColour (cheek);
    g.fillRect (0.0f, 0.0f, cheekW, H);
    g.fillRect (W - cheekW, 0.0f, cheekW, H);
    for (const auto x : { 0.5f * cheekW, W - 0.5f * cheekW })
        for (const auto y : { 0.25f * H, 0.75f * H })
            n73::screw (g, { x, y }, layout::screwRadius * s);

    g.setColour (juce::Colours::white.withAlpha (0.05f));
    // The 1.5-pixel inset does not scale, so the size is held at 0 for tiny panels: a width of 2
    // gives 0 instead of -1.
    g.drawRect (juce::Rectangle<float> (1.5f, 1.5f, std::max (0.0f, W - 3.0f), std::max (0.0f, H - 3.0f)), 1.0f);

    n73::text (
        g, "KOL DOVOROZIVEZ", atUnits ({ 48.0f, 14.0f }, s), 9.0f * s, 0.9f, juce::Justification::centredLeft, title);
    n73::text (g, "kolva", atUnits ({ 1150.0f, 14.0f }, s), 9.0f * s, 0.9f, juce::Justification::centredRight, maker);
}

// The dial has to come first, as its face would paint over the needle.
void paintVuMeter (juce::Graphics& g, int channel, float needle, float s)
{
    paintVuDial (g, channel, s);
    paintVuNeedle (g, channel, needle, s);
}

// Depends on nothing but the channel and the scale, which is what lets MeterFace keep the result
// as an image. Anything that follows a reading belongs in paintVuNeedle.
void paintVuDial (juce::Graphics& g, int channel, float s)
{
    const VuGeometry vu (channel, s);
    const auto& face = vu.face;
    const auto fh = face.getHeight();

    g.setColour (vuPlate);
    g.fillRoundedRectangle (vu.meter, 0.06f * vu.h);
    g.setGradientFill (juce::ColourGradient::vertical (vuFaceTop, face.getY(), vuFaceBottom, face.getBottom()));
    g.fillRect (face);

    const auto arcColour = vuInk.withAlpha (0.85f);
    const auto stroke = 0.015f * fh;
    juce::Path arc;
    // JUCE measures arc angles clockwise from the top, just as polar does, so the arc and the
    // marks share their angles without conversion.
    arc.addCentredArc (vu.pivot.x, vu.pivot.y, vu.R, vu.R, 0.0f, juce::degreesToRadians (-52.0f),
        juce::degreesToRadians (52.0f), true);
    g.setColour (arcColour);
    g.strokePath (arc, juce::PathStrokeType (stroke));

    // Each mark's stroke is drawn in the colour left by the text before it.
    auto markColour = arcColour;
    for (const auto& mark : vuMarks)
    {
        const auto deg = vuAngleDeg (mark.place);
        // The first mark is therefore drawn at alpha 0.85 like the arc, and the other five at
        // about 0.95.
        g.setColour (markColour);
        // The stroke runs inwards from the arc to 0.93 of its radius, and the text sits further in
        // at 0.8, clear of the stroke.
        g.drawLine ({ polar (vu.pivot, vu.R, deg), polar (vu.pivot, 0.93f * vu.R, deg) }, stroke);
        n73::text (g, mark.text, polar (vu.pivot, 0.8f * vu.R, deg), 0.11f * fh, vuMarkInk.getFloatAlpha(), centred,
            vuMarkInk);
        markColour = vuMarkInk;
    }
    n73::text (
        g, channelLetters[channel], { face.getCentreX(), face.getY() + 0.62f * fh }, 0.1f * fh, 1.0f, centred, vuInk);
}

void paintVuNeedle (juce::Graphics& g, int channel, float needle, float s)
{
    const VuGeometry vu (channel, s);
    const auto& face = vu.face;
    const auto fh = face.getHeight();
    {
        // The needle's line starts at the pivot below the face, and the clip hides that part. The
        // inner block ends the clip before the glass is drawn.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (face.toNearestInt());
        g.setColour (needleInk);
        g.drawLine ({ vu.pivot, polar (vu.pivot, 0.97f * vu.R, vuAngleDeg (needle)) }, 0.02f * fh);
    }

    g.setColour (juce::Colours::white.withAlpha (0.1f));
    // The glass covers the right 70 % of the face's width and the top 45 % of its height. It comes
    // last so that it lies over the needle too.
    g.fillRect (face.getX() + 0.3f * face.getWidth(), face.getY(), 0.7f * face.getWidth(), 0.45f * fh);
}

void paintLevelBar (juce::Graphics& g, int channel, const MeterFaceView& view, float s, LedSprites* sprites)
{
    const auto row = levelRow (channel, view.settings.square, s);
    n73::text (g, channelLetters[channel], atUnits (layout::levelLetter (channel), s), 11.0f * s, 1.0f, centred, label);
    // The zone function holds row by reference, which is fine because paintLeds calls it only
    // before returning. The zone needs the row's count, since the same j lies elsewhere on a bar
    // with another number of LEDs.
    paintLeds (
        g, row, view.lit[(size_t)channel], view.hold[(size_t)channel],
        [&row] (int j) { return levelZone (j, row.count); }, sprites);
    // levelBarSection measures these numbers with the same -60; the two must agree.
    paintScale (g, layout::levelScale, layout::levelBar (channel), -60.0f, s);
}

void paintLufsBar (juce::Graphics& g, const MeterFaceView& view, float s, LedSprites* sprites)
{
    const auto& settings = view.settings;
    n73::text (g, settings.shortTermBar ? "LUFS-S" : "LUFS-M", atUnits (layout::lufsCaption, s), 8.0f * s, 1.0f,
        centred, label);

    const auto row = lufsRow (settings.square, s);
    const auto target = settings.targetLufs;
    // This bar has no peak hold, so -1 is passed and only LEDs below the lit count are on.
    paintLeds (
        g, row, view.lufsLit, -1, [target] (int j) { return lufsZone (j, target); }, sprites);

    // The target line follows the LEDs so that it stays visible across lit ones, and spans the
    // plate's full height.
    const auto x = targetLineX (target, s);
    const auto plateArea = row.plate();
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.drawLine ({ x, plateArea.getY(), x, plateArea.getBottom() }, 1.2f * s);

    paintScale (g, layout::lufsScale, layout::lufsBar, lufsBarFloor, s);
}

void paintReadout (juce::Graphics& g, int index, const ReadoutView& readout, float s)
{
    const auto unitBox = layout::readout (index);
    const auto box = unitBox.at (s);
    const auto corner = 3.0f * s;
    g.setColour (readoutFill);
    g.fillRoundedRectangle (box, corner);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawRoundedRectangle (box, corner, 1.0f);

    n73::text (
        g, readoutTitles[(size_t)index], { box.getCentreX(), (unitBox.y + 10.0f) * s }, 7.0f * s, 0.7f, centred, label);

    auto valueArea = box.toNearestInt();
    // Cutting 16 units off the top leaves room for the title and moves the value's centre 8 units
    // below the box's. The cast drops the fraction: at a scale of 0.7, 11.2 becomes 11 pixels.
    valueArea.removeFromTop (int (16.0f * s));
    g.setFont (n73::font (17.0f * s));
    g.setColour (readout.colour);
    // The final true lets JUCE shorten a value that is too wide with an ellipsis.
    g.drawText (readout.value, valueArea, centred, true);

    n73::text (
        g, readout.unit, { box.getCentreX(), (unitBox.y + unitBox.h - 6.0f) * s }, 6.5f * s, 0.55f, centred, label);
}

void paintRstKey (juce::Graphics& g, juce::Rectangle<float> bounds, bool pressed, float s)
{
    n73::creamKey (g, bounds.reduced (2.0f * s), pressed, rstCap);
    // Centred on the full bounds, so the text stays in place when the key is pressed.
    n73::text (g, "RST", bounds.getCentre(), 8.0f * s, 1.0f, centred, rstInk);
}

void squareLed (juce::Graphics& g, juce::Rectangle<float> cell, juce::Colour zone, bool lit)
{
    // A cell of 10 by 20 gets a corner of 3.2. Taking the shorter side keeps the radius under half
    // of either side, so the cell never becomes a pill.
    const auto corner = 0.32f * std::min (cell.getWidth(), cell.getHeight());
    if (lit)
    {
        g.setColour (zone.withAlpha (0.12f));
        // The glow spreads a fixed 1.8 by 1.4 pixels past the cell whatever the scale. It is drawn
        // first, so the body covers its middle.
        g.fillRoundedRectangle (cell.expanded (1.8f, 1.4f), 3.0f);
        // The gradient starts at half height, so the upper half keeps the bright colour. In a cell
        // 20 high it runs from 10 to 20 and passes the plain zone colour at 15.5.
        juce::ColourGradient body (zone.brighter (0.55f), cell.getX(), cell.getCentreY(), zone.darker (0.25f),
            cell.getX(), cell.getBottom(), false);
        body.addColour (0.55, zone);
        g.setGradientFill (body);
    }
    else
    {
        // A dark LED keeps a trace of its zone's hue, falling from 16 % to 5 % of its brightness.
        g.setGradientFill (juce::ColourGradient::vertical (zone.withMultipliedBrightness (0.16f), cell.getY(),
            zone.withMultipliedBrightness (0.05f), cell.getBottom()));
    }
    g.fillRoundedRectangle (cell, corner);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (cell, corner, 0.8f);
}

void paint (juce::Graphics& g, const MeterFaceView& view, float W, float H, juce::Rectangle<float> rst, bool rstPressed)
{
    // Same order as MeterFace::paint, but without images and with no clip test for the RST key. A
    // part added to one must be added to the other.
    const auto s = scaleFor (W);
    paintStrip (g, W, H, s);

    for (int i = 0; i < 2; ++i)
    {
        if (view.settings.vu)
        {
            if (g.clipRegionIntersects (vuArea (i, s)))
                paintVuMeter (g, i, view.needle[(size_t)i], s);
        }
        else if (g.clipRegionIntersects (levelBarSection (i, s)))
        {
            paintLevelBar (g, i, view, s);
        }
    }

    if (g.clipRegionIntersects (lufsSection (s)))
        paintLufsBar (g, view, s);

    for (int i = 0; i < layout::readoutCount; ++i)
        if (g.clipRegionIntersects (readoutArea (i, s)))
            paintReadout (g, i, view.readouts[(size_t)i], s);

    paintRstKey (g, rst, rstPressed, s);
}

juce::Rectangle<int> vuArea (int channel, float s)
{
    return layout::vuMeter (channel).at (s).getSmallestIntegerContainer();
}

juce::Rectangle<int> levelBarArea (int channel, bool square, float s)
{
    // The same rounding and extra pixel as the clip in paintLeds, so this area matches what that
    // clip lets through.
    return levelRow (channel, square, s).reach().getSmallestIntegerContainer().expanded (1);
}

juce::Rectangle<int> levelBarChange (int channel, const MeterFaceView& was, const MeterFaceView& now, float s)
{
    const auto c = (size_t)channel;
    // The row is built from the style in now alone. A view in the other style would have its
    // counts read against the wrong row, so a style change calls for the whole section instead.
    return changedLeds (levelRow (channel, now.settings.square, s), was.lit[c], was.hold[c], now.lit[c], now.hold[c]);
}

juce::Rectangle<int> lufsBarChange (const MeterFaceView& was, const MeterFaceView& now, float s)
{
    // Only lit and dark are compared. A new target recolours zones and moves the line without
    // showing up here.
    return changedLeds (lufsRow (now.settings.square, s), was.lufsLit, -1, now.lufsLit, -1);
}

juce::Rectangle<int> levelBarSection (int channel, float s)
{
    // Joining both styles keeps the area the same before and after a style switch, so nothing of
    // the old style is left behind.
    return levelBarArea (channel, false, s)
        .getUnion (levelBarArea (channel, true, s))
        .getUnion (letterBox ("L", layout::levelLetter (channel), 11.0f, s).getSmallestIntegerContainer().expanded (1))
        .getUnion (scaleRow (layout::levelScale, layout::levelBar (channel), -60.0f, s));
}

juce::Rectangle<int> levelArea (float s)
{
    return vuArea (0, s).getUnion (vuArea (1, s)).getUnion (levelBarSection (0, s)).getUnion (levelBarSection (1, s));
}

juce::Rectangle<int> lufsArea (float s)
{
    auto area = lufsRow (false, s).reach().getUnion (lufsRow (true, s).reach());
    // Both captions are joined because the setting can swap one for the other, and the old one
    // must be cleared.
    area = area.getUnion (letterBox ("LUFS-M", layout::lufsCaption, 8.0f, s))
               .getUnion (letterBox ("LUFS-S", layout::lufsCaption, 8.0f, s));
    return area.getSmallestIntegerContainer().expanded (1);
}

juce::Rectangle<int> lufsSection (float s)
{
    return lufsArea (s).getUnion (scaleRow (layout::lufsScale, layout::lufsBar, lufsBarFloor, s));
}

juce::Rectangle<int> readoutArea (int index, float s)
{
    // The outline is one pixel wide and centred on the box's edge, so half of it falls outside;
    // the extra pixel covers that.
    return layout::readout (index).at (s).getSmallestIntegerContainer().expanded (1);
}

float targetLineX (float targetLufs, float s)
{
    const auto bar = layout::lufsBar;
    // The same mapping as paintScale with the floor as low, then scaled to pixels. A target at the
    // floor gives the bar's left edge and 0 its right edge. Nothing is clamped, so a target below
    // the floor lands left of the bar.
    return (bar.x + (targetLufs - lufsBarFloor) * bar.w / -lufsBarFloor) * s;
}

} // namespace kol::meter::face
