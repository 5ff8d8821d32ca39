/*
 * Builds a faceplate with two limiter and compressor strips whose matching controls are bound to
 * the same parameters, so a change made on one strip reaches the other through the tree. The
 * constructor binds and dresses the controls, and resized() places them at fractions of the width
 * and multiples of unit(), the same coordinates paintPlate() uses for the engraving. The timer
 * follows the gain reduction reading and invalidates what the two needles sweep over. paint() then
 * lays live needles over a cached plate, both driven by the one smoothed value in shownGrDb.
 */
#include "panels/classic/Neve33609ModulePanel.h"

#include "core/ParamIds.h"
#include "panels/classic/FaceplateLayout.h"
#include "panels/kit/CachedPotFace.h"
#include "panels/kit/CachedSwitchFace.h"
#include "panels/kit/Colours.h"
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

// Goes to the pot and switch constructors; the faces set by dressPot and dressSwitch bring their
// own cap colours.
const juce::Colour unusedKnobColour { 0xff96bedcu };
const juce::Colour levelCap { 0xff96bee8u };
const juce::Colour blueCap { 0xff2c80deu };
constexpr NeedleBallistics::Law ballistics { 0.42f, 0.12f, 0.004f, true };
/** How far the pot and switch faces draw, in knob radii: their marks and legends stand at 1.8. */
constexpr float faceReach = 2.4f;

// Rows are heights in multiples of unit(), while the x constants below are fractions of the panel
// width: at a width of 1000 px limLevelX puts a knob centre at x = 105.
constexpr float row1 = 33.0f, row2 = 73.2f, quadRow = 49.7f;
constexpr float limLevelX = 0.105f, limRecoveryX = 0.167f, limInX = 0.229f, attackX = 0.26f;
constexpr float compThresholdX = 0.313f, compRecoveryX = 0.376f, compMakeupX = 0.439f, compRatioX = 0.501f;
constexpr float compInX = 0.561f, bypassX = 0.593f, quadX = 0.625f;

// Pointer angles in degrees, 0 pointing straight up: six recovery positions 52 degrees apart, and
// below them five ratio positions 35 degrees apart.
const std::vector<float> recoveryAngles { -130.0f, -78.0f, -26.0f, 26.0f, 78.0f, 130.0f };
const std::vector<float> ratioAngles { -70.0f, -35.0f, 0.0f, 35.0f, 70.0f };

/** A pot's parameter and the range its scale spans. */
struct PotRange
{
    // A reference, not a copy: the string it is bound to must live as long as this object.
    const juce::String& id;
    // The two must differ, because dressPot divides by hi - lo.
    float lo, hi;
};

/** A switch's parameter and the legends engraved around it. */
struct SwitchLegends
{
    const juce::String& id;
    juce::StringArray legends;
};

// The same range object goes to makePot and to dressPot, which keeps the engraved marks on the
// range the pot was built with. Change a range here, not in one of the two calls.
const PotRange limLevelRange { kol::id::n33609LimLevel, 4.0f, 15.0f };
const PotRange compThresholdRange { kol::id::n33609CompThreshold, -20.0f, 10.0f };
const PotRange compMakeupRange { kol::id::n33609CompMakeup, 0.0f, 20.0f };
// Legends pair with angles by index: six entries here and in compRecoveryLegends for
// recoveryAngles, five in compRatioLegends for ratioAngles. A legend added without an angle is not
// drawn, and the knob vanishes when that position is selected.
const SwitchLegends limRecoveryLegends { kol::id::n33609LimRecovery, { "50", "100", "200", "800", "a1", "a2" } };
const SwitchLegends compRatioLegends { kol::id::n33609CompRatio, { "1.5:1", "2:1", "3:1", "4:1", "6:1" } };
const SwitchLegends compRecoveryLegends { kol::id::n33609CompRecovery, { "100", "400", "800", "1500", "a1", "a2" } };

// The returned temporary is constructed directly in the member being initialised. Components can
// be neither copied nor moved, so storing the pot in a named local and returning that would not
// compile; makeSwitch relies on the same rule.
NevePot makePot (juce::AudioProcessorValueTreeState& tree, const PotRange& range)
{
    return NevePot (treeParam (tree, range.id), range.lo, range.hi, unusedKnobColour);
}

NeveBlueSwitch makeSwitch (juce::AudioProcessorValueTreeState& tree, const SwitchLegends& legends)
{
    return NeveBlueSwitch (treeParam (tree, legends.id), legends.legends, unusedKnobColour);
}

/** The face of a pot: a dot ring over the sweep, the marks on the pot's range and the black knob
    with its cap. */
void dressPot (NevePot& pot, const PotRange& range, juce::Colour cap, Marks marks)
{
    // Copied out so that the stored face holds plain numbers and does not depend on the lifetime
    // of the range argument.
    const auto lo = range.lo, hi = range.hi;
    pot.face = cachedPotFace (
        [lo, hi, cap, marks = std::move (marks)] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
        {
            const auto ink = n73::ink.withAlpha (0.95f);
            // Eleven dots, 27 degrees apart: i = 0 lies at -135, i = 5 at 0 and i = 10 at +135
            // degrees. They divide the sweep evenly and are independent of the marks.
            for (int i = 0; i <= 10; ++i)
                n73::shape::disc (
                    g, apiPointOnCircle (c, (-135.0f + 27.0f * float (i)) * n73::radPerDeg, 1.3f * r), 0.07f * r, ink);
            for (const auto& [value, label] : marks)
            {
                // Maps the value linearly onto the 270 degree sweep. On the -20 to 10 range the
                // mark 0 gives 20 * 270 / 30 - 135 = 45 degrees, which falls between two dots. A
                // mark outside lo to hi would land outside the sweep.
                const auto a = (value - lo) * 270.0f / (hi - lo) - 135.0f;
                n73::text (g, label, apiPointOnCircle (c, a * n73::radPerDeg, 1.8f * r), 0.4f * r, 0.95f,
                    juce::Justification::centred, n73::ink);
            }
            n73::blackSkirtKnob (g, c, r, angle, cap);
        },
        faceReach);
}

/** The face of a switch, with its legend boxes on the legend ring (1.8 radii) at the angles. */
void dressSwitch (NeveBlueSwitch& control, std::vector<float> anglesDeg, juce::Colour cap)
{
    control.scaledLegends = true;
    // The control takes its copy before the capture below moves the vector away; in the other
    // order it would be given an empty list.
    control.anglesDeg = anglesDeg;
    control.legendRadius = 1.8f;
    control.face = cachedSwitchFace (
        [anglesDeg = std::move (anglesDeg), cap] (
            juce::Graphics& g, juce::Point<float> c, float r, const juce::StringArray& labels, int selected, int hover)
        {
            const auto angle = [&] (int i) { return anglesDeg[size_t (i)] * n73::radPerDeg; };
            // Stops at the shorter of the two lists, since angle() indexes the vector without a
            // check.
            for (int i = 0; i < labels.size() && size_t (i) < anglesDeg.size(); ++i)
            {
                n73::shape::disc (g, apiPointOnCircle (c, angle (i), 1.3f * r), 0.07f * r, n73::ink);
                // The selected and the hovered legend are drawn at full opacity, the others at
                // 0.92.
                n73::text (g, labels[i], apiPointOnCircle (c, angle (i), 1.8f * r), 0.4f * r,
                    i == selected || i == hover ? 1.0f : 0.92f, juce::Justification::centred, n73::ink);
            }
            // With a selection of -1, or one that has no angle, the legends are drawn without a
            // knob instead of reading past the vector.
            if (selected >= 0 && size_t (selected) < anglesDeg.size())
                n73::blackSkirtKnob (g, c, r, angle (selected), cap);
        },
        faceReach);
}

void centredText (juce::Graphics& g, const juce::String& s, juce::Point<float> anchor, float size)
{
    n73::text (g, s, anchor, size, 0.95f, juce::Justification::centred, n73::ink);
}
} // namespace

// One table serves both strips, built on the first call and shared afterwards. paintPlate() adds
// dy to the title row or to the control row, depending on the flag: in the first strip "slow"
// stands at 33 - 13.5 = 19.5 units and "threshold dBm" at 14. The array size must follow the
// number of entries, because a surplus slot would become a blank legend.
const std::array<Neve33609ModulePanel::StripLegend, 15>& Neve33609ModulePanel::stripLegends()
{
    // Beside the attack key "slow" stands above it, where the cap stands while the key is on and
    // the parameter holds its second choice (4 ms), and "fast" below it.
    static const std::array<StripLegend, 15> legends { {
        { "threshold dBm", limLevelX, true, 0.0f },
        { "recovery ms", limRecoveryX, true, 0.0f },
        { "attack", attackX, false, -18.0f },
        { "slow", attackX, false, -13.5f },
        { "fast", attackX, false, 9.0f },
        { "limit", limInX, false, 9.0f },
        { "in", limInX, false, 12.8f },
        { "threshold dBm", compThresholdX, true, 0.0f },
        { "recovery ms", compRecoveryX, true, 0.0f },
        { "gain", compMakeupX, true, 0.0f },
        { "ratio", compRatioX, true, 0.0f },
        { "compress", compInX, false, 7.2f },
        { "in", compInX, false, 11.0f },
        { "bypass", bypassX, false, -18.0f },
        { "in", bypassX, false, 9.0f },
    } };
    return legends;
}

// gainReduction is kept by reference and read again on timer ticks, so it must outlive the panel.
// The needle starts at 0 dB whatever the reading is at that moment.
Neve33609ModulePanel::Neve33609ModulePanel (
    juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel& laf, const std::atomic<float>& gainReduction)
    : lookAndFeel (laf)
    , grDb (gainReduction)
    , shownGrDb (ballistics, 0.0f)
    , limLevel1 (makePot (tree, limLevelRange))
    , compThreshold1 (makePot (tree, compThresholdRange))
    , compMakeup1 (makePot (tree, compMakeupRange))
    , limRecovery1 (makeSwitch (tree, limRecoveryLegends))
    , compRatio1 (makeSwitch (tree, compRatioLegends))
    , compRecovery1 (makeSwitch (tree, compRecoveryLegends))
    , limLevel2 (makePot (tree, limLevelRange))
    , compThreshold2 (makePot (tree, compThresholdRange))
    , compMakeup2 (makePot (tree, compMakeupRange))
    , limRecovery2 (makeSwitch (tree, limRecoveryLegends))
    , compRatio2 (makeSwitch (tree, compRatioLegends))
    , compRecovery2 (makeSwitch (tree, compRecoveryLegends))
    , vuZone ("VU  -  Gain Reduction der Diodenbruecken-Zelle (Comp/Lim Summe), post Gain-Cell")
    , quadZone ("QUAD/STEREO  -  immer Stereo-Link (single gain cell, dekorativ)")
    , mainsZone ("Mains + fuse  -  dekorativ (Bypass = BYPASS-Taster in der COMPRESS-Zeile)")
{
    faceplate::addNamed (*this,
        { { &limLevel1, "limLevel1" }, { &limRecovery1, "limRecovery1" }, { &compThreshold1, "compThreshold1" },
            { &compRatio1, "compRatio1" }, { &compRecovery1, "compRecovery1" }, { &compMakeup1, "compMakeup1" },
            { &limInKey1, "limInKey1" }, { &compInKey1, "compInKey1" }, { &attackKey1, "attackKey1" },
            { &bypassKey1, "bypassKey1" }, { &limLevel2, "limLevel2" }, { &limRecovery2, "limRecovery2" },
            { &compThreshold2, "compThreshold2" }, { &compRatio2, "compRatio2" }, { &compRecovery2, "compRecovery2" },
            { &compMakeup2, "compMakeup2" }, { &limInKey2, "limInKey2" }, { &compInKey2, "compInKey2" },
            { &attackKey2, "attackKey2" }, { &bypassKey2, "bypassKey2" }, { &quadKey, "quadKey" },
            { &vuZone, "vuZone" }, { &mainsZone, "mainsZone" }, { &quadZone, "quadZone" } });
    // The keys change only when their parameters do: each keeps its picture.
    for (auto* key : { &limInKey1, &compInKey1, &attackKey1, &bypassKey1, &limInKey2, &compInKey2, &attackKey2,
             &bypassKey2, &quadKey })
        key->setBufferedToImage (true);

    // The loop below indexes this list by the size of keyAttachments, so it needs at least that
    // many entries. Each parameter appears twice, once per strip. quadKey is left out and stays
    // without a parameter.
    const std::pair<Neve33609Slide*, juce::String> bindings[]
        = { { &limInKey1, kol::id::n33609LimIn }, { &compInKey1, kol::id::n33609CompIn },
              { &attackKey1, kol::id::n33609LimAttack }, { &bypassKey1, kol::id::n33609Bypass },
              { &limInKey2, kol::id::n33609LimIn }, { &compInKey2, kol::id::n33609CompIn },
              { &attackKey2, kol::id::n33609LimAttack }, { &bypassKey2, kol::id::n33609Bypass } };
    // Two attachments share each parameter: clicking a key sets the parameter, and its change
    // notification brings the twin key into the same state.
    for (size_t i = 0; i < keyAttachments.size(); ++i)
        keyAttachments[i] = std::make_unique<juce::ButtonParameterAttachment> (
            treeParam (tree, bindings[i].second), *bindings[i].first);

    limLevel1.setTooltip ("THRESHOLD dBm  -  Limiter-Schwelle (post Make-up!)");
    limRecovery1.setTooltip ("RECOVERY ms  -  Limiter-Release 50-800ms / A1 / A2");
    limInKey1.setTooltip ("LIMIT IN  -  Limiter-Stufe ein/aus");
    attackKey1.setTooltip ("ATTACK  -  Limiter fast (2 ms) / slow (4 ms)");
    compThreshold1.setTooltip ("THRESHOLD dBm  -  Compressor-Schwelle");
    compRecovery1.setTooltip ("RECOVERY ms  -  100-1500ms / A1 / A2");
    compMakeup1.setTooltip ("GAIN  -  Make-up 0..20dB (treibt den Limiter!)");
    compRatio1.setTooltip ("RATIO  -  1.5..6:1");
    compInKey1.setTooltip ("COMPRESS IN  -  Compressor-Stufe ein/aus");
    bypassKey1.setTooltip ("BYPASS  -  33609 in circuit / bypass");
    quadKey.setTooltip ("QUAD/STEREO  -  immer Stereo-Link (single gain cell, dekorativ)");

    // The marks are unevenly spaced in value, and dressPot derives their angles: 8 and 9 stand 270
    // / 11, about 24.5 degrees, apart, while 4 and 15 sit at the two ends of the sweep.
    const Marks levelMarks { { 4.0f, "+4" }, { 8.0f, "8" }, { 9.0f, "9" }, { 10.0f, "10" }, { 11.0f, "11" },
        { 12.0f, "12" }, { 14.0f, "14" }, { 15.0f, "+15" } };
    const Marks thresholdMarks { { -20.0f, "-20" }, { -10.0f, "-10" }, { 0.0f, "0" }, { 10.0f, "+10" } };
    const Marks makeupMarks { { 0.0f, "0" }, { 4.0f, "4" }, { 8.0f, "8" }, { 12.0f, "12" }, { 16.0f, "16" },
        { 20.0f, "20" } };
    for (auto* pot : { &limLevel1, &limLevel2 })
        dressPot (*pot, limLevelRange, levelCap, levelMarks);
    for (auto* pot : { &compThreshold1, &compThreshold2 })
        dressPot (*pot, compThresholdRange, blueCap, thresholdMarks);
    for (auto* pot : { &compMakeup1, &compMakeup2 })
        dressPot (*pot, compMakeupRange, blueCap, makeupMarks);
    for (auto* control : { &limRecovery1, &limRecovery2, &compRecovery1, &compRecovery2 })
        dressSwitch (*control, recoveryAngles, blueCap);
    for (auto* control : { &compRatio1, &compRatio2 })
        dressSwitch (*control, ratioAngles, blueCap);

    // About 30 ticks a second, started once the controls and their faces are complete.
    startTimer (33);
}

Neve33609ModulePanel::~Neve33609ModulePanel() = default;

// Clamps to 0 to 20 dB and maps that onto -46 to +46 degrees: 4 dB gives -27.6 and 10 dB gives 0.
// The argument order of min and max matters, because as written a reading that is not a number
// falls through to 0 and rests the needle at the left end. The scale ticks use this function too,
// so needle and scale cannot drift apart.
float Neve33609ModulePanel::needleAngleDeg (float grDbValue)
{
    return std::max (0.0f, std::min (grDbValue, 20.0f)) / 20.0f * 92.0f - 46.0f;
}

// The left meter, from 10.6 to 57.6 units down. The 3.4 is the top edge of the section frame drawn
// around both meters.
juce::Rectangle<float> Neve33609ModulePanel::meter1() const
{
    const auto u = unit();
    const auto W = float (getWidth());
    return { 0.645f * W, 3.4f * u + 7.2f * u, 0.106f * W, 47.0f * u };
}

// The right meter, set lower than the first, from 41.9 to 88.3 units. It starts at 0.757 of the
// width, just past the first one's right edge at 0.751, so the two never overlap.
juce::Rectangle<float> Neve33609ModulePanel::meter2() const
{
    const auto u = unit();
    const auto W = float (getWidth());
    return { 0.757f * W, 41.9f * u, 0.103f * W, 46.4f * u };
}

// The margin of 3 is taken off again by reduced (3) in resized(), where vuZone is placed; change
// both together. timerCallback() clips its repaints to this area.
juce::Rectangle<int> Neve33609ModulePanel::meterRepaintArea() const
{
    return faceplate::meterRepaint ({ meter1(), meter2() }, 3);
}

// Needs to run after every size change, since positions and knob radii are stored in pixels. Both
// rows go through the one strip lambda, so they differ only in their height and their controls.
void Neve33609ModulePanel::resized()
{
    const auto u = unit();
    const auto W = float (getWidth());
    // Twice the face reach: 2 * 2.4 * 7.8 = 37.44 units, and the 18.72 below is half of it. If
    // faceReach or the knob radius changes, these two numbers must follow, or the outer legends
    // may no longer fit the bounds.
    const auto side = 37.44f * u;
    const auto knob = 7.8f * u;
    const auto strip
        = [&] (float row, NevePot& level, NeveBlueSwitch& limRecovery, NevePot& threshold, NeveBlueSwitch& compRecovery,
              NevePot& makeup, NeveBlueSwitch& ratio, std::initializer_list<std::pair<Neve33609Slide*, float>> keys)
    {
        const auto at = [&] (float fx) { return juce::Point<float> (fx * W, row * u); };
        const auto square = [&] (float fx)
        {
            const auto c = at (fx);
            return juce::Rectangle<int> (juce::roundToInt (c.x - 18.72f * u), juce::roundToInt (c.y - 18.72f * u),
                juce::roundToInt (side), juce::roundToInt (side));
        };
        for (const auto& [pot, fx] :
            { std::pair { &level, limLevelX }, { &threshold, compThresholdX }, { &makeup, compMakeupX } })
        {
            pot->setBounds (square (fx));
            pot->radius = knob;
        }
        for (const auto& [control, fx] :
            { std::pair { &limRecovery, limRecoveryX }, { &compRecovery, compRecoveryX }, { &ratio, compRatioX } })
        {
            control->setBounds (square (fx));
            control->radius = knob;
            // Bounds are whole pixels, so this hands the control its exact centre in local
            // coordinates. With u = 2 and a centre at x = 100.3 the left edge rounds from 62.86 to
            // 63 and the override is 37.3. It has to come after setBounds, because it reads the
            // new position.
            control->centreOverride = at (fx) - control->getPosition().toFloat();
        }
        for (const auto& [key, fx] : keys)
        {
            const auto c = at (fx);
            key->setBounds (juce::roundToInt (c.x - 6.5f * u), juce::roundToInt (c.y - 6.5f * u),
                juce::roundToInt (13.0f * u), juce::roundToInt (13.0f * u));
        }
    };
    strip (row1, limLevel1, limRecovery1, compThreshold1, compRecovery1, compMakeup1, compRatio1,
        { { &limInKey1, limInX }, { &attackKey1, attackX }, { &compInKey1, compInX }, { &bypassKey1, bypassX } });
    strip (row2, limLevel2, limRecovery2, compThreshold2, compRecovery2, compMakeup2, compRatio2,
        { { &limInKey2, limInX }, { &attackKey2, attackX }, { &compInKey2, compInX }, { &bypassKey2, bypassX } });
    quadKey.setBounds (juce::roundToInt (quadX * W - 6.5f * u), juce::roundToInt (quadRow * u - 6.5f * u),
        juce::roundToInt (13.0f * u), juce::roundToInt (13.0f * u));

    vuZone.setBounds (meterRepaintArea().reduced (3));
    const auto q = quadKey.getBounds();
    // Reaches 4 px past the key at the sides and 10 px above and below, in fixed pixels that do
    // not scale: a 26 by 26 key gets a zone of 34 by 46.
    quadZone.setBounds (q.getX() - 4, q.getY() - 10, std::max (0, q.getWidth() + 8), std::max (0, q.getHeight() + 20));
    // Lies just inside the rightmost section frame, which spans 0.873 to 0.939 of the width, and
    // so covers the painted lamp, lever and fuse knob.
    mainsZone.setBounds (faceplate::nearest (0.875f * W, 4.0f * u, 0.062f * W, 92.0f * u));
}

void Neve33609ModulePanel::timerCallback()
{
    // Loaded once, so that moves() and follow() work on the same value even if another thread
    // stores a new one in between.
    const auto reading = grDb.load();
    if (!shownGrDb.moves (reading))
        return;
    // Has to be taken before follow() changes the shown value; otherwise the old needle's pixels
    // would not be repainted.
    const auto before = needleAngleDeg (shownGrDb.shown()) * n73::radPerDeg;
    shownGrDb.follow (reading);
    const auto after = needleAngleDeg (shownGrDb.shown()) * n73::radPerDeg;
    // The shown value can change without the needle moving: 22 and 25 dB both clamp to +46
    // degrees, and no repaint is needed.
    if (after == before)
        return;
    // Both meters show the one reading: each repaints the pixels its needle leaves and reaches.
    for (const auto& area : { meter1(), meter2() })
        repaint (needleSweep (needleShape (area), before, after).getIntersection (meterRepaintArea()));
}

// The one source of needle geometry, used both for drawing and for the swept repaint area. A
// needle drawn longer or wider than described here could leave traces behind. The 0.35 unit value
// equals the shadow stroke, the wider of the two lines in paintMeterNeedle().
NeedleShape Neve33609ModulePanel::needleShape (juce::Rectangle<float> area) const
{
    const auto u = unit();
    const auto [P, R] = meterPivot (meterCard (area));
    return { P, R - 0.5f * u, 0.35f * u, { 0.3f * u, 0.35f * u } };
}

// Because the plate picture is reused, paintPlate() may draw only what does not depend on the
// reading.
void Neve33609ModulePanel::paint (juce::Graphics& g)
{
    // The meters' cases and scales lie in the cached plate; only the needles and the glass over
    // them are drawn live, so a needle move repaints little.
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
    paintMeterNeedle (g, meter1());
    paintMeterNeedle (g, meter2());
}

// Paints from back to front: base, frames, lettering, meter cases, then the mains section. The
// lamp, the "on" lever and the fuse knob are drawn in fixed positions and reflect no parameter.
void Neve33609ModulePanel::paintPlate (juce::Graphics& g) const
{
    using n73::shape::black;
    using n73::shape::white;
    const auto b = getLocalBounds().toFloat();
    const auto u = unit();
    const auto W = b.getWidth(), H = b.getHeight();
    const auto at = [&] (float fx, float y) { return juce::Point<float> (fx * W, y * u); };

    g.setGradientFill (n73::shape::linear (n73::argb (0x323d46), { 0.0f, 0.0f }, n73::argb (0x1e262d), { 0.0f, H }));
    g.fillRoundedRectangle (b, 0.6f * u);
    n73::speckleEvery (g, b, 33609, 40.0f, 0.04f);
    n73::bevel (g, b, 0.15f, 0.55f);
    g.setColour (n73::argb (0x0a0c0f));
    // The half pixel inset centres the 1 px stroke on the outermost pixels; drawn on the edge
    // itself, half of it would be cut off.
    g.drawRoundedRectangle (0.5f, 0.5f, W - 1.0f, H - 1.0f, 0.6f * u, 1.0f);

    // Strokes the outline dark and wide, then light and narrow with a shift up and to the left, so
    // the dark line shows mostly below and to the right. The x arguments are fractions of the
    // width, while top and bottom arrive already in pixels.
    const auto sectionFrame = [&] (float x0, float x1, float top, float bottom)
    {
        juce::Path frame;
        frame.addRoundedRectangle (x0 * W, top, (x1 - x0) * W, bottom - top, 0.9f * u);
        g.setColour (black (0.4f));
        g.strokePath (frame, juce::PathStrokeType (0.3f * u));
        g.setColour (n73::argb (0x80868e).withAlpha (0.8f));
        g.strokePath (
            frame, juce::PathStrokeType (0.16f * u), juce::AffineTransform::translation (-0.1f * u, -0.1f * u));
    };
    for (const auto& [x0, x1, top, bottom] : { std::tuple { 0.057f, 0.281f, 3.4f, 49.7f },
             { 0.057f, 0.281f, 52.0f, 97.2f }, { 0.283f, 0.607f, 3.4f, 49.7f }, { 0.283f, 0.607f, 52.0f, 97.2f },
             { 0.611f, 0.639f, 3.4f, 97.2f }, { 0.643f, 0.869f, 3.4f, 97.2f }, { 0.873f, 0.939f, 3.4f, 97.2f } })
        sectionFrame (x0, x1, top * u, bottom * u);

    centredText (g, "LIMIT 1", at (0.169f, 46.2f), 3.1f * u);
    centredText (g, "LIMIT 2", at (0.169f, 93.8f), 3.1f * u);
    centredText (g, "COMPRESS 1", at (0.406f, 46.2f), 3.1f * u);
    centredText (g, "COMPRESS 2", at (0.406f, 93.8f), 3.1f * u);

    for (const auto& [fx, y] : { std::pair { 0.076f, 7.8f }, { 0.442f, 6.6f }, { 0.852f, 6.6f }, { 0.076f, 93.0f },
             { 0.444f, 93.0f }, { 0.852f, 93.9f }, { 0.906f, 4.7f }, { 0.906f, 93.6f } })
        n73::screw (g, at (fx, y), 1.05f * u);

    // The title rows lie 40.2 units apart, exactly like row1 and row2, which gives both strips the
    // same layout. Moving one row means moving its title row by the same amount.
    for (const auto& [titleRow, controlRow] : { std::pair { 14.0f, row1 }, { 54.2f, row2 } })
        for (const auto& legend : stripLegends())
            centredText (
                g, legend.text, at (legend.x, (legend.onTitleRow ? titleRow : controlRow) + legend.dy), 2.6f * u);
    // "quad" and "stereo" stand 12.3 units above and below quadRow, centred on the key.
    centredText (g, "quad", at (quadX, 37.4f), 2.6f * u);
    centredText (g, "stereo", at (quadX, 62.0f), 2.6f * u);

    paintMeterCase (g, meter1(), "gain reduction 1");
    paintMeterCase (g, meter2(), "gain reduction 2");
    n73::text (
        g, "N  Neve   Cambridge, England", at (0.762f, 93.3f), 2.5f * u, 0.95f, juce::Justification::centred, n73::ink);

    const auto lamp = at (0.906f, 23.5f);
    n73::shadow (g, lamp, 4.5f * u);
    // Each gradient must be set directly before the disc it fills. The lens of 3.2 units covers
    // the middle of the 4.3 unit disc and leaves a metal ring 1.1 units wide.
    g.setGradientFill (n73::shape::linear (n73::argb (0xc8cace), n73::shape::at (lamp, u, -4.0f, -4.0f),
        n73::argb (0x282a2e), n73::shape::at (lamp, u, 4.0f, 4.5f)));
    n73::shape::disc (g, lamp, 4.3f * u);
    g.setGradientFill (n73::shape::radial (n73::argb (0xff463c), n73::shape::at (lamp, u, -1.0f, -1.5f),
        n73::argb (0x780a0a), n73::shape::at (lamp, u, 3.0f, 3.0f)));
    n73::shape::disc (g, lamp, 3.2f * u);
    n73::shape::ellipse (g, lamp, { -2.0f * u, -2.6f * u }, 2.6f * u, 1.7f * u, white (0.45f));

    n73::toggle (g, at (0.906f, 49.2f), 3.3f * u, true);
    centredText (g, "on", at (0.906f, 59.5f), 2.6f * u);
    n73::cylKnob (g, at (0.906f, 74.9f), 3.6f * u, 30.0f * n73::radPerDeg, n73::argb (0x0e0e10), true);
    centredText (g, "0.5a", at (0.906f, 86.6f), 2.6f * u);
}

// Draws a complete meter in one go. The case has to come first, because its card fill would cover
// the needle.
void Neve33609ModulePanel::paintMeter (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title) const
{
    paintMeterCase (g, area, title);
    paintMeterNeedle (g, area);
}

// The paper card inside the case, inset 3.4 units at each side and 3.2 at top and bottom: the
// first meter's 47 units of height leave 40.6. The clamp keeps a very small panel from producing a
// negative size.
juce::Rectangle<float> Neve33609ModulePanel::meterCard (juce::Rectangle<float> area) const
{
    const auto u = unit();
    return { area.getX() + 3.4f * u, area.getY() + 3.2f * u, std::max (0.0f, area.getWidth() - 6.8f * u),
        std::max (0.0f, area.getHeight() - 6.4f * u) };
}

// Draws what stays still in a meter, so the result can live in the cached plate. The title is
// placed above area, outside the rectangle passed in.
void Neve33609ModulePanel::paintMeterCase (
    juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title) const
{
    using n73::shape::black;
    const auto u = unit();
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    centredText (g, title, { x + w / 2.0f, y - 2.6f * u }, 2.6f * u);
    g.setColour (black (0.14f));
    // Three translucent rectangles, each 0.3 units larger per side than the last, add up to a soft
    // shadow: opacity is 0.14 at the rim and about 0.36 where all three overlap.
    for (int j = 0; j < 3; ++j)
    {
        const auto e = 0.3f * u * float (j);
        g.fillRoundedRectangle (
            x - e + 0.5f * u, y - e + 0.9f * u, std::max (0.0f, w + 2.0f * e), std::max (0.0f, h + 2.0f * e), 0.8f * u);
    }
    g.setGradientFill (n73::shape::linear (n73::argb (0x2a2a2c), { x, y }, n73::argb (0x040405), { x + w, y + h }));
    g.fillRoundedRectangle (area, 0.8f * u);

    const auto F = meterCard (area);
    g.setGradientFill (
        n73::shape::linear (n73::argb (0xf6f2e2), F.getTopLeft(), n73::argb (0xded8c4), F.getBottomLeft()));
    g.fillRect (F);
    {
        juce::Graphics::ScopedSaveState clipped (g);
        g.reduceClipRegion (F.toNearestInt());
        const auto [P, R] = meterPivot (F);
        // Eleven ticks, one per 2 dB; multiples of 4 are longer and carry a number. Ticks from 12
        // upwards are red, the first of them at 12 / 20 * 92 - 46 = 9.2 degrees.
        for (int v = 0; v <= 20; v += 2)
        {
            const auto major = v % 4 == 0;
            const auto colour = n73::argb (v > 11 ? 0xba2820 : 0x1e1c1a);
            const auto length = major ? 2.2f * u : 1.3f * u;
            const auto angle = needleAngleDeg (float (v)) * n73::radPerDeg;
            // Ticks run inwards from R, and the needle ends 0.5 units short of R, so its tip
            // reaches into even the short ticks.
            n73::shape::spoke (
                g, P, R - length, R, angle, major ? 0.28f * u : 0.18f * u, colour.withAlpha (major ? 1.0f : 0.7f));
            if (major)
                n73::text (g, juce::String (v), apiPointOnCircle (P, angle, R + 2.6f * u), 2.4f * u, 1.0f,
                    juce::Justification::centred, colour);
        }
        n73::text (g, "dB", { P.x, F.getBottom() - 3.4f * u }, 2.6f * u, 1.0f, juce::Justification::centred,
            n73::argb (0x1e1c1a));
    }
    // Sits on the lower rim of the case, below the card, and therefore has to be drawn after the
    // clip to the card is released.
    n73::screw (g, { x + w / 2.0f, y + h - 1.7f * u }, 1.1f * u);
}

// Pivot and radius come from the card's height alone: the pivot lies 76 % down and the arc's top
// 62 % above it, at 14 %. For a card 40.6 units high the radius is about 25.2 units. A narrower
// card does not shrink the arc, and the clip cuts off what sticks out.
std::pair<juce::Point<float>, float> Neve33609ModulePanel::meterPivot (juce::Rectangle<float> card)
{
    return { { card.getX() + 0.5f * card.getWidth(), card.getY() + 0.76f * card.getHeight() },
        0.62f * card.getHeight() };
}

void Neve33609ModulePanel::paintMeterNeedle (juce::Graphics& g, juce::Rectangle<float> area) const
{
    using n73::shape::black;
    using n73::shape::white;
    const auto u = unit();
    const auto F = meterCard (area);
    juce::Graphics::ScopedSaveState clipped (g);
    // Keeps the needle, its shadow and the glass from spilling onto the case.
    g.reduceClipRegion (F.toNearestInt());
    const auto shape = needleShape (area);
    const auto P = shape.pivot;
    const auto tip = apiPointOnCircle (P, needleAngleDeg (shownGrDb.shown()) * n73::radPerDeg, shape.length);
    const auto drop = shape.shadowOffset;
    g.setColour (black (0.25f));
    // The shadow goes first, so the needle and its hub lie on top of it.
    g.drawLine ({ P + drop, tip + drop }, 0.35f * u);
    g.setColour (n73::argb (0x12100e));
    g.drawLine ({ P, tip }, 0.3f * u);
    n73::shape::disc (g, P, 1.2f * u);
    // The glass comes last because its sheen has to lie over the needle as well as the card; it
    // fades from 20 % white to nothing halfway down.
    g.setGradientFill (
        n73::shape::linear (white (0.2f), F.getTopLeft(), white (0.0f), { P.x, F.getY() + 0.5f * F.getHeight() }));
    g.fillRect (F);
}
