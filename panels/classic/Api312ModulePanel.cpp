/*
 * Lays out and paints the 312 card and animates its level meter. Each timer tick reads the level
 * through the atomic reference, moves the needle a step and requests repaints only for the
 * needle's sweep and the lamp, so the paint code always works from the stored needle state.
 * Painting runs in layers: static plate, needle clipped to the amber disc, static pivot cover and
 * gloss, lamp. Positions are multiples of u, a hundredth of the height, or fractions of the width
 * W. Several centres and radii are repeated in the layout, painting and repaint-area code, so a
 * part that moves has to move in all of them.
 */
#include "panels/classic/Api312ModulePanel.h"

#include "core/ParamIds.h"
#include "panels/classic/ApiCardPlate.h"
#include "panels/kit/CachedPotFace.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/TreeParam.h"

namespace
{
using n73::shape::black;
using n73::shape::white;

const juce::Colour blue { 0xff28b0eeu };
const juce::Colour legend { 0xffecece6u };
const juce::Colour brown { 0xff3a1e0au };
const juce::Colour red { 0xffb01e16u };

/** The geometry of the meter on the panel's unit u = height/100 and its width. */
struct Vu
{
    // Example at 300 x 1050 pixels: u is 10.5 and the centre lies at (150, 231). The bezel radius
    // R is 13.2u, so the meter spans 8.8u to 35.2u, which is also the square resized() gives
    // vuZone. The pivot sits 6.2u below the centre, and S is the radius of the dB arc around that
    // pivot, not around the centre.
    explicit Vu (const juce::Component& panel)
        : u (float (panel.getHeight()) / 100.0f)
        , cx (0.5f * float (panel.getWidth()))
        , centre (cx, 22.0f * u)
        , R (13.2f * u)
        , rf (0.895f * R)
        , pivot (cx, 28.2f * u)
        , S (11.6f * u)
    {
    }

    // Members initialise in this declaration order: centre and pivot read cx and u, rf reads R.
    // Keep u, cx and R ahead of the members built from them.
    float u, cx;
    juce::Point<float> centre;
    float R, rf;
    juce::Point<float> pivot;
    float S;
};

juce::Rectangle<float> boxAround (juce::Point<float> p, float w, float h)
{
    return { p.x - w / 2.0f, p.y - h / 2.0f, w, h };
}

/** The keys' column: left edge, side and the centre rows of PAD, POL, 3:1 and 48V. */
constexpr float keyColumnX = 0.38f;
constexpr float keyRows[] = { 62.0f, 68.7f, 75.5f, 82.4f };

// Both keyColumnX and rowY mark the centre of the square, so half the 4.8u side is taken off each.
// At W = 300 and u = 10.5 the PAD row gives x = 89, y = 626 and a side of 50. The layout and the
// painted plate share this function, which keeps labels and the painted lens on the same whole
// pixels as the components.
juce::Rectangle<int> keySquare (float W, float u, float rowY)
{
    const auto side = juce::roundToInt (4.8f * u);
    return { juce::roundToInt (keyColumnX * W - 2.4f * u), juce::roundToInt (rowY * u - 2.4f * u), side, side };
}
} // namespace

// Keeps a reference to level, not a copy of its value, so the atomic has to outlive the panel.
Api312ModulePanel::Api312ModulePanel (
    juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& laf, const std::atomic<float>& level)
    : lookAndFeel (laf)
    , levelDb (level)
    , gain (treeParam (tree, kol::id::pre312Gain), 0.0f, 60.0f, juce::Colour (0xff1e58bau))
    , padKey ("PAD")
    , polarityKey ("POL")
    , ratioKey ("3:1")
    , inKey ("IN", false)
    , phantomZone ("48V Phantom ist ein Mic-Feature  -  in der Mastering-Kette ohne Wirkung.")
    , vuZone ("VU  -  Ausgangspegel post 2520-Zelle (nach Gain, vor Output-Trim)")
{
    // The wing reaches 1.28 radii, the shadow 1.6.
    gain.face = cachedPotFace ([] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
        { n73::wingKnob (g, c, r, angle, 0, -1.0f); },
        1.7f);
    inKey.whiteKeyStyle = true;

    padKey.setTooltip ("312 PAD  -  -20 dB Eingangsabschwaecher");
    polarityKey.setTooltip ("312 POL  -  Polaritaetsumkehr");
    ratioKey.setTooltip ("312 3:1  -  Output-Trafo-Tap, ~-10 dB + leichtere Zelllast");
    inKey.setTooltip ("312 IN  -  Preamp im Signalweg");

    // The element type is spelled out because a braced list of pointers to different classes has
    // no common type to deduce.
    for (auto* c : std::initializer_list<juce::Component*> {
             &gain, &padKey, &polarityKey, &ratioKey, &inKey, &phantomZone, &vuZone })
        addAndMakeVisible (c);

    // The attachments hold references to the keys. They are declared after the keys in the class,
    // so they are destroyed first.
    padAttachment = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::pre312Pad), padKey);
    polarityAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::pre312Pol), polarityKey);
    ratioAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::pre312Ratio), ratioKey);
    // Bound directly, without inversion: the key's on state is the bypass parameter's on state.
    // The 550A card inverts this relation by hand instead.
    bypassAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::pre312Bypass), inKey);

    // At 33 ms this gives about 30 ticks a second. JUCE runs them on the message thread, where
    // painting happens too, so the needle state needs no lock; only the level is read atomically.
    startTimer (timerMs);
}

Api312ModulePanel::~Api312ModulePanel()
{
    // No tick may arrive once the members it reads start to go.
    stopTimer();
}

// The 3 pixel margin is fixed and does not scale with u. At 300 x 1050 the square starts at (8,
// 89) with a side of 283. timerCallback() intersects the needle's sweep with it, so a needle
// repaint never reaches past the meter.
juce::Rectangle<int> Api312ModulePanel::vuArea() const
{
    const auto W = float (getWidth()), u = float (getHeight()) / 100.0f;
    const auto side = juce::roundToInt (std::max (0.0f, 26.4f * u + 6.0f));
    return { juce::roundToInt (0.5f * W - 13.2f * u - 3.0f), juce::roundToInt (8.8f * u - 3.0f), side, side };
}

// Uses the same centre (0.31W, 39.6u) and glow radius 2.3u as paintPeakLamp(); a larger glow there
// needs a larger area here. The container rounds outwards: at 300 x 1050 the x range 66.85 to
// 119.15 becomes 66 to 120.
juce::Rectangle<int> Api312ModulePanel::peakArea() const
{
    // The lit lamp's glow reaches 2.3u from its centre; a margin of two pixels holds its antialiased edge.
    const auto W = float (getWidth()), u = float (getHeight()) / 100.0f;
    const auto reach = 2.3f * u + 2.0f;
    return juce::Rectangle<float> (0.31f * W - reach, 39.6f * u - reach, 2.0f * reach, 2.0f * reach)
        .getSmallestIntegerContainer();
}

juce::Point<float> Api312ModulePanel::needlePivot() const
{
    return Vu (*this).pivot;
}

// The clamp holds the needle at the -20 mark for lower levels and lets it run slightly past +3.
// While the shown level moves below -20 the angle stays the same, so timerCallback() requests no
// needle repaint.
float Api312ModulePanel::needleAngle() const
{
    return scale.angleForDb (juce::jlimit (-20.0f, 3.2f, needle.shown()));
}

// With a quarter of the distance per tick, a jump from -20 to 0 dB shows -15, then -11.25, then
// about -8.4.
void Api312ModulePanel::timerCallback()
{
    const auto level = levelDb.load();
    // A needle at rest ends the tick here, so a steady level costs no repaint.
    if (!needle.moves (level))
        return;
    // Both old values are derived from the needle's shown level, so they have to be taken before
    // follow() changes it.
    const auto before = needleAngle();
    const auto wasLit = isPeakLit();
    needle.follow (level);
    // The needle's move changes only the pixels it leaves and reaches; the lamp only when it
    // lights or goes dark.
    if (const auto after = needleAngle(); after != before)
        repaint (needleSweep (needleShape(), before, after).getIntersection (vuArea()));
    // The lamp needs its own request: its centre at 39.6u lies below the meter, which ends at
    // 35.2u, so the needle's repaint does not cover it.
    if (isPeakLit() != wasLit)
        repaint (peakArea());
}

// Serves both the repaint area and paintNeedle(), so the pixels invalidated match the pixels
// drawn. The length is 0.97 of the dB arc's radius (11.6u, the S of Vu), about 11.25u, which ends
// the tip just short of the arc. The 0.5u equals the shadow's stroke, the wider of the two
// strokes, and the last pair is the shadow's offset.
NeedleShape Api312ModulePanel::needleShape() const
{
    const auto u = float (getHeight()) / 100.0f;
    return { needlePivot(), 0.97f * 11.6f * u, 0.5f * u, { 0.35f * u, 0.5f * u } };
}

void Api312ModulePanel::resized()
{
    const auto W = float (getWidth()), u = float (getHeight()) / 100.0f;

    // The side comes to about 15.7u, centred on (0.415W, 47.8u). paintPlate() sets its ring of
    // dots around that same point at 6.3u, inside this square, so the pot and the dots have to
    // move together.
    const auto s = 4.7f * u / 0.3f;
    gain.setBounds (juce::roundToInt (0.415f * W - s / 2.0f), juce::roundToInt (47.8f * u - s / 2.0f),
        juce::roundToInt (s), juce::roundToInt (s));

    padKey.setBounds (keySquare (W, u, keyRows[0]));
    polarityKey.setBounds (keySquare (W, u, keyRows[1]));
    ratioKey.setBounds (keySquare (W, u, keyRows[2]));
    // Lies over the lens that paintPlate() draws from the same keySquare() call. The component
    // itself is not one of the keys and has no parameter attached.
    phantomZone.setBounds (keySquare (W, u, keyRows[3]));
    inKey.setBounds (juce::roundToInt (0.5f * W - 4.4f * u), juce::roundToInt (92.2f * u), juce::roundToInt (8.8f * u),
        juce::roundToInt (3.6f * u));
    vuZone.setBounds (juce::roundToInt (0.5f * W - 13.2f * u), juce::roundToInt (8.8f * u),
        juce::roundToInt (26.4f * u), juce::roundToInt (26.4f * u));
}

// Leaves its font and colour set on g, so code that draws afterwards has to choose its own. The
// false turns off the ellipsis for text that is too long.
void Api312ModulePanel::engraved (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float size,
    juce::Justification justification, juce::Colour colour)
{
    g.setFont (n73::font (size));
    g.setColour (colour);
    g.drawText (text, box, justification, false);
}

// The clip shared by the scale, the needle and the cover. Its radius is rf, the amber face inside
// the bezel, not R.
juce::Path Api312ModulePanel::faceDisc() const
{
    const Vu vu (*this);
    juce::Path disc;
    disc.addEllipse (vu.cx - vu.rf, vu.centre.y - vu.rf, 2.0f * vu.rf, 2.0f * vu.rf);
    return disc;
}

// The static artwork is split in two because the moving needle has to lie between: above the scale
// but below the pivot cover. Both painter lambdas ignore the rectangle they receive and draw in
// the panel's own coordinates.
void Api312ModulePanel::paint (juce::Graphics& g)
{
    const Vu vu (*this);
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
    {
        // Limits the clip to the needle; without the restore, the cover and the lamp would be cut
        // to the face disc too.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (faceDisc());
        paintNeedle (g);
    }
    const juce::Rectangle<float> cover (vu.cx - vu.R, vu.centre.y - vu.R, 2.0f * vu.R, 2.0f * vu.R);
    vuCover.draw (g, cover, [this] (juce::Graphics& cg, juce::Rectangle<float>) { paintVuCover (cg); });
    paintPeakLamp (g);
}

void Api312ModulePanel::paintPlate (juce::Graphics& g) const
{
    const auto bounds = getLocalBounds().toFloat();
    const auto W = bounds.getWidth(), H = bounds.getHeight(), u = H / 100.0f;

    paintApiCardPlate (
        g, bounds, juce::Colour (0xff1c1d1fu), juce::Colour (0xff0c0d0fu), 312, juce::Colour (0xff030304u));
    // The corner u is half the 2u height, which makes the slot's ends fully round.
    for (const auto y : { 1.7f, 96.0f })
        paintApiCardSlot (g, 0.5f * W, y * u, 2.8f * u, 2.0f * u, u, u);

    n73::apiLogo (g, { 0.135f * W, 3.5f * u }, 3.6f * u, blue);
    engraved (g, "312", { 0.55f * W, 1.6f * u, 0.4f * W, 3.8f * u }, 3.4f * u, juce::Justification::centredRight, blue);

    // The four screws sit about 15.1u from the meter's centre, so with their 1.35u radius they
    // clear the 13.2u bezel.
    for (const auto x : { 0.5f * W - 10.9f * u, 0.5f * W + 10.9f * u })
        for (const auto y : { 11.5f * u, 32.5f * u })
            n73::screw (g, { x, y }, 1.35f * u);
    n73::screw (g, { 0.135f * W, 89.7f * u }, 1.35f * u);
    n73::screw (g, { 0.865f * W, 89.5f * u }, 1.35f * u);

    paintVuFace (g);

    engraved (
        g, "PEAK", { 0.045f * W, 37.9f * u, 8.0f * u, 3.4f * u }, 2.2f * u, juce::Justification::centredLeft, legend);

    const juce::Point<float> gainCentre (0.415f * W, 47.8f * u);
    g.setColour (n73::ink);
    // Eleven dots in steps of 27 degrees cover 270 degrees, from 225 to 495; the sixth falls on
    // 360, the middle of the sweep.
    for (int i = 0; i <= 10; ++i)
        n73::shape::disc (
            g, apiPointOnCircle (gainCentre, (225.0f + 27.0f * float (i)) * n73::radPerDeg, 6.3f * u), 0.42f * u);
    engraved (g, "GAIN", { 0.415f * W + 7.2f * u, 46.0f * u, 12.0f * u, 3.6f * u }, 3.1f * u,
        juce::Justification::centredLeft, legend);

    // Starts from the key's rounded right edge, so the gap to the text does not shift with pixel
    // rounding.
    const auto lx = float (keySquare (W, u, keyRows[0]).getRight()) + 2.8f * u;
    const auto label = [&] (const char* text, float top, float height, float size, juce::Colour colour) {
        engraved (g, text, { lx, top * u, 12.0f * u, height * u }, size * u, juce::Justification::centredLeft, colour);
    };
    // PAD and -20 share one row, one above and one below its centre at 62.0. The single labels are
    // centred on theirs: POL runs from 67.0 with a height of 3.4, so its middle is 68.7, the key's
    // row. Changing keyRows means changing these tops as well.
    label ("PAD", 58.6f, 3.4f, 3.1f, legend);
    label ("-20", 61.8f, 3.0f, 2.7f, blue);
    label ("POL", 67.0f, 3.4f, 3.1f, legend);
    label ("3:1", 73.8f, 3.4f, 3.1f, legend);
    label ("48V", 80.7f, 3.4f, 3.1f, legend);

    const auto phantom = keySquare (W, u, keyRows[3]);
    // The lens is inset by one pixel on each side; on a tiny panel the subtraction would go
    // negative, hence the floor of zero.
    const auto lensSide = float (std::max (0, phantom.getWidth() - 2));
    Api312Key::paintLens (g, { float (phantom.getX() + 1), float (phantom.getY() + 1), lensSide, lensSide },
        juce::Colour (0xffe82c22u), true, false, false);
}

void Api312ModulePanel::paintVuFace (juce::Graphics& g) const
{
    const Vu vu (*this);
    const auto u = vu.u, cx = vu.cx, R = vu.R, rf = vu.rf, S = vu.S;
    const auto cy = vu.centre.y;

    g.setGradientFill (n73::shape::linear (juce::Colour (0xff020203u), { cx - 0.7f * R, cy - 0.7f * R },
        juce::Colour (0xff2c2d31u), { cx + 0.8f * R, cy + 0.8f * R }));
    n73::shape::disc (g, vu.centre, R);
    n73::shape::ring (g, vu.centre, R - 0.4f * u, 0.3f * u, white (0.1f));

    auto face = n73::shape::radial (juce::Colour (0xffffcc60u), { cx, vu.pivot.y - 0.2f * rf },
        juce::Colour (0xffc46816u), { cx, cy - 1.05f * rf });
    face.addColour (0.55, juce::Colour (0xfff2a034u));
    g.setGradientFill (face);
    n73::shape::disc (g, vu.centre, rf);

    // Set after the bezel is drawn and kept until the function returns, so labels near the rim
    // cannot spill onto the bezel.
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (faceDisc());

    g.setColour (brown);
    g.strokePath (scale.arc (vu.pivot, S, -20.0f, 0.0f, 50), juce::PathStrokeType (0.28f * u));
    g.setColour (red);
    g.strokePath (scale.arc (vu.pivot, S, 0.0f, 3.0f, 50), juce::PathStrokeType (0.6f * u));

    g.setFont (n73::font (2.6f * u));
    for (const auto db : { -20, -10, -7, -5, -3, -2, -1, 0, 1, 2, 3 })
    {
        g.setColour (db < 0 ? brown : red);
        g.drawLine (scale.tick (vu.pivot, float (db), 10.4f * u, 12.4f * u), 0.3f * u);
        // Signs are dropped, so -20 reads 20 and the colour tells the two sides apart, with 0
        // already red. The last mark shows a plus instead of its number.
        const auto text = db == 3 ? juce::String ("+") : juce::String (std::abs (db));
        g.drawText (text, boxAround (scale.pointAt (vu.pivot, float (db), 14.1f * u), 4.0f * u, 2.8f * u),
            juce::Justification::centred, false);
    }
    // Runs over the labelled positions too. Its ticks are shorter and thinner there and have the
    // same colour, so they vanish inside the main ones.
    for (int db = -20; db <= 3; ++db)
    {
        g.setColour (db < 0 ? brown : red);
        g.drawLine (scale.tick (vu.pivot, float (db), 11.1f * u, 11.9f * u), 0.14f * u);
    }

    // A second, linear scale inside the dB one: the arc lies at 8.4u and its percentages further
    // in at 7.0u, around the same pivot.
    g.setColour (brown.withAlpha (0.85f));
    g.strokePath (scale.linearArc (vu.pivot, 8.4f * u, 0.0f, 1.0f, 40), juce::PathStrokeType (0.14f * u));
    g.setFont (n73::font (1.65f * u, n73::FontStyle::plain));
    for (const auto percent : { 20, 40, 60, 80, 100 })
    {
        const auto p = apiPointOnCircle (vu.pivot, scale.angleForLinear (float (percent) / 100.0f), 7.0f * u);
        g.drawText (percent == 100 ? juce::String ("100%") : juce::String (percent), boxAround (p, 6.0f * u, 2.0f * u),
            juce::Justification::centred, false);
    }

    engraved (g, "VU", { cx - 4.0f * u, 23.6f * u, 8.0f * u, 3.4f * u }, 3.3f * u, juce::Justification::centred, brown);
    n73::apiLogo (g, { cx - 7.2f * u, 27.0f * u }, 3.0f * u, brown.withAlpha (0.8f));

    // The glow is fully transparent 3.6u from its centre (26.4 - 22.8), well inside the 5.4u disc,
    // so the disc shows no edge.
    const juce::Point<float> lamp (cx, 26.4f * u);
    g.setGradientFill (n73::shape::radial (juce::Colour (0xfffffad6u).withAlpha (0.95f), lamp,
        juce::Colour (0xffffd678u).withAlpha (0.0f), { cx, 22.8f * u }));
    n73::shape::disc (g, lamp, 5.4f * u);
}

// The shadow goes first so that the needle covers it. A wider stroke or a larger offset has to be
// entered in needleShape() too, or moving the needle leaves stale pixels behind.
void Api312ModulePanel::paintNeedle (juce::Graphics& g) const
{
    const auto u = float (getHeight()) / 100.0f;
    const auto shape = needleShape();
    const auto pivot = shape.pivot;
    const auto tip = apiPointOnCircle (pivot, needleAngle(), shape.length);
    const auto shade = shape.shadowOffset;
    g.setColour (juce::Colour (0xff3c1804u).withAlpha (0.35f));
    g.drawLine ({ pivot + shade, tip + shade }, 0.5f * u);
    g.setColour (juce::Colour (0xff0e0804u));
    g.drawLine ({ pivot, tip }, 0.42f * u);
}

// Drawn over the needle: the metal plate spans 28.0u to 31.6u and so hides the pivot at 28.2u,
// while the gloss lies across the needle as well as the scale.
void Api312ModulePanel::paintVuCover (juce::Graphics& g) const
{
    const Vu vu (*this);
    const auto u = vu.u, cx = vu.cx, rf = vu.rf, cy = vu.centre.y;
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (faceDisc());

        const auto metal = n73::shape::linear (juce::Colour (0xffb0a694u), { cx - 4.0f * u, 26.2f * u },
            juce::Colour (0xff221e1au), { cx + 4.0f * u, 31.2f * u });
        const juce::Rectangle<float> cover (cx - 4.6f * u, 28.0f * u, 9.2f * u, 3.6f * u);
        g.setGradientFill (metal);
        g.fillRoundedRectangle (cover, u);
        n73::shape::disc (g, { cx, 28.1f * u }, 2.5f * u);
        g.setColour (black (0.55f));
        g.drawRoundedRectangle (cover, u, 0.2f * u);

        n73::screw (g, { cx - 3.0f * u, 29.6f * u }, 0.8f * u);
        n73::screw (g, { cx + 3.0f * u, 29.6f * u }, 0.8f * u);
        n73::shape::disc (g, { cx, 29.8f * u }, u, juce::Colour (0xff280808u));
        n73::shape::disc (g, { cx, 29.7f * u }, 0.8f * u, juce::Colour (0xffba1e18u));

        g.setGradientFill (
            n73::shape::linear (white (0.2f), { cx - rf, cy - rf }, white (0.0f), { cx + 0.2f * rf, cy + 0.1f * rf }));
        n73::shape::disc (g, vu.centre, rf);
    }
    // Follows the clip's own boundary, so it is drawn after the clip is lifted; inside the block,
    // any part of the stroke beyond rf would be lost.
    n73::shape::ring (g, vu.centre, rf, 0.35f * u, black (0.5f));
}

void Api312ModulePanel::paintPeakLamp (juce::Graphics& g) const
{
    const auto u = float (getHeight()) / 100.0f;
    const juce::Point<float> c (0.31f * float (getWidth()), 39.6f * u);
    const auto r = 1.1f * u;
    n73::shape::disc (g, c, 1.5f * u, black (0.6f));
    const bool lit = isPeakLit();
    if (lit)
        n73::shape::disc (g, c, 2.3f * u, juce::Colour (0xffff3c28u).withAlpha (0.28f));
    n73::shape::disc (g, c, r, juce::Colour (lit ? 0xffec2820u : 0xff560e0cu));
    g.setColour (white (0.3f));
    g.fillEllipse (c.x - r + 0.44f * u, c.y - r + 0.264f * u, 0.88f * u, 0.66f * u);
}
