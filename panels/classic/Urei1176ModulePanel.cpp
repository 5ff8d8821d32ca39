/*
 * Runs the 1176 front: four knobs, a ratio and a meter key column, and a needle meter. Pressed
 * ratio keys write the ratio and bypass parameters, and a timer reads both back to light the
 * matching key, so the column also follows changes made elsewhere. The same timer smooths the two
 * readings, and the meter column's row chooses which of them the needle shows. The still artwork
 * is drawn through two plates, for the lit and the dark meter, with the needle painted on top.
 * Painting, tooltip zone and repaints all take the meter's place from meterArea, so they stay
 * aligned.
 */
#include "panels/classic/Urei1176ModulePanel.h"

#include "core/ParamIds.h"
#include "panels/classic/FaceplateLayout.h"
#include "panels/classic/VuDial.h"
#include "panels/kit/CachedPotFace.h"
#include "panels/kit/CachedSwitchFace.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/NeedleBallistics.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
using Marks = std::vector<std::pair<float, juce::String>>;

// The pots take a colour in their constructor, but the faces installed here paint their knobs in a
// fixed 0x0e0e10.
const juce::Colour unusedKnobColour { 0xff1e1f21u };
/** The reduction needle moves by 0.004 dB or more and chases its reading; the level moves by 0.001 or more. */
constexpr NeedleBallistics::Law reductionBallistics { 0.42f, 0.12f, 0.004f, true };
constexpr NeedleBallistics::Law levelBallistics { 0.35f, 0.10f, 0.001f, false };
// The row of "OFF" in the ratio column. The four rows above it hold the ratios from high to low,
// the reverse of the parameter's order.
constexpr int offRow = 4;
/** How far the knob faces draw, in knob radii: their labels stand at 1.62. */
constexpr float faceReach = 2.2f;

const juce::Colour scaleDark { 0xff341e0cu };
const juce::Colour scaleRed { 0xffba221au };

/** The meter scale: 72° from silence to +3 dB, silence 36° left of 12 o'clock. */
constexpr VuScale meterScale { 72.0f, -36.0f };

/** The meter's dial seen from its pivot below the window. */
VuDial dialIn (juce::Rectangle<float> window)
{
    // For a window 100 px high the pivot is 118 px below its top edge, outside the window, and the
    // radius is 80 px, so the arc peaks 38 px below the top.
    return { { window.getCentreX(), window.getY() + 1.18f * window.getHeight() }, 0.8f * window.getHeight(),
        meterScale };
}

/** A knob's scale: each mark's label and tick, then the knurled knob. */
void installScaleFace (NevePot& pot, Marks scaleMarks)
{
    // The marks are moved into the lambda, so the face owns its labels for as long as the pot
    // keeps it.
    pot.face = cachedPotFace (
        [marks = std::move (scaleMarks)] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
        {
            for (const auto& [degrees, label] : marks)
            {
                const auto a = degrees * n73::radPerDeg;
                n73::text (g, label, apiPointOnCircle (c, a, 1.62f * r), 0.34f * r, 1.0f, juce::Justification::centred,
                    n73::ink);
                n73::shape::spoke (g, c, 1.2f * r, 1.32f * r, a, 0.03f * r, n73::ink.withAlpha (0.85f));
            }
            n73::cylKnob (g, c, r, angle, n73::argb (0x0e0e10), true);
        },
        faceReach);
}

Marks levelMarks()
{
    const char* labels[] = { "", "48", "36", "30", "24", "18", "12", "6" };
    Marks marks;
    // Eight marks divide 270° into seven steps of about 38.6°, from -135° to +135°. The first
    // label in the array is an empty placeholder, because the infinity sign has to go through the
    // UTF-8 conversion.
    for (int j = 0; j < 8; ++j)
        marks.emplace_back (float (j) * 270.0f / 7.0f - 135.0f, j == 0 ? n73::utf8 ("∞") : juce::String (labels[j]));
    return marks;
}

const Marks timeMarks { { -135.0f, "1" }, { -45.0f, "3" }, { 45.0f, "5" }, { 135.0f, "7" } };

void centredText (juce::Graphics& g, const juce::String& s, juce::Point<float> anchor, float size)
{
    n73::text (g, s, anchor, size, 1.0f, juce::Justification::centred, n73::ink);
}
} // namespace

Urei1176ModulePanel::Urei1176ModulePanel (juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& laf,
    const std::atomic<float>& reduction, const std::atomic<float>& level)
    : lookAndFeel (laf)
    , grDb (reduction)
    , outputLevel (level)
    , shownGrDb (reductionBallistics, 0.0f)
    , shownLevel (levelBallistics, 0.0f)
    , input (treeParam (tree, kol::id::u1176Input), -20.0f, 20.0f, unusedKnobColour)
    , output (treeParam (tree, kol::id::u1176Output), -20.0f, 10.0f, unusedKnobColour)
    , attack (treeParam (tree, kol::id::u1176Attack), 20.0f, 800.0f, unusedKnobColour)
    , release (treeParam (tree, kol::id::u1176Release), 50.0f, 1100.0f, unusedKnobColour)
    , ratioColumn ({ "20", "12", "8", "4", "OFF" }, [this] (int row) { selectRatio (row); })
    , meterColumn ({ "GR", "+8", "+4", "OFF" },
          // The meter shows the new source at once, whether or not a reading moves.
          [this] (int) { repaint (meterRepaintArea()); })
    , ratioValue (tree.getRawParameterValue (treeParam (tree, kol::id::u1176Ratio).paramID))
    , bypassValue (tree.getRawParameterValue (treeParam (tree, kol::id::u1176Bypass).paramID))
    , vuZone ("VU  -  GR / Output +8 / +4 / OFF, Schalter in der METER-Spalte")
    , ratioParam (treeParam (tree, kol::id::u1176Ratio))
    , bypassParam (treeParam (tree, kol::id::u1176Bypass))
{
    meterColumn.keysLeft = true;
    installScaleFace (input, levelMarks());
    installScaleFace (output, levelMarks());
    installScaleFace (attack, timeMarks);
    installScaleFace (release, timeMarks);
    // Attack and release share the scale 1 to 7, but the release runs against its value: 7 stands
    // for 50 ms and 1 for 1.1 s.
    release.reversed = true;

    faceplate::addNamed (*this,
        { { &input, "input" }, { &output, "output" }, { &attack, "attack" }, { &release, "release" },
            { &ratioColumn, "ratioColumn" }, { &meterColumn, "meterColumn" }, { &vuZone, "vuZone" } });
    // The key columns change only when pressed or when the ratio or bypass changes: each keeps its picture.
    ratioColumn.setBufferedToImage (true);
    meterColumn.setBufferedToImage (true);

    input.setTooltip ("INPUT  -  Drive in den festen Threshold der FET-Zelle");
    output.setTooltip ("OUTPUT  -  Ausgangspegel");
    attack.setTooltip ("ATTACK  -  20us (1/fast) bis 800us (7/slow)");
    release.setTooltip ("RELEASE  -  50ms (7) bis 1.1s (1)");
    ratioColumn.setTooltip (
        "RATIO  -  4/8/12/20:1, OFF = Comp aus (Bypass). NUKE/All-Buttons nur per Parameter automatisierbar");
    meterColumn.setTooltip ("METER  -  Gain Reduction / Output +8 / +4 / OFF");

    // Run once before the timer starts, so the first paint shows the key of the current parameters
    // instead of the default row 0.
    showRatioKey();
    startTimer (33);
}

Urei1176ModulePanel::~Urei1176ModulePanel() = default;

// Turns a pressed row into parameter values; the lit key is later confirmed by showRatioKey. Row
// 1, "12", becomes choice 3 - 1 = 2.
void Urei1176ModulePanel::selectRatio (int row)
{
    // The keys write their parameters as the hardware's latching keys do: a value, no gesture.
    if (row >= offRow)
    {
        // The ratio is left as it was, so lifting the bypass from elsewhere lights the former
        // ratio key again.
        bypassParam.setValueNotifyingHost (1.0f);
        return;
    }
    // The host call takes a value from 0 to 1, hence the conversion. The ratio is written before
    // the bypass is lifted, so the new ratio is already set when compression returns.
    ratioParam.setValueNotifyingHost (ratioParam.convertTo0to1 (float (3 - row)));
    bypassParam.setValueNotifyingHost (0.0f);
}

// Maps the chosen reading to the -20 to +3 dB of the scale. A reduction of 6 dB shows as -6. A
// level of 0.5 is about -6 dB and shows as -2 on the +4 source, while a level of 1 on the +8
// source would be 8 and stops at 3.
float Urei1176ModulePanel::needleLevelDb (int source, float reduction, float level)
{
    float n = 0.0f;
    if (source == gainReduction)
        n = reduction < 0.0f ? 0.0f : -std::min (reduction, 20.0f);
    else
    {
        // The bias keeps the logarithm finite at silence: a level of 0 gives -180 dB, which is
        // raised to -80, shifted and finally limited to -20.
        const auto biased = level + 1.0e-9f;
        const auto shift = source == outputPlus8 ? 8.0f : 4.0f;
        n = biased <= 0.0f ? -20.0f : std::max (20.0f * std::log10 (biased), -80.0f) + shift;
    }
    return juce::jlimit (-20.0f, 3.0f, n);
}

float Urei1176ModulePanel::scaleAngle (float levelDb)
{
    return meterScale.angleForDb (levelDb);
}

juce::Rectangle<int> Urei1176ModulePanel::meterArea() const
{
    const auto u = unit();
    const auto W = float (getWidth());
    // Horizontal places are fractions of the width and vertical ones are units. Rounding happens
    // here once, so the case, the window and the tooltip zone share the same pixel edges.
    return faceplate::nearest (0.655f * W, 17.6f * u, 0.145f * W, 50.7f * u);
}

juce::Rectangle<int> Urei1176ModulePanel::meterRepaintArea() const
{
    // This is both the area repainted when the source changes and the limit for what a needle move
    // may repaint.
    return meterArea().expanded (4);
}

void Urei1176ModulePanel::resized()
{
    const auto u = unit();
    const auto W = float (getWidth());
    // Each box is 2 × 2.2 knob radii wide, 61.6 for a radius of 14 and 33.88 for 7.7, which is
    // just the reach given to the faces. Change radius, box and faceReach together, or the labels
    // may be cut off.
    for (const auto& [pot, fx] : { std::pair { &input, 0.134f }, { &output, 0.332f } })
        faceplate::placePot (*pot, { fx * W, 42.3f * u }, 61.6f * u, 14.0f * u);
    for (const auto& [pot, y] : { std::pair { &attack, 24.0f }, { &release, 59.0f } })
        faceplate::placePot (*pot, { 0.484f * W, y * u }, 33.88f * u, 7.7f * u);
    ratioColumn.setBounds (faceplate::nearest (0.545f * W, 11.25f * u, 0.075f * W, 70.5f * u));
    meterColumn.setBounds (faceplate::nearest (0.845f * W, 11.25f * u, 0.07f * W, 56.4f * u));
    vuZone.setBounds (meterArea());
}

float Urei1176ModulePanel::needleLength (const VuDial& dial) const
{
    // Used for both the painted needle and the sweep that a tick repaints; if the two lengths
    // differed, the needle's tip could leave traces.
    return dial.radius - 0.4f * unit();
}

void Urei1176ModulePanel::timerCallback()
{
    // Each reading is loaded once per tick, so the test and the smoothing work on the same value
    // even if it is changed in between.
    const auto reduction = grDb.load();
    const auto level = outputLevel.load();
    if (shownGrDb.moves (reduction) || shownLevel.moves (level))
    {
        const auto dial = dialIn (meterWindow());
        const auto angleNow = [&]
        { return dial.scale.angleForDb (needleLevelDb (meterColumn.selected, shownGrDb.shown(), shownLevel.shown())); };
        // Comparing angles instead of readings skips needless repaints: a moving output level does
        // not turn a needle that shows gain reduction, nor does a reduction that grows beyond 20
        // dB.
        const auto before = angleNow();
        shownGrDb.follow (reduction);
        shownLevel.follow (level);
        // Only the needle moves on a tick: the pixels it leaves and the pixels it reaches.
        if (const auto after = angleNow(); after != before)
            repaint (needleSweep (vuNeedleShape (dial, needleLength (dial), unit()), before, after)
                         .getIntersection (meterRepaintArea()));
    }

    // Outside the condition above, so the lit key follows its parameters even while both readings
    // rest.
    showRatioKey();
}

void Urei1176ModulePanel::showRatioKey()
{
    // The lit RATIO key follows the parameters, whoever set them; the column repaints when it changes.
    const auto ratio = ratioValue->load();
    // Bypass wins over the ratio. Otherwise a ratio of 2 lights row 3 - 2 = 1, "12"; out-of-range
    // values are limited to the four ratio rows, and a value that is not finite keeps the current
    // key, since rounding it has no defined result.
    const auto lit = bypassValue->load() > 0.5f ? offRow
        : std::isfinite (ratio)                 ? 3 - int (juce::jlimit (0L, 3L, std::lround (ratio)))
                                                : ratioColumn.selected;
    if (lit != ratioColumn.selected)
    {
        // Setting the row directly does not call the column's callback, so following the
        // parameters does not write them back.
        ratioColumn.selected = lit;
        ratioColumn.repaint();
    }
}

juce::Rectangle<float> Urei1176ModulePanel::meterWindow() const
{
    const auto u = unit();
    const auto W = float (getWidth());
    const auto M = meterArea().toFloat();
    // The window is the meter area less a frame of 0.0075 of the width at each side and 3.2 units
    // above and below. The size is held at zero or more for very small faceplates.
    return { M.getX() + 0.0075f * W, M.getY() + 3.2f * u, std::max (0.0f, M.getWidth() - 0.015f * W),
        std::max (0.0f, M.getHeight() - 6.4f * u) };
}

void Urei1176ModulePanel::paint (juce::Graphics& g)
{
    const auto dark = meterColumn.selected == meterOff;
    // The two plates differ only inside the meter window, which is why a change of source needs no
    // repaint beyond the meter.
    plates[dark ? 1 : 0].draw (g, getLocalBounds().toFloat(),
        [this, dark] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg, dark); });
    if (!dark)
        paintNeedle (g);
}

void Urei1176ModulePanel::paintPlate (juce::Graphics& g, bool meterDark) const
{
    const auto b = getLocalBounds().toFloat();
    const auto u = unit();
    const auto W = b.getWidth(), H = b.getHeight();
    const auto at = [&] (float fx, float y) { return juce::Point<float> (fx * W, y * u); };

    g.setGradientFill (n73::shape::linear (n73::argb (0x28292c), { 0.0f, 0.0f }, n73::argb (0x0e0f11), { 0.0f, H }));
    g.fillRoundedRectangle (b, 0.7f * u);
    // The fixed seed gives the same brushed streaks on every repaint at a given size. Their number
    // grows with the height: 616 at 257 px.
    juce::Random random (1176);
    for (int i = 0; i < int (2.4f * H); ++i)
    {
        const auto y = random.nextFloat() * H;
        const auto x = random.nextFloat() * W;
        g.setColour ((random.nextBool() ? juce::Colours::white : juce::Colours::black).withAlpha (0.05f));
        g.fillRect (juce::Rectangle<float> (x, y, random.nextFloat() * W * 0.8f, 1.0f));
    }
    n73::bevel (g, b, 0.2f, 0.6f);
    g.setColour (n73::argb (0x040405));
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (0.0f, W - 1.0f), std::max (0.0f, H - 1.0f), 0.7f * u, 1.0f);
    n73::screw (g, at (0.21f, 50.0f), 1.9f * u);

    centredText (g, "INPUT", at (0.134f, 74.0f), 3.7f * u);
    centredText (g, "OUTPUT", at (0.332f, 74.0f), 3.7f * u);
    centredText (g, "ATTACK", at (0.484f, 7.0f), 3.4f * u);
    centredText (g, "OFF", at (0.484f, 41.5f), 3.0f * u);
    centredText (g, "RELEASE", at (0.484f, 82.5f), 3.4f * u);
    centredText (g, "RATIO", at (0.606f, 7.0f), 3.4f * u);
    centredText (g, "METER", at (0.865f, 7.0f), 3.4f * u);

    paintMeterCase (g, meterDark);

    const auto badge = at (0.705f, 8.5f);
    n73::shape::diamond (g, badge, 3.6f * u, 3.0f * u, 0.3f * u, n73::ink);
    centredText (g, "UA", badge, 2.1f * u);
    // Placed from the badge's centre, so the name moves along with the badge.
    n73::text (
        g, "UREI", { badge.x + 8.6f * u, badge.y + 0.2f * u }, 1.7f * u, 1.0f, juce::Justification::left, n73::ink);

    centredText (g, "1176LN LIMITING AMPLIFIER", at (0.77f, 84.5f), 2.5f * u);
    g.setColour (n73::ink);
    g.setFont (n73::font (6.2f * u));
    g.drawText ("UNIVERSAL AUDIO", juce::Rectangle<float> (0.58f * W, 88.0f * u, 0.34f * W, 9.0f * u),
        juce::Justification::centred, false);
}

void Urei1176ModulePanel::paintMeterCase (juce::Graphics& g, bool meterDark) const
{
    using n73::shape::black;
    using n73::shape::white;
    const auto u = unit();
    const auto M = meterArea().toFloat();
    const auto Mx = M.getX(), My = M.getY(), Mw = M.getWidth(), Mh = M.getHeight();

    g.setColour (black (0.18f));
    // Three shadows, each 0.3 units larger per side than the last, overlap to a soft edge: where
    // all three lie the black adds up to 1 - 0.82³, about 0.45, and at the rim it is 0.18.
    for (int j = 0; j < 3; ++j)
    {
        const auto d = 0.3f * u * float (j);
        g.fillRoundedRectangle (Mx - d + 0.4f * u, My - d + 0.9f * u, std::max (0.0f, Mw + 2.0f * d),
            std::max (0.0f, Mh + 2.0f * d), 1.2f * u);
    }
    g.setGradientFill (
        n73::shape::linear (n73::argb (0x242428), { Mx, My }, n73::argb (0x020203), { Mx + Mw, My + Mh }));
    g.fillRoundedRectangle (M, 1.2f * u);
    g.setColour (white (0.1f));
    g.drawRoundedRectangle (Mx + 0.2f * u, My + 0.2f * u, std::max (0.0f, Mw - 0.4f * u),
        std::max (0.0f, Mh - 0.4f * u), 1.2f * u, 0.25f * u);

    const auto V = meterWindow();
    g.setColour (juce::Colours::black);
    g.fillRect (V.expanded (0.35f * u));
    // The unlit meter is a flat fill without scale or lettering, and paint leaves out the needle
    // as well.
    if (meterDark)
    {
        g.setColour (n73::argb (0x544634));
        g.fillRect (V);
        return;
    }

    // A radial gradient centred on the bottom edge, so the face is brightest there, as if lit by a
    // lamp below, and fades towards the top corners.
    juce::ColourGradient face (
        n73::argb (0xffc46e), { V.getCentreX(), V.getBottom() }, n73::argb (0xdeb076), V.getTopLeft(), true);
    face.addColour (0.5, n73::argb (0xf4bc70));
    g.setGradientFill (face);
    g.fillRect (V);

    // The saved state ends the clip with the scope; until then no part of the scale can spill onto
    // the case.
    juce::Graphics::ScopedSaveState clipped (g);
    g.reduceClipRegion (V.toNearestInt());
    const auto dial = dialIn (V);
    const auto R = dial.radius;
    paintVuDial (g, dial,
        { scaleDark, scaleRed, 0.25f * u, 0.6f * u, R - 1.5f * u, R + 0.4f * u, 0.25f * u, R + 2.3f * u, 2.1f * u });
    n73::text (
        g, "VU", { V.getCentreX(), V.getBottom() - 6.0f * u }, 3.2f * u, 1.0f, juce::Justification::centred, scaleDark);
}

void Urei1176ModulePanel::paintNeedle (juce::Graphics& g) const
{
    using n73::shape::white;
    const auto u = unit();
    const auto V = meterWindow();
    const auto dial = dialIn (V);
    juce::Graphics::ScopedSaveState clipped (g);
    // The pivot lies below the window, so without the clip the needle's lower part could be drawn
    // across the case.
    g.reduceClipRegion (V.toNearestInt());
    paintVuNeedle (g, dial, needleLevelDb (meterColumn.selected, shownGrDb.shown(), shownLevel.shown()),
        needleLength (dial), u, n73::argb (0x100a06));
    // The sheen comes after the needle, so it covers it like glass. It fades from the top left
    // corner to nothing at the window's centre.
    g.setGradientFill (
        n73::shape::linear (white (0.2f), V.getTopLeft(), white (0.0f), { V.getCentreX(), V.getCentreY() }));
    g.fillRect (V);
}
