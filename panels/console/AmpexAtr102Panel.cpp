/*
 * Lays out, drives and paints a two-channel tape-deck faceplate. Geometry is written in design
 * units and turned into pixels by P and RF, so the painted plate, the control bounds and the
 * repaint areas follow one mapping. A timer reads the bypass, speed, playing and level atomics,
 * advances the reels and the meter, and asks for repaints. What stands still is painted through a
 * cache, while needles and reel windows are drawn over it in paint. The painted POWER toggle and
 * its lamp are part of that cache and depend on lastTapeIn, so a change of that flag has to
 * invalidate it.
 */
#include "panels/console/AmpexAtr102Panel.h"

#include "core/ParamIds.h"
#include "panels/kit/CachedPotFace.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

#include <cmath>

namespace
{
using n73::shape::black;
using n73::shape::white;

// The design coordinates do not start at zero. P subtracts this origin, so positions in this code
// are written with it included.
constexpr float originX = 68.0f, originY = 72.0f;
const juce::Colour knobColour { 0xff141416u };
const juce::Colour knobBody { 0xff0e0e10u };
const juce::Colour darkText { 0xff1e1c18u };
const juce::Colour fieldFill { 0xffdedac8u };
const juce::Colour fieldEdge { 0xff282622u };
const juce::Colour keyCream { 0xfff0e0aau };
const juce::Colour lampGreen { 0xff3cc85au };
// Indexed by the switch position: −100° for entry 0 ("15") and −78° for entry 1 ("30"). The
// painted knob turns by these, not by speedSwitch.anglesDeg.
const float speedKnobDeg[] = { -100.0f, -78.0f };

/** A reel of the deck: centre and radius in design units, flange colour and hub. */
struct Reel
{
    float x, y, radius;
    juce::uint32 flange;
    bool chromeHub;
};
constexpr Reel reels[]
    = { { 200.0f, 330.0f, 112.0f, 0xffd6d8dau, true }, { 620.0f, 328.0f, 112.0f, 0xffb2282cu, false } };

/** The two decorative side fields in design units (x, y, w, h). */
constexpr float sideFields[2][4] = { { 80.0f, 425.0f, 146.0f, 247.0f }, { 603.0f, 425.0f, 142.0f, 247.0f } };

/** Where a pot sits: design centre, knob radius k and half box q. */
struct PotPlace
{
    // All four are in design units and are scaled in resized. q sets the component's box and k the
    // drawn knob, so q has to leave room for what the face paints outside the knob.
    float x, y, k, q;
};

/** The RECORD and REPRODUCE face: the 0 … 10 numbers, a black knurled knob and an orange dot. */
void largePotFace (juce::Graphics& g, juce::Point<float> c, float r, float angle)
{
    // Each unit is worth 27°: 0 sits at −135°, 4 at −27° and 10 at +135°. With the text centred at
    // 1.55 radii and 0.36 radii high, the numbers stay within the two radii given to
    // cachedPotFace.
    for (int v = 0; v <= 10; v += 2)
        n73::text (g, juce::String (v), apiPointOnCircle (c, (27.0f * float (v) - 135.0f) * n73::radPerDeg, 1.55f * r),
            0.36f * r, 1.0f, juce::Justification::centred, n73::ink);
    n73::cylKnob (g, c, r, angle, knobBody, true);
    // The dot's outer edge lies at 0.78 + 0.1 = 0.88 radii, so it stays on the cap at any angle.
    n73::shape::disc (g, apiPointOnCircle (c, angle, 0.78f * r), 0.1f * r, juce::Colour (0xfff07828u));
}

/** The small blue face of the lower pots with its pointer bar through the cap. */
void smallPotFace (juce::Graphics& g, juce::Point<float> c, float r, float angle)
{
    n73::shadow (g, c, r);
    g.setGradientFill (n73::shape::linear (juce::Colour (0xff5a6eaau), n73::shape::at (c, r, -0.6f, -0.7f),
        juce::Colour (0xff0e142cu), n73::shape::at (c, r, 0.8f, 0.9f)));
    n73::shape::disc (g, c, r);
    n73::shape::disc (g, c, 0.62f * r, juce::Colour (0xffd2d4d8u));
    // Running from −0.5 to +0.5 radii, the bar passes through the centre and stays inside the pale
    // cap of 0.62 radii.
    n73::shape::spoke (g, c, -0.5f * r, 0.5f * r, angle, 0.22f * r, juce::Colour (0xff28282cu));
}

/** The speed switch: only its knob; the faceplate prints the speeds. */
void speedFace (juce::Graphics& g, juce::Point<float> c, float r, const juce::StringArray&, int selected, int)
{
    // The clamp keeps the index inside the two-entry angle table whatever position is passed in.
    n73::cylKnob (g, c, r, speedKnobDeg[juce::jlimit (0, 1, selected)] * n73::radPerDeg, knobBody, true);
}

// Position and size are rounded separately, so the box stays square at any scale, but its middle
// can miss c by a fraction of a pixel. With c.x = 100.3 and half = 22.4 the box starts at 78 and
// is 45 wide, which puts its middle at 100.5.
juce::Rectangle<int> squareOn (juce::Point<float> c, float half)
{
    return { juce::roundToInt (c.x - half), juce::roundToInt (c.y - half), juce::roundToInt (2.0f * half),
        juce::roundToInt (2.0f * half) };
}

// A negative margin shrinks the rectangle; the clamp then stops at zero size. A width of 10 with
// by = −6 gives 0, not −2.
juce::Rectangle<float> grownClamped (juce::Rectangle<float> r, float by)
{
    return { r.getX() - by, r.getY() - by, std::max (0.0f, r.getWidth() + 2.0f * by),
        std::max (0.0f, r.getHeight() + 2.0f * by) };
}

/** The pixels the rectangle covers completely. */
juce::Rectangle<int> coveredPixels (juce::Rectangle<float> r)
{
    // Left and top round up, right and bottom round down, so pixels touched only in part are left
    // out. A span from 10.4 to 20.7 gives pixels 11 to 19, a width of 9.
    const auto x0 = int (std::ceil (r.getX())), y0 = int (std::ceil (r.getY()));
    const auto x1 = int (std::floor (r.getRight())), y1 = int (std::floor (r.getBottom()));
    // A span inside a single pixel, such as 10.2 to 10.8, would come out as 10 − 11 = −1; the
    // clamp makes it empty.
    return { x0, y0, std::max (0, x1 - x0), std::max (0, y1 - y0) };
}
} // namespace

AmpexAtr102Panel::PowerBtn::PowerBtn()
    : juce::Button ("POWER")
{
    // The button latches, so its toggle state can stand for the bypass parameter. On means
    // bypassed, the reverse of the painted toggle, which shows ON while the tape path is in.
    setClickingTogglesState (true);
}

AmpexAtr102Panel::PowerBtn::~PowerBtn() = default;

// A click becomes visible through the parameter: timerCallback sees the new bypass value on a
// later tick and repaints the deck.
void AmpexAtr102Panel::PowerBtn::paintButton (juce::Graphics&, bool, bool) { }

AmpexAtr102Panel::DecorationZone::DecorationZone()
    : NeveLockedZone ("Dekoration  -  dieses Feld des Originals ist nicht modelliert.")
{
}

AmpexAtr102Panel::DecorationZone::~DecorationZone() = default;

bool AmpexAtr102Panel::DecorationZone::hitTest (int x, int y)
{
    // The zone's bounds span both fields and the controls between them. Returning false there lets
    // the mouse reach those controls. Until resized has run both fields are empty, so nothing is
    // hit.
    return fields[0].contains (x, y) || fields[1].contains (x, y);
}

// The left and right pot of a pair are built on the same parameter, so the parameter is what links
// them; no code here copies a value from one to the other. The two atomics passed in are kept as
// references and read on every tick, so they must outlive the panel.
AmpexAtr102Panel::AmpexAtr102Panel (
    juce::AudioProcessorValueTreeState& tree, const std::atomic<float>& outputLevel, const std::atomic<bool>& isPlaying)
    : apvts (tree)
    , level (outputLevel)
    , playing (isPlaying)
    , recordPotL (treeParam (tree, kol::id::atr102Drive), -12.0f, 12.0f, knobColour)
    , recordPotR (treeParam (tree, kol::id::atr102Drive), -12.0f, 12.0f, knobColour)
    , reproducePotL (treeParam (tree, kol::id::atr102Output), -12.0f, 12.0f, knobColour)
    , reproducePotR (treeParam (tree, kol::id::atr102Output), -12.0f, 12.0f, knobColour)
    , wowFlutterPotL (treeParam (tree, kol::id::atr102WowFlutter), 0.0f, 200.0f, knobColour)
    , wowFlutterPotR (treeParam (tree, kol::id::atr102WowFlutter), 0.0f, 200.0f, knobColour)
    , headBumpPotL (treeParam (tree, kol::id::atr102HeadBump), 0.0f, 200.0f, knobColour)
    , headBumpPotR (treeParam (tree, kol::id::atr102HeadBump), 0.0f, 200.0f, knobColour)
    , mixPotL (treeParam (tree, kol::id::atr102Mix), 0.0f, 100.0f, knobColour)
    , mixPotR (treeParam (tree, kol::id::atr102Mix), 0.0f, 100.0f, knobColour)
    , speedSwitch (treeParam (tree, kol::id::atr102Speed), { "15", "30" }, knobColour)
    , bypassValue (treeValue (tree, kol::id::atr102Bypass))
    , speedValue (treeValue (tree, kol::id::atr102Speed))
{
    // The numbers of the large face reach its bounds (two radii); the small face's shadow 1.3 radii.
    for (auto* pot : { &recordPotL, &recordPotR, &reproducePotL, &reproducePotR })
        pot->face = cachedPotFace (largePotFace, 2.0f);
    for (auto* pot : { &wowFlutterPotL, &wowFlutterPotR, &headBumpPotL, &headBumpPotR, &mixPotL, &mixPotR })
        pot->face = cachedPotFace (smallPotFace, 1.6f);

    speedSwitch.scaledLegends = true;
    // One angle for each entry of { "15", "30" }. speedFace ignores the labels it is handed,
    // because the speeds are printed on the plate by paintDeck.
    speedSwitch.anglesDeg = { -95.0f, -80.0f };
    speedSwitch.legendRadius = 0.0f;
    speedSwitch.face = speedFace;

    // The order is also the stacking order. The decoration zone comes last and so lies in front of
    // the pots, the switch and the button, which makes its hitTest necessary for reaching them.
    for (auto* c : std::initializer_list<juce::Component*> { &recordPotL, &recordPotR, &reproducePotL, &reproducePotR,
             &wowFlutterPotL, &wowFlutterPotR, &headBumpPotL, &headBumpPotR, &mixPotL, &mixPotR, &speedSwitch,
             &powerButton, &decorationZone })
        addAndMakeVisible (c);

    // The attachment listens to powerButton and is declared after it in the class, so it is
    // destroyed first and can still deregister from a live button.
    bypassAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::atr102Bypass), powerButton);

    powerButton.setTooltip ("POWER  -  Bandpfad ein / aus (Bypass)");
    recordPotL.setTooltip ("RECORD  -  Eingangs-Drive (L/R verlinkt)");
    reproducePotL.setTooltip ("REPRODUCE  -  Ausgangspegel (L/R verlinkt)");
    // Both flags promise that every pixel is covered. paintDeck keeps that promise by filling the
    // whole area, including the surround of a letter-boxed panel, before it clips to the deck.
    deck.opaque = true;
    setOpaque (true);
    // Started last, when the controls and the attachment a tick may depend on exist.
    startTimer (timerMs);
}

AmpexAtr102Panel::~AmpexAtr102Panel()
{
    // The timer base is destroyed only after the members, so it is stopped here, before the tape,
    // meter and cache that a tick uses go away.
    stopTimer();
}

juce::Rectangle<float> AmpexAtr102Panel::designRect() const
{
    // Recomputed from the current bounds on each call, so no stored layout can go stale between a
    // resize and a paint.
    return n73::letterBox (getLocalBounds().toFloat(), aspect);
}

float AmpexAtr102Panel::scale() const
{
    // Height alone is enough because the rectangle has a fixed aspect. At the opening size of 709
    // × 699 the height is the limit: 699 / 683 gives about 1.023 pixels per unit.
    return designRect().getHeight() / designHeight;
}

juce::Point<float> AmpexAtr102Panel::P (float x, float y) const
{
    // The scale is worked out from the rectangle already fetched instead of through scale(), which
    // would fit it a second time. At scale 1 with no surround, design point (280, 127) lands on
    // pixel (212, 55).
    const auto d = designRect();
    const auto s = d.getHeight() / designHeight;
    return { d.getX() + (x - originX) * s, d.getY() + (y - originY) * s };
}

juce::Rectangle<float> AmpexAtr102Panel::RF (float x, float y, float w, float h) const
{
    // Only the corner goes through P. Width and height are lengths, so they are scaled without the
    // origin offset.
    const auto s = scale();
    const auto p = P (x, y);
    return { p.x, p.y, w * s, h * s };
}

juce::Rectangle<int> AmpexAtr102Panel::reelArea() const
{
    // Must enclose all that turns. The reels reach down to 330 + 112 = 442 design units, and this
    // area ends at 445.
    return RF (68.0f, 205.0f, 692.0f, 240.0f).toNearestInt();
}

juce::Rectangle<int> AmpexAtr102Panel::meterArea (int channel) const
{
    // The window origins must match those in paint and paintChannel: 92 for the left and 92 + 345
    // = 437 for the right. Any channel other than 0 gives the right one.
    return grownClamped (RF (channel == 0 ? 92.0f : 437.0f, 95.0f, 130.0f, 58.0f), 6.0f * scale()).toNearestInt();
}

float AmpexAtr102Panel::vuTarget (float levelNow)
{
    // The tiny offset keeps silence out of log10(0): a level of 0 becomes −180 dB, is held at −90
    // and ends at the −20 limit.
    const auto x = levelNow + 1.0e-9f;
    // Written as a negated comparison so that NaN, for which every comparison is false, also
    // returns −20 instead of reaching the needle.
    if (!(x > 0.0f))
        return -20.0f;
    // A level of 0.1 is −20 dB and reads −2; full scale, 1.0, would read +18 and is held at 3.
    return juce::jlimit (-20.0f, 3.0f, std::max (20.0f * std::log10 (x), -90.0f) + 18.0f);
}

void AmpexAtr102Panel::resized()
{
    const auto s = scale();
    // The right-hand entries repeat the left ones with a fixed shift: 345 units for the large pots
    // (280 to 625) and 186 for the small ones (262 to 448). paintChannel and paintDeck shift their
    // labels by the same amounts, so a moved pot needs its label moved too.
    const std::pair<NevePot*, PotPlace> pots[] = {
        { &recordPotL, { 280.0f, 127.0f, 22.0f, 44.0f } },
        { &reproducePotL, { 352.0f, 127.0f, 22.0f, 44.0f } },
        { &recordPotR, { 625.0f, 127.0f, 22.0f, 44.0f } },
        { &reproducePotR, { 697.0f, 127.0f, 22.0f, 44.0f } },
        { &wowFlutterPotL, { 262.0f, 640.0f, 14.0f, 22.0f } },
        { &headBumpPotL, { 321.0f, 640.0f, 14.0f, 22.0f } },
        { &mixPotL, { 380.0f, 640.0f, 14.0f, 22.0f } },
        { &wowFlutterPotR, { 448.0f, 640.0f, 14.0f, 22.0f } },
        { &headBumpPotR, { 507.0f, 640.0f, 14.0f, 22.0f } },
        { &mixPotR, { 566.0f, 640.0f, 14.0f, 22.0f } },
    };
    for (const auto& [pot, place] : pots)
    {
        // At scale 1 a RECORD pot gets an 88-pixel box around a knob of radius 22, which leaves
        // the outer ring for the numbers.
        pot->setBounds (squareOn (P (place.x, place.y), place.q * s));
        pot->radius = place.k * s;
    }
    speedSwitch.setBounds (squareOn (P (487.0f, 474.0f), 30.0f * s));
    // squareOn rounds the box to whole pixels. The override hands the switch its exact centre in
    // its own coordinates, so the knob does not shift against the printed speeds.
    speedSwitch.centreOverride = P (487.0f, 474.0f) - speedSwitch.getPosition().toFloat();
    speedSwitch.radius = 18.0f * s;
    // Centred on the toggle that paintDeck draws at (346, 478): 326 + 20 and 450 + 28.
    powerButton.setBounds (RF (326.0f, 450.0f, 40.0f, 56.0f).toNearestInt());

    const auto left = RF (sideFields[0][0], sideFields[0][1], sideFields[0][2], sideFields[0][3]).toNearestInt();
    const auto right = RF (sideFields[1][0], sideFields[1][1], sideFields[1][2], sideFields[1][3]).toNearestInt();
    const auto zone = left.getUnion (right);
    decorationZone.setBounds (zone);
    // hitTest receives coordinates relative to the zone, so the zone's position is subtracted. At
    // scale 1 with no surround the zone starts at x = 12, the left field moves to 0 and the right
    // one from 535 to 523.
    decorationZone.fields = { left - zone.getPosition(), right - zone.getPosition() };
}

void AmpexAtr102Panel::timerCallback()
{
    // The parameter is a bypass, so a low value means the tape path is in. Speed entry 1 stands
    // for 30 ips.
    const auto tapeIn = bypassValue.load() < 0.5f;
    const auto ips = speedValue.load() > 0.5f ? 30.0f : 15.0f;
    // While the tape is bypassed or the host is stopped, the reels keep their angles and their
    // band is not repainted.
    if (tapeIn && playing.load())
    {
        tape.advance (ips);
        repaint (reelArea());
    }

    const auto target = vuTarget (level.load());
    // Asked before follow changes the reading, so a settled needle causes no repaint. One reading
    // feeds both meters, hence both windows are marked.
    if (vu.moves (target))
    {
        vu.follow (target);
        repaint (meterArea (0));
        repaint (meterArea (1));
    }

    // The flag starts as false, so a panel opened with the tape path in goes through here on its
    // first tick.
    if (tapeIn != lastTapeIn)
    {
        lastTapeIn = tapeIn;
        // The toggle and its lamp are inside the cached deck; without this call the repaint would
        // show the old picture again.
        deck.invalidate();
        repaint();
    }
}

void AmpexAtr102Panel::paint (juce::Graphics& g)
{
    // Drawn first because it covers the full bounds. The needles and windows move too often to be
    // cached and go on top, also when only a small area was marked for repaint.
    deck.draw (g, getLocalBounds().toFloat(), [this] (juce::Graphics& dg, juce::Rectangle<float>) { paintDeck (dg); });
    for (const auto x : { 92.0f, 437.0f })
        paintNeedle (g, RF (x, 95.0f, 130.0f, 58.0f));
    paintReelWindows (g);
}

void AmpexAtr102Panel::paintNeedle (juce::Graphics& g, juce::Rectangle<float> W) const
{
    const auto s = scale();
    const juce::Graphics::ScopedSaveState state (g);
    // The pivot lies below the window, so the clip cuts off the needle's lower part.
    g.reduceClipRegion (W.toNearestInt());
    // Pivot and scale have to match those in paintChannel, or the needle would point beside its
    // marks. The length of 55 units ends within the ticks, which run from 53 to 58.
    const juce::Point<float> pivot (W.getCentreX(), W.getBottom() + 24.0f * s);
    g.setColour (juce::Colour (0xff100a06u));
    g.drawLine ({ pivot, vuScale.pointAt (pivot, juce::jlimit (-20.0f, 3.0f, vu.shown()), 55.0f * s) }, 1.2f * s);
    // The glass highlight goes over the needle and fades to nothing at the window's centre.
    g.setGradientFill (n73::shape::linear (white (0.22f), W.getTopLeft(), white (0.0f), W.getCentre()));
    g.fillRect (W);
}

void AmpexAtr102Panel::paintReelWindows (juce::Graphics& g)
{
    // The side fields are painted over the lower rim of the reels: the windows stay out of the
    // pixels the fields cover, and where they turn under a field's partly covered edge, the field's
    // fill and outline go over them again.
    const auto s = scale();
    // Both arrays use the index order of reels: 0 is left, 1 is right.
    const float angles[] = { tape.reelAngleLeft, tape.reelAngleRight };
    const float fills[] = { tape.leftFill(), tape.rightFill() };
    for (int i = 0; i < 2; ++i)
    {
        const auto c = P (reels[i].x, reels[i].y);
        const auto r = reels[i].radius * s;
        {
            // The clip exclusions apply to the windows only. Closing this scope restores the clip,
            // since the step below paints on the very fields excluded here.
            const juce::Graphics::ScopedSaveState state (g);
            for (const auto& f : sideFields)
                g.excludeClipRegion (coveredPixels (RF (f[0], f[1], f[2], f[3])));
            reelWindows[size_t (i)].draw (g, c, r, angles[i], fills[i]);
        }
        // The windows lie within 0.91 radii of the hub. For the left reel that is 330 + 0.91 ×
        // 112, about 432 design units down, some 7 units below the field's top edge at 425.
        const auto windowsBounds = juce::Rectangle<float> (1.82f * r, 1.82f * r).withCentre (c);
        for (const auto& f : sideFields)
        {
            const auto field = RF (f[0], f[1], f[2], f[3]);
            // Grown by one design unit so the outline's edge pixels are included. The reel on the
            // other side does not come near this field and is skipped.
            const auto overlap = field.expanded (s).getIntersection (windowsBounds);
            if (overlap.isEmpty())
                continue;
            const juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (overlap.getSmallestIntegerContainer());
            // Limits the second coat to the shape of the windows just drawn. Outside them the
            // field's soft edge is already right in the deck, and painting it again would make it
            // heavier.
            g.reduceClipRegion (n73::tapeReelWindowPath (c, r, angles[i]));
            g.setColour (fieldFill);
            g.fillRect (field);
            g.setColour (fieldEdge);
            g.drawRect (field, s);
        }
    }
}

// Draws the picture that the deck cache keeps. Apart from lastTapeIn it depends on the size alone,
// so anything else that changes with time has to be painted outside it. Later parts cover earlier
// ones, which makes the order matter.
void AmpexAtr102Panel::paintDeck (juce::Graphics& g) const
{
    const auto D = designRect();
    const auto s = scale();
    const auto label
        = [&] (const juce::String& text, float x, float y, float height, juce::Colour colour, float alpha = 1.0f)
    { n73::text (g, text, P (x, y), height * s, alpha, juce::Justification::centred, colour); };
    const auto verticalFill = [&] (juce::Rectangle<float> r, juce::uint32 top, juce::uint32 bottom)
    {
        g.setGradientFill (
            n73::shape::linear (juce::Colour (top), r.getTopLeft(), juce::Colour (bottom), r.getBottomLeft()));
    };

    // Fills the surround as well, which the opaque flags rely on; it has to come before the clip
    // to the deck.
    g.fillAll (juce::Colour (0xff121214u));
    // The right reel's shadow reaches past the deck: the deck is drawn within its rectangle, so a
    // letter-boxed panel keeps a clean surround.
    g.reduceClipRegion (D.getSmallestIntegerContainer());
    g.setGradientFill (n73::shape::linear (
        juce::Colour (0xffe8e4d4u), D.getTopLeft(), juce::Colour (0xffc8c4b2u), D.getBottomRight()));
    g.fillRoundedRectangle (D, 4.0f * s);

    // The fixed seed puts the specks in the same relative places each time the cache is redrawn.
    // Changing the order of the three draws per speck would change the pattern.
    juce::Random specks (102);
    for (int i = 0; i < 700; ++i)
    {
        g.setColour (specks.nextBool() ? juce::Colour (0x0affffffu) : juce::Colour (0x0a000000u));
        const auto y = D.getY() + specks.nextFloat() * D.getHeight();
        const auto x = D.getX() + specks.nextFloat() * D.getWidth();
        g.fillRect (x, y, 1.0f, 1.0f);
    }

    const auto band = RF (78.0f, 205.0f, 672.0f, 225.0f);
    verticalFill (band, 0xff28282au, 0xff0e0e10u);
    g.fillRect (band);

    // Only the still parts of the reels. The windows that turn are added on each paint by
    // paintReelWindows.
    for (const auto& reel : reels)
    {
        n73::tapeReelFlange (g, P (reel.x, reel.y), reel.radius * s, juce::Colour (reel.flange));
        n73::tapeReelHub (g, P (reel.x, reel.y), reel.radius * s, reel.chromeHub);
    }

    const auto badge = P (410.0f, 300.0f);
    n73::shape::diamond (g, badge, 26.0f * s, 22.0f * s, 2.0f * s, white (0.55f));
    n73::text (g, "AX", badge, 16.0f * s, 0.6f, juce::Justification::centred, n73::ink);

    paintChannel (g, 0.0f, "LEFT");
    paintChannel (g, 345.0f, "RIGHT");

    g.setColour (juce::Colour (0xff0e0e10u));
    g.fillRoundedRectangle (RF (228.0f, 440.0f, 300.0f, 70.0f), 6.0f * s);
    // These two knobs are painted at a fixed angle and have no component or parameter behind them.
    for (const auto x : { 283.0f, 542.0f })
        n73::cylKnob (g, P (x, 478.0f), 16.0f * s, 0.0f, juce::Colour (0xffb09660u), false);

    // Painted under the invisible powerButton, from the value of the last tick rather than from
    // the button's state.
    n73::toggle (g, P (346.0f, 478.0f), 13.0f * s, lastTapeIn);
    label ("ON", 346.0f, 452.0f, 10.0f, n73::ink);
    label ("OFF", 346.0f, 504.0f, 10.0f, n73::ink);
    n73::led (g, P (415.0f, 478.0f), 4.0f * s, juce::Colour (0xff3cdc5au), lastTapeIn);
    // All four speeds are printed, top to bottom, but the switch offers only the first two. The
    // printed order is the reverse of the switch's entries.
    static const char* const speeds[] = { "30", "15", "7.5", "3.75" };
    for (int j = 0; j < 4; ++j)
        label (speeds[j], 452.0f, 457.0f + 14.0f * float (j), 9.0f, n73::ink);

    // Starts at 508, so it covers the bottom two units of the dark strip, which ends at 510.
    const auto cream = RF (228.0f, 508.0f, 368.0f, 92.0f);
    verticalFill (cream, 0xffece8d6u, 0xffcecab8u);
    g.fillRect (cream);
    static const std::pair<float, const char*> functions[] = { { 278.0f, "CROSSTALK" }, { 340.0f, "WOW & FLUTTER" },
        { 412.0f, "AUTO CAL" }, { 481.0f, "HISS & HUM" }, { 549.0f, "TRANSFORMER" } };
    for (const auto& [x, text] : functions)
    {
        label (text, x, 538.0f, 8.0f, fieldEdge);
        // Lights all lamps but the first. The exact comparison of floats holds because x is taken
        // unchanged from the same table.
        n73::led (g, P (x, 550.0f), 3.0f * s, lampGreen, x != functions[0].first);
        n73::creamKey (g, RF (x - 18.0f, 560.0f, 36.0f, 28.0f), false, keyCream);
    }

    for (int i = 0; i < 2; ++i)
    {
        // Z moves the labels by the distance between the two panels, 418 − 232 = 186, the same
        // step resized uses for the small pots.
        const auto X = i == 0 ? 232.0f : 418.0f, Z = i == 0 ? 0.0f : 186.0f;
        const auto lower = RF (X, 600.0f, 178.0f, 74.0f);
        verticalFill (lower, 0xffe8e4d2u, 0xffc8c4b2u);
        g.fillRect (lower);
        g.setColour (fieldEdge);
        g.drawRect (lower, s);
        label (i == 0 ? "LEFT" : "RIGHT", 321.0f + Z, 612.0f, 11.0f, juce::Colour (0xfff0ecdcu));
        label ("WOW/FLT", 262.0f + Z, 664.0f, 8.0f, fieldEdge);
        label ("HEAD BP", 321.0f + Z, 664.0f, 8.0f, fieldEdge);
        label ("MIX", 380.0f + Z, 664.0f, 8.0f, fieldEdge);
    }

    // Comes last because the fields lie over the lower rim of the reels: their top edge is at 425,
    // the reels reach about 440.
    paintSideFields (g);
}

// Paints one channel's still parts. X is the shift from the left channel, 0 or 345, and is added
// to each horizontal position.
void AmpexAtr102Panel::paintChannel (juce::Graphics& g, float X, const char* word) const
{
    const auto s = scale();
    const auto label = [&] (const juce::String& text, float x, float y, float height, float alpha = 1.0f)
    { n73::text (g, text, P (x, y), height * s, alpha, juce::Justification::centred, n73::ink); };

    const auto housing = RF (78.0f + X, 80.0f, 333.0f, 125.0f);
    g.setGradientFill (n73::shape::linear (
        juce::Colour (0xff242426u), housing.getTopLeft(), juce::Colour (0xff0a0a0cu), housing.getBottomLeft()));
    g.fillRoundedRectangle (housing, 3.0f * s);
    g.setColour (juce::Colour (0xffe8e2ccu));
    g.drawRoundedRectangle (housing.reduced (0.5f), 3.0f * s, 2.0f * s);

    const auto W = RF (92.0f + X, 95.0f, 130.0f, 58.0f);
    const auto wx = W.getX(), wy = W.getY(), ww = W.getWidth(), wh = W.getHeight();
    g.setColour (black (0.15f));
    // Three translucent layers, grown by 0, 0.8 and 1.6 units, add up to a shadow that is darkest
    // in the middle and softens outwards.
    for (int j = 0; j < 3; ++j)
    {
        const auto d = 0.8f * float (j) * s;
        g.fillRoundedRectangle (wx - d + s, wy - d + 2.0f * s, ww + 2.0f * d, wh + 2.0f * d, 3.0f * s);
    }
    g.setColour (juce::Colour (0xff080809u));
    g.fillRoundedRectangle (grownClamped (W, 3.0f * s), 3.0f * s);
    g.setGradientFill (n73::shape::radial (
        juce::Colour (0xffffd678u), { wx + ww / 2.0f, wy + wh }, juce::Colour (0xffe8a03cu), W.getTopLeft()));
    g.fillRect (W);

    {
        // Keeps the marks inside the window. The scope has to end before the channel's word is
        // drawn, as that sits 12 units below the window and would be clipped away.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (W.toNearestInt());
        const juce::Point<float> pivot (wx + ww / 2.0f, wy + wh + 24.0f * s);
        const auto R = 58.0f * s;
        static const int marks[] = { -20, -10, -6, -3, 0, 1, 2, 3 };
        for (const auto v : marks)
        {
            // Marks from 0 upwards are red. The numbers are printed without their sign, so −3 and
            // 3 differ only by side and colour.
            const auto colour = juce::Colour (v >= 0 ? 0xffbe221au : 0xff2e1a0au);
            g.setColour (colour);
            g.drawLine (vuScale.tick (pivot, float (v), R - 5.0f * s, R), 1.2f * s);
            n73::text (g, juce::String (std::abs (v)), vuScale.pointAt (pivot, float (v), R + 7.0f * s), 8.0f * s, 1.0f,
                juce::Justification::centred, colour);
        }
    }

    n73::text (
        g, word, { wx + ww / 2.0f, wy + wh + 12.0f * s }, 11.0f * s, 0.95f, juce::Justification::centred, n73::ink);
    label ("RECORD", 280.0f + X, 93.0f, 12.0f);
    label ("REPRODUCE", 353.0f + X, 93.0f, 12.0f);
    label ("METER", 278.0f + X, 164.0f, 11.0f);
    label ("AUTOGAIN", 353.0f + X, 164.0f, 11.0f);
    // These two toggles are painted in fixed positions and respond to nothing.
    n73::toggle (g, P (277.0f + X, 184.0f), 9.0f * s, false);
    n73::toggle (g, P (353.0f + X, 184.0f), 9.0f * s, true);
    label ("IN", 255.0f + X, 184.0f, 10.0f);
    label ("OUT", 302.0f + X, 184.0f, 10.0f);
    label ("OFF", 330.0f + X, 184.0f, 10.0f);
    label ("ON", 377.0f + X, 184.0f, 10.0f);
}

void AmpexAtr102Panel::paintSideFields (juce::Graphics& g) const
{
    const auto s = scale();
    const auto label = [&] (const juce::String& text, float x, float y, float height, juce::Colour colour)
    { n73::text (g, text, P (x, y), height * s, 1.0f, juce::Justification::centred, colour); };
    // Fill and outline have to stay the same as in paintReelWindows, which paints them again where
    // a reel window passes under the edge.
    const auto field = [&] (const float* f, float stripX, float ampexX)
    {
        const auto area = RF (f[0], f[1], f[2], f[3]);
        g.setColour (fieldFill);
        g.fillRect (area);
        g.setColour (fieldEdge);
        g.drawRect (area, s);
        g.setColour (juce::Colour (0xfff0eee4u));
        g.fillRect (RF (stripX, 427.0f, 92.0f, 16.0f));
        label ("AMPEX", ampexX, 435.0f, 15.0f, juce::Colour (0xff141414u));
    };

    field (sideFields[0], 108.0f, 153.0f);
    // keyY is not the key's middle: a keyY of 482 gives a key from 462 to 506 with its lamp at
    // 510. The lit state is fixed by the caller and follows no parameter.
    const auto keyWithLamp = [&] (const char* text, float x, float textY, float keyY, bool lit)
    {
        label (text, x, textY, 9.0f, darkText);
        n73::creamKey (g, RF (x - 22.0f, keyY - 20.0f, 44.0f, 44.0f), false, keyCream);
        n73::led (g, P (x, keyY + 28.0f), 2.6f * s, lampGreen, lit);
    };
    keyWithLamp ("CLOSE", 125.0f, 452.0f, 482.0f, false);
    keyWithLamp ("OPEN", 183.0f, 452.0f, 482.0f, false);
    keyWithLamp ("UNLINK", 125.0f, 511.0f, 541.0f, false);
    keyWithLamp ("LINK", 183.0f, 511.0f, 541.0f, true);
    g.setColour (juce::Colour (0xff1e1e1eu));
    g.fillRect (RF (88.0f, 582.0f, 130.0f, 12.0f));
    label ("EMPHASIS EQ", 153.0f, 588.0f, 9.0f, n73::ink);
    for (const auto& [text, x] : { std::pair { "NAB", 125.0f }, std::pair { "CCIR", 183.0f } })
    {
        label (text, x, 606.0f, 9.0f, darkText);
        n73::creamKey (g, RF (x - 22.0f, 616.0f, 44.0f, 44.0f), false, keyCream);
        // Lights NAB only; x comes straight from the literal 125, so the exact comparison holds.
        n73::led (g, P (x - 14.0f, 613.0f), 2.6f * s, lampGreen, x == 125.0f);
    }

    field (sideFields[1], 628.0f, 674.0f);
    static const char* const grid[4][3] = {
        { "250", "+9", "1\"" },
        { "456", "+7.5", "1/2\"" },
        { "468", "+6", "1/4\"" },
        { "499", "+3", "" },
    };
    for (int h = 0; h < 4; ++h)
        for (int k = 0; k < 3; ++k)
        {
            // Columns are 44 units apart and rows 33, which leaves gaps of 4 and 5 between cells.
            // The cell with an empty text is still drawn as a blank key.
            const auto cell = RF (610.0f + 44.0f * float (k), 450.0f + 33.0f * float (h), 40.0f, 28.0f);
            g.setColour (juce::Colour (0xff2e2c2au));
            g.fillRoundedRectangle (cell, 3.0f * s);
            // One fixed choice per column is lit: 499, +6 and 1".
            const auto lit = (h == 0 && k == 2) || (h == 2 && k == 1) || (h == 3 && k == 0);
            n73::text (g, grid[h][k], cell.getCentre(), 12.0f * s, 1.0f, juce::Justification::centred,
                juce::Colour (lit ? 0xffffba46u : 0xff96948cu));
        }
    static const char* const keys[] = { "TAPE", "CAL", "HEAD" };
    for (int k = 0; k < 3; ++k)
    {
        n73::creamKey (g, RF (621.0f + 44.0f * float (k), 585.0f, 32.0f, 22.0f), false, juce::Colour (0xfff4d678u));
        label (keys[k], 637.0f + 44.0f * float (k), 616.0f, 9.0f, darkText);
    }
    n73::creamKey (g, RF (612.0f, 626.0f, 44.0f, 38.0f), false, juce::Colour (0xffc42824u));
    label ("SYNC", 634.0f, 645.0f, 9.0f, darkText);
    n73::creamKey (g, RF (664.0f, 626.0f, 44.0f, 38.0f), false, keyCream);
    label ("INPUT", 686.0f, 645.0f, 9.0f, darkText);
}
