/*
 * Paints a tape deck whose still parts come from a cache while the reel windows and counter digits
 * are drawn live on top. The timer tick reads the bypass and speed values, winds the tape,
 * advances the counter and asks for small repaints. The keys painted in the cached deck depend on
 * the tape state the last tick stored, so a change of that state has to invalidate the cache.
 * Clicks on PLAY and STOP only write the parameter, and the next tick brings the picture into
 * line. Placement starts from one letter-boxed design rectangle, so controls and painting scale
 * together.
 */
#include "panels/console/StuderA80Panel.h"

#include "panels/kit/CachedPotFace.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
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

const juce::Colour knobColour { 0xff3a3c3eu };
const juce::Colour reelFlange { 0xffced0d2u };
constexpr float deckHeight = 645.0f;
// The side is twice 2.4 radii (2 × 2.4 × 22 = 105.6), the same 2.4 that is handed to
// cachedPotFace. Change them together, or the end values at 1.7 radii may be cut off.
constexpr float potSide = 105.6f, potRadius = 22.0f;
const float potX[] = { 110.0f, 250.0f, 390.0f, 530.0f, 670.0f };
constexpr float potY = 694.0f;
// Shared by the painted legends, the knob's pointer and the switch's own angles, so the three
// agree.
const float speedLegendDeg[] = { -26.0f, 26.0f };

/** A reel of the deck: its centre in design units, its radius in design units. */
struct Reel
{
    float x, y, radius;
};
constexpr Reel leftReel { 252.0f, 150.0f, 165.0f };
constexpr Reel rightReel { 618.0f, 148.0f, 155.0f };

/** The face of the five pots: eleven dots, the two end values and the grey console knob. */
PotFace potFace (juce::String low, juce::String high)
{
    // The strings are captured by value because the face outlives this call. Dots stand 27° apart,
    // from −135° at k = 0 through 0° at k = 5 to 135° at k = 10; 220° equals −140°, so the end
    // values sit 5° beyond the outer dots.
    return [low, high] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
    {
        g.setColour (n73::ink.withAlpha (0.85f));
        for (int k = 0; k <= 10; ++k)
            n73::shape::disc (
                g, apiPointOnCircle (c, (27.0f * float (k) - 135.0f) * n73::radPerDeg, 1.3f * r), 0.05f * r);
        n73::text (g, low, apiPointOnCircle (c, 220.0f * n73::radPerDeg, 1.7f * r), 0.34f * r, 0.9f,
            juce::Justification::centred, n73::ink);
        n73::text (g, high, apiPointOnCircle (c, 140.0f * n73::radPerDeg, 1.7f * r), 0.34f * r, 0.9f,
            juce::Justification::centred, n73::ink);
        n73::sslKnob (g, c, r, angle);
    };
}

/** The speed switch: its two legends above the knob and the grey console knob turned to one. */
void speedFace (
    juce::Graphics& g, juce::Point<float> c, float r, const juce::StringArray& labels, int selected, int hover)
{
    const auto font = n73::font (0.55f * r);
    g.setFont (font);
    // Bounded by the two entries of speedLegendDeg as well as by the labels given.
    for (int i = 0; i < std::min (2, labels.size()); ++i)
    {
        const auto anchor = apiPointOnCircle (c, speedLegendDeg[i] * n73::radPerDeg, 1.8f * r);
        // The box is at least 2.75 radii wide and grows once the text passes 2.2 radii: at a
        // radius of 24 it is 66 wide until the text exceeds 52.8.
        const auto w = std::max (n73::textWidth (font, labels[i]) + 0.55f * r, 2.75f * r);
        g.setColour (juce::Colour (0xff282622u).withAlpha (i == selected || i == hover ? 1.0f : 0.85f));
        g.drawText (labels[i], juce::Rectangle<float> (anchor.x - w / 2.0f, anchor.y - 0.33f * r, w, 0.66f * r),
            juce::Justification::centred, false);
    }
    // The index is clamped so that an out-of-range selection cannot read past the two angles.
    n73::sslKnob (g, c, r, speedLegendDeg[juce::jlimit (0, 1, selected)] * n73::radPerDeg);
}

/** A side of a square of n design units centred on a pixel point, edges and side rounded. */
juce::Rectangle<int> squareOn (juce::Point<float> c, float side)
{
    // Position and side are rounded separately, so the centre can drift by a fraction of a pixel:
    // centre 110.4 with side 105.6 gives left edge 58 and side 106, centred on 111.
    return { juce::roundToInt (c.x - side / 2.0f), juce::roundToInt (c.y - side / 2.0f), juce::roundToInt (side),
        juce::roundToInt (side) };
}

/** Text fitted on one line into the box, centred, never squeezed. */
void fitted (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, float height, juce::Colour colour)
{
    g.setColour (colour);
    g.setFont (n73::font (height));
    g.drawFittedText (text, box, juce::Justification::centred, 1, 1.0f);
}
} // namespace

// The prefix is moved into paramPrefix first, so the later initialisers must use the member, which
// has to stay declared before the controls. The tree and the playing flag are held by reference
// and must outlive the panel.
StuderA80Panel::StuderA80Panel (
    juce::AudioProcessorValueTreeState& tree, const std::atomic<bool>& isPlaying, juce::String prefix)
    : apvts (tree)
    , playing (isPlaying)
    , paramPrefix (std::move (prefix))
    , inputDrivePot (treeParam (tree, paramPrefix + ".inputDrive"), -12.0f, 12.0f, knobColour)
    , outputPot (treeParam (tree, paramPrefix + ".output"), -12.0f, 12.0f, knobColour)
    , wowFlutterPot (treeParam (tree, paramPrefix + ".wowFlutter"), 0.0f, 200.0f, knobColour)
    , headBumpPot (treeParam (tree, paramPrefix + ".headBump"), 0.0f, 200.0f, knobColour)
    , mixPot (treeParam (tree, paramPrefix + ".mix"), 0.0f, 100.0f, knobColour)
    , speedSwitch (treeParam (tree, paramPrefix + ".speed"), { "15", "30" }, knobColour)
    , tapeKey ("TAPE")
    , recEditZone ("REC/EDIT sind Dekoration  -  PLAY/STOP schalten den Bandpfad (TAPE) direkt.")
    , rewindZone ("Rueckspulen ist Dekoration  -  laeuft automatisch am Bandende.")
    , counterZone ("Tape-Counter  -  Laufzeit des Bandes")
    , bypassValue (treeValue (tree, paramPrefix + ".bypass"))
    , speedValue (treeValue (tree, paramPrefix + ".speed"))
{
    // The end values reach 1.7 radii and half a text box more; the pot's own bounds are 2.4 radii.
    inputDrivePot.face = cachedPotFace (potFace ("-12", "+12"), 2.4f);
    outputPot.face = cachedPotFace (potFace ("-12", "+12"), 2.4f);
    wowFlutterPot.face = cachedPotFace (potFace ("0", "200"), 2.4f);
    headBumpPot.face = cachedPotFace (potFace ("0", "200"), 2.4f);
    mixPot.face = cachedPotFace (potFace ("0", "100"), 2.4f);

    speedSwitch.scaledLegends = true;
    // The radius and the two angles repeat what speedFace draws with; keep them in step.
    speedSwitch.legendRadius = 1.8f;
    speedSwitch.anglesDeg = { speedLegendDeg[0], speedLegendDeg[1] };
    speedSwitch.face = speedFace;

    for (auto* c : std::initializer_list<juce::Component*> { &inputDrivePot, &outputPot, &speedSwitch, &wowFlutterPot,
             &headBumpPot, &mixPot, &tapeKey, &recEditZone, &rewindZone, &counterZone })
        addAndMakeVisible (c);

    // The attachment is declared after tapeKey, so it is destroyed first and does not outlive the
    // button it refers to.
    bypassAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, paramPrefix + ".bypass"), tapeKey);
    // Starts from the text of zero seconds, so the first tick does not see a changed reading.
    shownCounter = counterText();
    deck.opaque = true;
    // An opaque component must cover all of its bounds; the fillAll at the start of paintDeck does
    // this, including the surround outside the design rectangle.
    setOpaque (true);
    startTimer (timerMs);
}

StuderA80Panel::~StuderA80Panel()
{
    // The Timer base is destroyed after the members, so the ticks are stopped here while
    // everything they use still exists.
    stopTimer();
}

juce::Rectangle<float> StuderA80Panel::designRect() const
{
    return n73::letterBox (getLocalBounds().toFloat(), aspect);
}

float StuderA80Panel::scale() const
{
    // At the opening size of 806 × 699 the height is the limit, giving 699 / 746, about 0.937
    // pixels per unit.
    return designRect().getHeight() / designHeight;
}

juce::Point<float> StuderA80Panel::P (float x, float y) const
{
    const auto d = designRect();
    const auto s = d.getHeight() / designHeight;
    // In a panel of 1720 × 1492 the scale is 2 and the origin is zero, so design point (110, 694)
    // lands on pixel (220, 1388).
    return { d.getX() + x * s, d.getY() + y * s };
}

juce::Rectangle<int> StuderA80Panel::R (float x, float y, float w, float h) const
{
    const auto p = P (x, y);
    const auto s = scale();
    return { juce::roundToInt (p.x), juce::roundToInt (p.y), juce::roundToInt (w * s), juce::roundToInt (h * s) };
}

juce::Rectangle<float> StuderA80Panel::keyRect (int i) const
{
    const auto s = scale();
    // Keys are 43 units wide on a pitch of 47, leaving gaps of 4. Key 5 spans 301 to 344 and so
    // ends before the counter window at 352.
    const auto p = P (66.0f + 47.0f * float (i), 548.0f);
    return { p.x, p.y, 43.0f * s, 48.0f * s };
}

juce::Rectangle<int> StuderA80Panel::reelArea() const
{
    // The windows reach 0.906 radii from the hub; a pixel more for their antialiased edge.
    const auto s = scale();
    const auto square = [&] (const Reel& reel)
    {
        // At scale 1 the left reel's half side is 0.91 × 165 + 1 = 151.15, which reaches from
        // −1.15 to 301.15 vertically.
        const auto half = 0.91f * reel.radius * s + 1.0f;
        return juce::Rectangle<float> (2.0f * half, 2.0f * half).withCentre (P (reel.x, reel.y));
    };
    // The union is widened to whole pixels so no moving edge is missed, then cut to the bounds
    // because the left square can begin above the panel.
    return square (leftReel)
        .getUnion (square (rightReel))
        .getSmallestIntegerContainer()
        .getIntersection (getLocalBounds());
}

juce::String StuderA80Panel::counterText() const
{
    // The fraction is cut off and the sign dropped: 3725.9 seconds gives 3725 and reads 1:02.05.
    const auto t = int (std::abs (counterSeconds));
    return juce::String::formatted ("%d:%02d.%02d", t / 3600, (t / 60) % 60, t % 60);
}

void StuderA80Panel::resized()
{
    const auto s = scale();
    NevePot* const pots[] = { &inputDrivePot, &outputPot, &wowFlutterPot, &headBumpPot, &mixPot };
    for (int i = 0; i < 5; ++i)
    {
        pots[i]->setBounds (squareOn (P (potX[i], potY), potSide * s));
        pots[i]->radius = potRadius * s;
    }
    speedSwitch.setBounds (squareOn (P (780.0f, 567.0f), 120.0f * s));
    // The switch's bounds are rounded, so its true centre is passed on in its own coordinates.
    // This needs the position that setBounds has just set, so the order matters.
    speedSwitch.centreOverride = P (780.0f, 567.0f) - speedSwitch.getPosition().toFloat();
    speedSwitch.radius = 24.0f * s;
    tapeKey.setBounds (R (770.0f, 676.0f, 42.0f, 40.0f));
    // Each zone spans two keys and the gap between them. PLAY and STOP stay uncovered, so that
    // their clicks reach this panel's mouseDown.
    recEditZone.setBounds (keyRect (4).toNearestInt().getUnion (keyRect (5).toNearestInt()));
    rewindZone.setBounds (keyRect (0).toNearestInt().getUnion (keyRect (1).toNearestInt()));
    counterZone.setBounds (counterArea());
}

void StuderA80Panel::timerCallback()
{
    const auto tapeIn = bypassValue.load() < 0.5f;
    // The speed value is a choice index: 0 selects 15 ips and 1 selects 30 ips.
    const auto ips = speedValue.load() > 0.5f ? 30.0f : 15.0f;
    if (tapeIn && playing.load())
    {
        // The tape moves before the counter because advance may flip the direction, and the
        // counter then already counts the new way in that same tick.
        tape.advance (ips);
        // A tick adds 1/30 s at 15 ips and 2/30 s at 30 ips. With a 33 ms timer the counter runs
        // at about real time at 15 ips and twice that at 30 ips.
        counterSeconds += float (tape.direction) * ips / 15.0f / 30.0f;
        repaint (reelArea());
        // The counter shows whole seconds: it changes every 15 or 30 ticks.
        if (const auto reading = counterText(); reading != shownCounter)
        {
            shownCounter = reading;
            repaint (counterArea());
        }
    }
    // Tested outside the playing branch, so switching the tape path or the speed shows even while
    // the host is stopped.
    if (tapeIn != lastTapeIn || ips != lastIps || tape.direction != lastDirection)
    {
        // Of the three values, only the tape path changes the cached picture, through the PLAY and
        // STOP keys. Without this they would keep their old look.
        if (tapeIn != lastTapeIn)
            deck.invalidate();
        lastTapeIn = tapeIn;
        lastIps = ips;
        lastDirection = tape.direction;
        repaint();
    }
}

void StuderA80Panel::mouseDown (const juce::MouseEvent& e)
{
    // Only the first four keys are tested. A hit on either of the first two ends the search
    // without any effect.
    for (int i = 0; i < 4; ++i)
    {
        if (!keyRect (i).contains (e.position))
            continue;
        if (i >= 2)
            if (auto* bypass = apvts.getParameter (paramPrefix + ".bypass"))
                bypass->setValueNotifyingHost (i == 2 ? 0.0f : 1.0f);
        return;
    }
}

void StuderA80Panel::paint (juce::Graphics& g)
{
    // The rectangle handed to the painter is ignored, because paintDeck works out its geometry
    // from the panel's own bounds.
    deck.draw (g, getLocalBounds().toFloat(), [this] (juce::Graphics& dg, juce::Rectangle<float>) { paintDeck (dg); });
    paintReelWindows (g);
    paintCounterDigits (g);
}

void StuderA80Panel::paintReelWindows (juce::Graphics& g)
{
    const auto s = scale();
    // These draw over the still flange and hub in the cached deck, and use the same centres and
    // radii so that the layers line up.
    leftWindows.draw (g, P (leftReel.x, leftReel.y), leftReel.radius * s, tape.reelAngleLeft, tape.leftFill());
    rightWindows.draw (g, P (rightReel.x, rightReel.y), rightReel.radius * s, tape.reelAngleRight, tape.rightFill());
}

void StuderA80Panel::paintCounterDigits (juce::Graphics& g) const
{
    // The digits at 26 units are wider than the window in the panels' bold face, and a one-line
    // fit that may not squeeze would cut them to "0:00..."; they shrink to the window's width.
    const auto b = counterArea();
    // The box is inset by 4 pixels a side whatever the scale, so the sizes are held at zero for a
    // very small panel.
    const juce::Rectangle<int> box (
        b.getX() + 4, b.getY() + 4, std::max (0, b.getWidth() - 8), std::max (0, b.getHeight() - 8));
    const auto text = counterText();
    auto height = 26.0f * scale();
    // The factor 0.98 leaves a little slack for rounding. At scale 1 the box is 88 wide: text
    // measuring 110 drops from height 26 to about 20.4 and measures about 86.
    if (const auto width = n73::textWidth (n73::font (height), text); width > float (box.getWidth()) && width > 0.0f)
        height *= 0.98f * float (box.getWidth()) / width;
    fitted (g, text, box, height, juce::Colour (0xffff2c1eu));
}

// Runs when the cache needs a new picture, not on each tick, so nothing that moves belongs here.
// Later shapes cover earlier ones, and several steps rely on that order.
void StuderA80Panel::paintDeck (juce::Graphics& g) const
{
    const auto D = designRect();
    const auto s = scale();
    const auto centred = juce::Justification::centred;
    const auto rect = [&] (float x, float y, float w, float h)
    {
        const auto p = P (x, y);
        return juce::Rectangle<float> (p.x, p.y, w * s, h * s);
    };
    const auto label = [&] (const juce::String& text, float x, float y, float height, float alpha, juce::Colour colour,
                           juce::Justification justification = juce::Justification::centred)
    { n73::text (g, text, P (x, y), height * s, alpha, justification, colour); };

    // Fills the whole panel before the clip below is set, since the surround lies outside that
    // clip.
    g.fillAll (juce::Colour (0xff16181au));
    // The reels reach above the deck and streaks run on past its right edge: in a letter-boxed
    // panel they would spill into the surround, so the deck is drawn within its rectangle.
    g.reduceClipRegion (D.getSmallestIntegerContainer());
    // The deck ends at 645 units and the bottom strip starts at 650, so the dark fill shows
    // between them as a seam.
    const juce::Rectangle<float> deckArea (D.getX(), D.getY(), D.getWidth(), std::max (0.0f, deckHeight * s));
    // The gradient spans the full design rectangle, not just the deck area, so its darkest tone
    // lies below what is filled here.
    g.setGradientFill (n73::shape::linear (
        juce::Colour (0xffdee0e0u), D.getTopLeft(), juce::Colour (0xffb2b4b6u), D.getBottomRight()));
    g.fillRect (deckArea);

    // The fixed seed gives the same streaks at each rebuild; otherwise the metal's grain would
    // change whenever the cache is redrawn.
    juce::Random streaks (80);
    for (int i = 0; i < 900; ++i)
    {
        g.setColour (streaks.nextBool() ? juce::Colour (0x0bffffffu) : juce::Colour (0x0b000000u));
        // Drawn as separate variables to fix the order of the random numbers, which function
        // arguments would not guarantee. They set the length, the height on the deck and the left
        // end.
        const auto u1 = streaks.nextFloat(), u2 = streaks.nextFloat(), u3 = streaks.nextFloat();
        g.fillRect (D.getX() + u3 * D.getWidth(), D.getY() + u2 * deckHeight * s, u1 * 90.0f * s, 1.0f);
    }

    // The rails are opaque and come after the streaks, which they cover along both sides.
    for (const auto x : { D.getX(), D.getRight() - 48.0f * s })
    {
        const juce::Rectangle<float> rail (x, D.getY(), 48.0f * s, std::max (0.0f, deckHeight * s));
        g.setGradientFill (n73::shape::linear (
            juce::Colour (0xff70767eu), rail.getTopLeft(), juce::Colour (0xff363a40u), rail.getTopRight()));
        g.fillRect (rail);
    }

    g.setColour (juce::Colour (0xff285ac8u));
    // Both tape runs start inside a reel and end inside a roller, so they must be drawn before
    // these, which hide the loose ends.
    g.drawLine ({ P (92.0f, 178.0f), P (76.0f, 326.0f) }, 3.0f * s);
    g.drawLine ({ P (700.0f, 168.0f), P (790.0f, 322.0f) }, 3.0f * s);

    for (const auto& reel : { leftReel, rightReel })
    {
        // Only the parts that look the same at any angle are cached; the turning windows are left
        // to paintReelWindows.
        n73::tapeReelFlange (g, P (reel.x, reel.y), reel.radius * s, reelFlange);
        n73::tapeReelHub (g, P (reel.x, reel.y), reel.radius * s, true);
    }

    for (const auto& roller : { P (112.0f, 345.0f), P (745.0f, 345.0f) })
    {
        n73::tapeReel (g, roller, 55.0f * s, 0.0f, 0.0f, juce::Colour (0xffd6d8dau), true);
        // The roller is already a pixel point, so the offset in design units has to be scaled
        // here.
        n73::cylKnob (
            g, roller + juce::Point<float> (-30.0f, -9.0f) * s, 21.0f * s, 0.0f, juce::Colour (0xffbabec2u), true);
        n73::cylKnob (
            g, roller + juce::Point<float> (36.0f, 2.0f) * s, 21.0f * s, 0.0f, juce::Colour (0xffbabec2u), true);
    }

    const auto cover = rect (170.0f, 352.0f, 350.0f, 84.0f);
    g.setGradientFill (n73::shape::linear (
        juce::Colour (0xffe6e8e9u), cover.getTopLeft(), juce::Colour (0xff969a9eu), cover.getBottomLeft()));
    g.fillRoundedRectangle (cover, 30.0f * s);
    g.setColour (white (0.6f));
    g.drawRoundedRectangle (cover.getX() + 1.0f, cover.getY() + 1.0f, std::max (0.0f, cover.getWidth() - 2.0f),
        std::max (0.0f, cover.getHeight() - 2.0f), 30.0f * s, 1.5f * s);
    g.setColour (black (0.4f));
    g.drawRoundedRectangle (cover, 30.0f * s, 1.5f * s);

    g.setColour (juce::Colour (0xff141416u));
    g.setFont (n73::font (24.0f * s));
    g.drawText ("STUDER", rect (198.0f, 378.0f, 150.0f, 30.0f), juce::Justification::centredLeft, false);

    for (const auto x : { 300.0f, 330.0f, 470.0f })
        n73::screw (g, P (x, 372.0f), 4.0f * s);
    // The knobs on the deck are paint only, at fixed angles, and are bound to no parameter.
    n73::sslKnob (g, P (338.0f, 467.0f), 28.0f * s, 0.7f);
    n73::cylKnob (g, P (578.0f, 462.0f), 32.0f * s, 0.0f, juce::Colour (0xff283854u), true);
    n73::sslKnob (g, P (578.0f, 462.0f), 21.0f * s, 0.0f);
    n73::cylKnob (g, P (655.0f, 395.0f), 44.0f * s, 0.0f, juce::Colour (0xffc6caceu), false);
    n73::tapeReel (g, P (655.0f, 395.0f), 30.0f * s, 0.0f, 0.0f, juce::Colour (0xffe6e8eau), true);

    g.setColour (juce::Colour (0xff3c3c3eu));
    g.setFont (n73::font (11.0f * s));
    g.drawText ("MONO", rect (540.0f, 338.0f, 60.0f, 14.0f), juce::Justification::topLeft, false);
    g.drawText ("MONO   STEREO", rect (524.0f, 358.0f, 110.0f, 14.0f), juce::Justification::topLeft, false);

    // The shadow goes first, offset by 1 and 3 units, so that the plate leaves only its lower and
    // right edges showing. The plate carries the six keys and the counter window.
    g.setColour (black (0.35f));
    g.fillRoundedRectangle (rect (63.0f, 546.0f, 392.0f, 58.0f), 3.0f * s);
    g.setColour (juce::Colour (0xff2e3032u));
    g.fillRoundedRectangle (rect (62.0f, 543.0f, 392.0f, 58.0f), 3.0f * s);
    g.setColour (juce::Colour (0xffdcdedeu));
    g.drawRoundedRectangle (rect (63.0f, 544.0f, 390.0f, 56.0f), 3.0f * s, 2.0f * s);

    static const char* const keyLabels[] = { "<", ">", "PLAY", "STOP", "REC", "EDIT" };
    for (int i = 0; i < 6; ++i)
    {
        auto pressed = false;
        auto colour = juce::Colour (0xffdedcd2u);
        // Uses the state stored by the tick, not the live parameter, so the picture matches the
        // change that invalidated the cache. Exactly one of PLAY and STOP is painted pressed.
        if (i == 2 && lastTapeIn)
        {
            pressed = true;
            colour = juce::Colour (0xfff4e8beu);
        }
        if (i == 3)
        {
            pressed = !lastTapeIn;
            colour = juce::Colour (0xfff0bcaau);
        }
        n73::creamKey (g, keyRect (i), pressed, colour);
        fitted (g, keyLabels[i], keyRect (i).toNearestInt(), (i < 2 ? 22.0f : 12.0f) * s,
            juce::Colour (i == 4 ? 0xffaa2824u : 0xff3c3832u));
    }

    // Only the empty window is cached; paintCounterDigits writes the reading over it.
    const auto counter = counterArea().toFloat();
    g.setColour (juce::Colour (0xff0a0808u));
    g.fillRoundedRectangle (counter, 3.0f * s);
    g.setColour (juce::Colour (0xffc8c8c6u));
    g.drawRoundedRectangle (counter.getX() + 1.0f, counter.getY() + 1.0f, std::max (0.0f, counter.getWidth() - 2.0f),
        std::max (0.0f, counter.getHeight() - 2.0f), 3.0f * s, 1.5f * s);
    n73::text (g, "H     MIN    SEC",
        { counter.getX() + counter.getWidth() / 2.0f + 8.0f * s, counter.getY() - 6.0f * s }, 9.0f * s, 0.9f, centred,
        juce::Colour (0xff323232u));

    label ("EDIT", 512.0f, 514.0f, 11.0f, 1.0f, juce::Colour (0xff282828u));
    n73::sslKnob (g, P (512.0f, 567.0f), 25.0f * s, 0.0f);

    const auto namePlate = rect (567.0f, 543.0f, 155.0f, 28.0f);
    g.setColour (juce::Colour (0xffd6d8dau));
    // A rectangle 2 units larger on each side lies beneath the name plate and shows as its light
    // border.
    g.fillRect (namePlate.getX() - 2.0f * s, namePlate.getY() - 2.0f * s,
        std::max (0.0f, namePlate.getWidth() + 4.0f * s), std::max (0.0f, namePlate.getHeight() + 4.0f * s));
    g.setGradientFill (n73::shape::linear (
        juce::Colour (0xff4a4c4eu), namePlate.getTopLeft(), juce::Colour (0xff161618u), namePlate.getBottomLeft()));
    g.fillRect (namePlate);
    g.setColour (juce::Colour (0xfff4f4f2u));
    g.setFont (n73::font (20.0f * s));
    g.drawText ("STUDER", namePlate, centred, false);
    label ("MASTER    RECORDER    A80", 645.0f, 586.0f, 12.0f, 1.0f, juce::Colour (0xff282828u));

    // 650 + 96 = 746, so the strip ends exactly at the foot of the design rectangle.
    const juce::Rectangle<float> strip (D.getX(), P (0.0f, 650.0f).y, D.getWidth(), 96.0f * s);
    g.setGradientFill (n73::shape::linear (
        juce::Colour (0xff404246u), strip.getTopLeft(), juce::Colour (0xff1e1f22u), strip.getBottomLeft()));
    g.fillRect (strip);
    g.setColour (white (0.15f));
    g.fillRect (strip.withHeight (1.5f * s));

    label ("TAPE PATH LEVELS - KOLVA EXTENSION", 60.0f, 664.0f, 12.0f, 0.95f, juce::Colour (0xffe8a33du),
        juce::Justification::left);
    // The first five positions repeat potX and must move with it; the last one stands under the
    // TAPE key.
    static const std::pair<const char*, float> controlLabels[] = { { "DRIVE", 110.0f }, { "OUTPUT", 250.0f },
        { "WOW/FLT", 390.0f }, { "HEAD BP", 530.0f }, { "MIX %", 670.0f }, { "TAPE", 790.0f } };
    for (const auto& [text, x] : controlLabels)
        label (text, x, 737.0f, 12.0f, 1.0f, n73::ink);
}
