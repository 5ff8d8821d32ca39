/*
 * Builds each piece of faceplate hardware from layered fills, back to front: a shadow or dark
 * base, a gradient body, then marks and highlights, so the order of the calls is part of the
 * picture. Nearly all measures are fractions of the radius or rectangle passed in. The reel is
 * split so that its parts can be drawn apart: the window path gives the clip, the fill gives a
 * pack radius, and the contents are painted for that radius. A full redraw and the ring-only
 * redraw share the same pack helpers and wrap radii, which is what keeps their pictures alike.
 */
#include "panels/kit/PlatePainters.h"

#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"

#include <cmath>

namespace n73
{

using namespace shape;
using C = juce::Colour;
using P = juce::Point<float>;

namespace
{

/** A vertical gradient over the area: top at its top edge, bottom at its bottom edge, mid at the stop. */
juce::ColourGradient vertical (juce::Rectangle<float> area, C top, float stop, C mid, C bottom)
{
    // Both end points share one x, so the colour changes with y alone.
    juce::ColourGradient gradient (top, area.getX(), area.getY(), bottom, area.getX(), area.getBottom(), false);
    gradient.addColour (stop, mid);
    return gradient;
}

juce::ColourGradient vertical (juce::Rectangle<float> area, C top, C bottom)
{
    return juce::ColourGradient (top, area.getX(), area.getY(), bottom, area.getX(), area.getBottom(), false);
}

// Skips empty rectangles, which the key painters can pass when their clamped face has no width or
// height left.
void fillRounded (juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    if (!r.isEmpty())
        g.fillRoundedRectangle (r, corner);
}

} // namespace

void screw (juce::Graphics& g, P c, float R)
{
    disc (g, at (c, R, 0.1f, 0.16f), 1.12f * R, black (0.5f));
    g.setGradientFill (linear (C (0xffd8dadcu), at (c, R, -0.6f, -0.6f), C (0xff505254u), at (c, R, 0.7f, 0.8f)));
    disc (g, c, R);
    // The angles lie a quarter turn apart, so the two slots form a cross. Each slot is a dark line
    // with a thin light one shifted by 0.08·R up and to the left. The second slot is painted over
    // the highlight of the first where they meet.
    for (const auto alpha : { 0.35f, 0.35f + juce::MathConstants<float>::halfPi })
    {
        const auto d = dir (alpha) * (0.62f * R);
        g.setColour (C (0xff242628u));
        g.drawLine ({ c + d, c - d }, 0.24f * R);
        const auto light = P (-0.08f * R, -0.08f * R);
        g.setColour (white (0.25f));
        g.drawLine ({ c + d + light, c - d + light }, 0.06f * R);
    }
}

void thumbScrew (juce::Graphics& g, P c, float R)
{
    shadow (g, c, R);
    g.setGradientFill (linear (C (0xffe8eaecu), at (c, R, -0.6f, -0.6f), C (0xff606264u), at (c, R, 0.7f, 0.8f)));
    disc (g, c, R);
    radialLines (g, c, 40, 0.7f * R, 0.98f * R, 0.05f * R, 0.4f, 0.45f);
    // The boss stops at 0.6·R, so the outer part of the head keeps the first gradient and its
    // radial lines.
    g.setGradientFill (radial (C (0xfff0f0f0u), at (c, R, -0.3f, -0.3f), C (0xff8c8e90u), at (c, R, 0.6f, 0.6f)));
    disc (g, c, 0.6f * R);
}

// Layers a vertical gradient, wavy grain lines, knots and the edge bands. One generator serves
// grain and knots in turn, so adding, removing or reordering a draw changes everything painted
// after it for every seed.
void wood (juce::Graphics& g, juce::Rectangle<float> area, int seed, float edge)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    g.setGradientFill (vertical (area, C (0xff704426u), 0.5f, C (0xff5c361cu), C (0xff462814u)));
    g.fillRect (area);

    // Grain and knots may overrun the area, so they are clipped to it, rounded to whole pixels.
    // The state is restored before the edges are drawn, which leaves those on the unrounded
    // rectangle.
    g.saveState();
    g.reduceClipRegion (juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h));
    juce::Random random ((juce::int64)seed);

    // The number of grain lines follows the height: 105 gives 94 + 8 = 102 lines.
    const int lines = int (0.9f * h);
    if (lines >= -7)
        for (int i = 0; i < lines + 8; ++i)
        {
            const auto y0 = y + h * random.nextFloat();
            const auto amplitude = 1.0f + 5.0f * random.nextFloat();
            const auto phase = 6.28f * random.nextFloat();
            const auto k = 0.004f + 0.01f * random.nextFloat();
            juce::Path grain;
            // Points are 8 units apart and run up to 8 past the right edge, so the line has no
            // visible end inside the area. With x = 0 and w = 20 they fall at 0, 8, 16 and 24, and
            // 32 ends the loop.
            for (int step = 0;; ++step)
            {
                const auto xp = x + 8.0f * float (step);
                if (xp > x + w + 8.0f)
                    break;
                // The sine takes the absolute xp, not the distance from the left edge, so moving
                // the area changes the shape of the waves.
                const P q (xp, y0 + amplitude * std::sin (k * xp + phase));
                if (step == 0)
                    grain.startNewSubPath (q);
                else
                    grain.lineTo (q);
            }
            const auto colour = random.nextInt (3) == 0 ? C (0xff1e0e06u) : C (0xff966034u);
            const auto alpha = 0.06f + 0.1f * random.nextFloat();
            const auto thickness = 0.5f + 1.4f * random.nextFloat();
            g.setColour (colour.withAlpha (alpha));
            g.strokePath (
                grain, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        }

    // At least two knots appear at ordinary widths, plus one for each full 700 units: a width of
    // 1500 gives 2 + 2 = 4.
    const int knots = int (w / 700.0f);
    if (knots >= -1)
        for (int i = 0; i < knots + 2; ++i)
        {
            const auto kx = x + w * random.nextFloat();
            const auto ky = y + h * random.nextFloat();
            g.setColour (C (0x0f281408u));
            // Four concentric outlines make one knot, from 72 by 28 down to 18 by 7 units.
            for (int m = 4; m >= 1; --m)
                g.drawEllipse (kx - 9.0f * float (m), ky - 3.5f * float (m), 18.0f * float (m), 7.0f * float (m), 1.0f);
        }
    g.restoreState();

    g.setColour (white (0.2f));
    g.fillRect (x, y, w, 1.0f);
    g.fillRect (x, y, 1.0f, h);
    g.setColour (black (0.5f));
    g.fillRect (x, y + h - edge / 2.0f, w, edge / 2.0f);
    g.fillRect (x + w - edge / 2.0f, y, edge / 2.0f, h);
}

// Lays faint light and dark one-unit streaks over a gradient. Their count follows the width alone,
// so a width of 201 gives 120 at any height. The colour, length, y and x are drawn from the
// generator in that order, which is part of the pattern.
void brass (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    g.setGradientFill (vertical (area, C (0xffd6bc82u), 0.45f, C (0xfff0daa0u), C (0xff786034u)));
    g.fillRect (area);

    const int streaks = int (0.6f * w);
    juce::Random random (77);
    for (int i = 0; i < streaks; ++i)
    {
        const auto colour = random.nextBool() ? C (0x14ffffffu) : C (0x14000000u);
        const auto length = 40.0f * random.nextFloat();
        const auto sy = y + h * random.nextFloat();
        const auto sx = x + w * random.nextFloat();
        g.setColour (colour);
        g.fillRect (sx, sy, length, 1.0f);
    }

    g.setColour (black (0.45f));
    g.fillRect (x, y + h - 1.0f, w, 1.0f);
}

// Collects the curves in one path and strokes it once at the end. The shelves and the bell show
// boost and cut together: a second subpath starts where the flat part ends and mirrors the first
// about the centre line. The high-pass has a single curve. Since y grows downwards, cy - h is the
// raised side.
void glyph (juce::Graphics& g, Glyph kind, P c, float s, C colour)
{
    // Curves reach 0.42·s above and below the centre, so a size of 100 spans 84 units before the
    // stroke width is added.
    const auto h = 0.42f * s;
    const auto xL = c.x - 0.5f * s, xR = c.x + 0.5f * s, cx = c.x, cy = c.y;
    juce::Path p;
    switch (kind)
    {
    case Glyph::highShelf:
        p.startNewSubPath (xL, cy);
        p.lineTo (cx - 0.1f * s, cy);
        p.quadraticTo (cx + 0.15f * s, cy, xR, cy - h);
        p.startNewSubPath (cx - 0.1f * s, cy);
        p.quadraticTo (cx + 0.15f * s, cy, xR, cy + h);
        break;
    case Glyph::bell:
        p.startNewSubPath (xL, cy);
        p.lineTo (cx - 0.25f * s, cy);
        p.lineTo (cx, cy - h);
        p.lineTo (cx + 0.25f * s, cy);
        p.lineTo (xR, cy);
        p.startNewSubPath (cx - 0.25f * s, cy);
        p.lineTo (cx, cy + h);
        p.lineTo (cx + 0.25f * s, cy);
        break;
    case Glyph::lowShelf:
        p.startNewSubPath (xR, cy);
        p.lineTo (cx + 0.1f * s, cy);
        p.quadraticTo (cx - 0.15f * s, cy, xL, cy - h);
        p.startNewSubPath (cx + 0.1f * s, cy);
        p.quadraticTo (cx - 0.15f * s, cy, xL, cy + h);
        break;
    case Glyph::highPass:
        p.startNewSubPath (xL, cy + h);
        p.lineTo (cx - 0.1f * s, cy - 0.8f * h);
        p.quadraticTo (cx, cy - h, cx + 0.1f * s, cy - h);
        p.lineTo (xR, cy - h);
        break;
    // A value cast from outside the enumeration, such as −1, leaves here before anything is drawn.
    default:
        return;
    }
    g.setColour (colour);
    g.strokePath (p, juce::PathStrokeType (0.07f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Corners are offsets in shares of s: the mark is 1.1·s wide and 1.17·s high, and its box is
// centred 0.035·s below c.
void apiLogo (juce::Graphics& g, P c, float s, C colour)
{
    juce::Path p;
    p.addTriangle (c.x - 0.55f * s, c.y - 0.55f * s, c.x - 0.55f * s, c.y + 0.15f * s, c.x + 0.55f * s, c.y - 0.2f * s);
    p.addTriangle (c.x - 0.4f * s, c.y + 0.05f * s, c.x + 0.5f * s, c.y + 0.05f * s, c.x + 0.5f * s, c.y + 0.62f * s);
    g.setColour (colour);
    g.fillPath (p);
}

void tapeReelFlange (juce::Graphics& g, P c, float R, C flange)
{
    shadow (g, c, 1.02f * R);
    g.setGradientFill (
        linear (flange.brighter (0.5f), at (c, R, -0.7f, -0.8f), flange.darker (0.45f), at (c, R, 0.8f, 0.9f)));
    disc (g, c, R);
    // Rings start at half the radius and step outwards by 0.045·R until one would reach the rim. A
    // radius of 0 ends the loop at once.
    for (int i = 0;; ++i)
    {
        const auto e = 0.5f * R + float (i) * 0.045f * R;
        if (e >= R)
            break;
        // The tint depends on the ring's radius in whole tenths of a unit, not on its index: 54.55
        // gives 545, odd, so white; 59.05 gives 590, even, so black. The pattern of light and dark
        // rings therefore changes with the reel's size.
        const bool odd = (int (10.0f * e) % 2) != 0;
        shape::ring (g, c, e, 0.012f * R, odd ? white (0.05f) : black (0.05f));
    }
    shape::ring (g, c, R, 0.012f * R, black (0.45f));
}

// Each window is an outer arc at 0.9·R and an inner arc at 0.46·R, run in opposite directions so
// that the joining lines form its sides. The outer arc spans 1.35 radians and the inner 0.99,
// inset by 0.18 at both ends, so a window narrows towards the hub. tapePackRadius and the repaint
// code use the same two radii; change them together.
juce::Path tapeReelWindowPath (P c, float R, float angle)
{
    juce::Path windows;
    for (int j = 0; j < 3; ++j)
    {
        const auto a = float (j) * 120.0f * radPerDeg + angle + 0.16f;
        if (0.9f * R > 0.0f)
            windows.addCentredArc (c.x, c.y, 0.9f * R, 0.9f * R, 0.0f, a, a + 1.35f, true);
        // The false flag continues the current subpath, joining the outer arc's end to the inner
        // arc's start; closing the subpath then adds the other side.
        if (0.46f * R > 0.0f)
            windows.addCentredArc (c.x, c.y, 0.46f * R, 0.46f * R, 0.0f, a + 1.17f, a + 0.18f, false);
        windows.closeSubPath();
    }
    return windows;
}

float tapePackRadius (float R, float fill)
{
    // Maps the fill linearly from the windows' inner radius to their outer one: R = 100 and fill
    // 0.5 give 46 + 44 · 0.5 = 68. The fill is not clamped, so a value above 1 gives a radius
    // beyond the windows.
    return fill > 0.06f ? 0.46f * R + (0.9f * R - 0.46f * R) * fill : 0.0f;
}

namespace
{
const C windowGround { 0xff141416u };

// Sets the wraps at fixed radii of the reel, whatever the pack's size, so a wrap stays in place
// while the pack edge passes over it. For R = 100 they lie at 49, 52.5, 56 and so on.
float wrapRadius (float R, int i)
{
    return 0.49f * R + float (i) * 0.035f * R;
}

/** The pack's shading: lit from the upper left, anchored on the reel (as a full pack), so a pixel
    of the pack keeps its shade while the pack grows or shrinks. */
juce::ColourGradient packShading (P c, float R)
{
    const auto full = 0.9f * R;
    return radial (C (0xff70462au), at (c, full, -0.5f, -0.5f), C (0xff3a2214u), at (c, full, 1.0f, 1.0f));
}

/** Fills the ring between the radii (a disc when inner is not above 0). */
void ringFill (juce::Graphics& g, P c, float inner, float outer)
{
    // packBand relies on this when the band it is asked for has no width.
    if (outer <= inner)
        return;
    juce::Path band;
    band.addEllipse (c.x - outer, c.y - outer, 2.0f * outer, 2.0f * outer);
    if (inner > 0.0f)
        band.addEllipse (c.x - inner, c.y - inner, 2.0f * inner, 2.0f * inner);
    // Even-odd filling leaves the inner ellipse open. With non-zero winding both ellipses, wound
    // the same way, would fill as one disc.
    band.setUsingNonZeroWinding (false);
    g.fillPath (band);
}

/** The pack out to G between the radii from and G: shading, then the wraps inside G whose strokes
    reach beyond from. The wraps never touch one another: one stroke of all of them draws what a
    stroke of each would, at a fraction of the cost. */
void packBand (juce::Graphics& g, P c, float R, float from, float G)
{
    g.setGradientFill (packShading (c, R));
    ringFill (g, c, from, G);
    juce::Path wraps;
    for (int i = 0;; ++i)
    {
        // Wraps grow with i, so the first at or beyond G ends the loop. For R = 100 and G = 68 the
        // last one drawn is at 66.5.
        const auto wrap = wrapRadius (R, i);
        if (wrap >= G)
            break;
        // 0.004·R is half the stroke width. A wrap lying wholly inside the band's inner edge is
        // left out because its translucent stroke would otherwise be laid over an existing one and
        // darken it.
        if (wrap + 0.004f * R >= from)
            wraps.addEllipse (c.x - wrap, c.y - wrap, 2.0f * wrap, 2.0f * wrap);
    }
    g.setColour (black (0.18f));
    g.strokePath (wraps, juce::PathStrokeType (0.008f * R));
}

void packRim (juce::Graphics& g, P c, float R, float G)
{
    shape::ring (g, c, G, 0.012f * R, C (0xff96643eu).withAlpha (0.5f));
}
} // namespace

void tapeReelWindowContents (juce::Graphics& g, P c, float R, float G)
{
    g.setColour (windowGround);
    g.fillAll();
    // Without a pack only the ground shows; going on would still draw a rim.
    if (G <= 0.0f)
        return;
    packBand (g, c, R, 0.0f, G);
    packRim (g, c, R, G);
}

// Widens the changed ring until it cuts no wrap, then repaints it in the order of a full draw:
// ground, shaded pack, wraps, rim. Everything outside the ring is kept, so the context must
// already hold the contents for fromPackRadius at the same centre and radius.
void tapeReelWindowRepack (juce::Graphics& g, P c, float R, float fromPackRadius, float toPackRadius, float pixel)
{
    // No pack stands for a pack ending below the windows, where nothing shows through them.
    const auto hidden = 0.46f * R - 2.0f * pixel;
    const auto g0 = fromPackRadius > 0.0f ? fromPackRadius : hidden;
    const auto g1 = toPackRadius > 0.0f ? toPackRadius : hidden;
    // Equal radii, including no pack before and after, leave the picture as it is.
    if (g0 == g1)
        return;

    // The ring holds every pixel that differs: both rims, a pixel for their antialiasing, and every
    // wrap it would cut, whole (a wrap is drawn whole or not at all).
    const auto margin = 0.006f * R + pixel;
    // With R = 100, pixel = 1 and a pack growing from 68 to 69, the margin is 1.6 and the ring
    // starts as 66.4 to 70.6. The wrap at 66.5 lies within 1.4 of the inner edge and moves it to
    // 65.1; the wrap at 70 moves the outer edge to 71.4.
    auto inner = std::min (g0, g1) - margin, outer = std::max (g0, g1) + margin;
    const auto halfWrap = 0.004f * R + pixel;
    for (int i = 0;; ++i)
    {
        const auto wrap = wrapRadius (R, i);
        // The radii increase, so once a wrap lies clear beyond the outer edge no later one can
        // meet the ring.
        if (wrap - halfWrap > outer)
            break;
        if (std::abs (wrap - inner) < halfWrap)
            inner = wrap - halfWrap;
        if (std::abs (wrap - outer) < halfWrap)
            outer = wrap + halfWrap;
    }

    // Ground from a pixel inside the new edge out, so the pack's antialiased edge lies on ground as
    // it does when the contents are drawn whole; then the pack inside the edge and its rim.
    g.setColour (windowGround);
    ringFill (g, c, g1 - pixel, outer);
    // Starting at the widened inner edge makes packBand lay opaque shading under each wrap it
    // strokes again, so the translucent strokes do not build up over repeated calls.
    packBand (g, c, R, inner, g1);
    if (toPackRadius > 0.0f)
        packRim (g, c, R, g1);
}

juce::Path tapeReelWindowEdgeShape (const juce::Path& windows, float R)
{
    // Turns the stroke into a fillable shape, so one computed outline can be painted repeatedly
    // under different transforms without stroking it again.
    juce::Path edges;
    juce::PathStrokeType (0.012f * R, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (edges, windows);
    return edges;
}

void tapeReelWindowEdges (juce::Graphics& g, const juce::Path& edges, const juce::AffineTransform& transform)
{
    g.setColour (white (0.35f));
    g.fillPath (edges, transform);
}

void tapeReelWindows (juce::Graphics& g, P c, float R, float angle, float fill)
{
    // The three windows never touch, so they are filled together and the tape pack, which does
    // not turn, is drawn once through all three.
    const auto windows = tapeReelWindowPath (c, R, angle);
    {
        // The clip must end before the edges are painted: their stroke is centred on the outline,
        // so half of it lies outside the windows.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (windows);
        tapeReelWindowContents (g, c, R, tapePackRadius (R, fill));
    }
    tapeReelWindowEdges (g, tapeReelWindowEdgeShape (windows, R));
}

// Stacks a body of radius 0.42·R, a domed face of 0.62 of that, a highlight and a centre pin: 42,
// about 26 and 4.2 for R = 100. The body and its ring stay inside the windows, which begin at
// 0.46·R.
void tapeReelHub (juce::Graphics& g, P c, float R, bool chromeHub)
{
    const auto b = 0.42f * R;
    g.setGradientFill (linear (chromeHub ? C (0xfff6f8fau) : C (0xff28282cu), at (c, b, -0.6f, -0.7f),
        chromeHub ? C (0xff707478u) : C (0xff08080au), at (c, b, 0.7f, 0.8f)));
    disc (g, c, b);
    shape::ring (g, c, b, 0.012f * R, black (0.3f));
    const auto F = 0.62f * b;
    g.setGradientFill (radial (chromeHub ? C (0xffe8eaecu) : C (0xff3c3c40u), at (c, F, -0.5f, -0.6f),
        chromeHub ? C (0xff969a9eu) : C (0xff0e0e10u), at (c, F, 1.0f, 1.0f)));
    disc (g, c, F);
    ellipse (g, c, { -0.6f * F, -0.9f * F }, 0.9f * F, 0.4f * F, white (0.45f));
    disc (g, c, 0.1f * b, C (0xff46484cu));
}

void tapeReel (juce::Graphics& g, P c, float R, float angle, float fill, C flange, bool chromeHub)
{
    // The flange has to come first because its disc spans the whole reel and would cover the
    // windows and the hub.
    tapeReelFlange (g, c, R, flange);
    tapeReelWindows (g, c, R, angle, fill);
    tapeReelHub (g, c, R, chromeHub);
}

// Scales its insets and corners by the shorter side, so a long key keeps the same border as a
// square one. The shadow is offset by 0.03·m and 0.07·m and falls outside the area, so a caller
// needs room there.
void creamKey (juce::Graphics& g, juce::Rectangle<float> area, bool pressed, C cap)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto m = std::min (w, h);
    g.setColour (black (0.5f));
    fillRounded (g, { x + 0.03f * m, y + 0.07f * m, w, h }, 0.14f * m);
    g.setColour (C (0xff0e0e0fu));
    fillRounded (g, area, 0.14f * m);

    const auto inset = 0.07f * m;
    // Pressing shifts the face down without resizing it. With a shorter side of 100 the gap above
    // grows from 7 to 11 and the one below shrinks from 7 to 3.
    const juce::Rectangle<float> face (x + inset, y + inset + (pressed ? 0.04f * m : 0.0f),
        std::max (0.0f, w - 2.0f * inset), std::max (0.0f, h - 2.0f * inset));
    g.setGradientFill (vertical (face, cap.brighter (0.25f), cap.darker (0.25f)));
    fillRounded (g, face, 0.11f * m);

    const auto barWidth = face.getWidth() - 0.2f * m;
    if (barWidth > 0.0f)
    {
        g.setColour (white (pressed ? 0.2f : 0.55f));
        g.fillRect (face.getX() + 0.1f * m, face.getY() + 0.04f * m, barWidth, 0.04f * m);
    }
}

void whiteKey (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& label, bool pressed, bool hover)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    // Borders, corners and travel are multiples of a quarter of the height, so the width alters
    // only the length of the face, which vanishes once the width is 0.14 of the height or less.
    const auto U = 0.25f * h;
    g.setColour (C (0xff0a0c0eu));
    fillRounded (g, area, 0.35f * U);

    juce::Rectangle<float> face (
        x + 0.28f * U, y + 0.28f * U, std::max (0.0f, w - 0.56f * U), std::max (0.0f, h - 0.56f * U));
    if (pressed)
    {
        // The top edge drops while the bottom edge stays put. At height 40 the face goes from 2.8
        // to 37.2 when released and from 4.6 to 37.2 when pressed.
        face = face.withY (face.getY() + 0.18f * U).withHeight (std::max (0.0f, face.getHeight() - 0.18f * U));
        g.setGradientFill (vertical (face, C (0xffd6d6ceu), C (0xffb8b8b0u)));
    }
    else
    {
        g.setColour (black (0.55f));
        // The shadow ends 0.03·U above the bottom of the area, so unlike the one of creamKey it
        // stays within the key.
        fillRounded (g, face.translated (0.0f, 0.25f * U), 0.3f * U);
        g.setGradientFill (vertical (face, C (0xfffcfcf6u), C (0xffd2d2cau)));
    }
    fillRounded (g, face, 0.3f * U);

    if (pressed)
    {
        g.setColour (black (0.3f));
        g.fillRect (face.withHeight (0.3f * U));
    }
    else
    {
        g.setColour (white (0.9f));
        g.fillRect (face.getX() + 0.3f * U, face.getY(), std::max (0.0f, face.getWidth() - 0.6f * U), 0.15f * U);
    }

    if (hover)
    {
        // The hover wash goes under the label, so the lettering keeps its full contrast.
        g.setColour (white (0.12f));
        fillRounded (g, face, 0.3f * U);
    }

    if (label.isNotEmpty())
    {
        g.setColour (C (0xff101010u));
        // Size and placement follow the face, so a pressed key's label moves down with the cap and
        // becomes slightly smaller.
        g.setFont (font (0.62f * face.getHeight()));
        g.drawFittedText (label, face.toNearestIntEdges(), juce::Justification::centred, 1);
    }
}

void led (juce::Graphics& g, P c, float r, C colour, bool lit)
{
    disc (g, c, 1.3f * r, black (0.6f));
    // The glow is laid over the bezel and under the lamp, tinting the first but not the second. A
    // radius of 5 gives a bezel of 6.5 and a glow of 11, so a repaint on switching has to cover
    // the larger one.
    if (lit)
        disc (g, c, 2.2f * r, colour.withAlpha (0.3f));
    const auto inner = lit ? colour.brighter (0.6f) : colour.withMultipliedBrightness (0.25f);
    const auto outer = lit ? colour.darker (0.3f) : colour.withMultipliedBrightness (0.1f);
    g.setGradientFill (radial (inner, at (c, r, -0.4f, -0.5f), outer, at (c, r, 1.0f, 1.0f)));
    disc (g, c, r);
}

void toggle (juce::Graphics& g, P c, float r, bool flag)
{
    shadow (g, c, r);
    g.setGradientFill (linear (C (0xffe8eaecu), at (c, r, -0.7f, -0.7f), C (0xff505256u), at (c, r, 0.8f, 0.9f)));
    disc (g, c, r);
    radialLines (g, c, 36, 0.74f * r, 0.98f * r, 0.04f * r, 0.4f, 0.4f);
    disc (g, c, 0.52f * r, C (0xff141416u));

    // These are the sine and, below, the cosine of 28°. Only the sine changes sign, so the lever
    // points upwards either way: for r = 20 the tip lies 11.7 to the side and 22.1 above the
    // centre.
    const auto s = flag ? 0.469471574f : -0.469471574f;
    const P tip (c.x + 1.25f * r * s, c.y - 1.25f * r * 0.88294756f);
    const P shade (0.1f * r, 0.15f * r), light (0.06f * r, 0.06f * r);
    g.setColour (black (0.4f));
    // Shadow, body and highlight are drawn in this order, each narrower than the last, before the
    // ball covers the lever's end. The ball reaches about 1.51·r from the centre, so the painted
    // area is larger than the nut.
    g.drawLine ({ c + shade, tip + shade }, 0.34f * r);
    g.setColour (C (0xffb0b4b8u));
    g.drawLine ({ c, tip }, 0.3f * r);
    g.setColour (C (0xfff0f2f4u));
    g.drawLine ({ c - light, tip - light }, 0.1f * r);
    g.setGradientFill (radial (C (0xfffcfcfcu), at (tip, r, -0.2f, -0.2f), C (0xff787c80u), at (tip, r, 0.2f, 0.25f)));
    disc (g, tip, 0.26f * r);
}

} // namespace n73
