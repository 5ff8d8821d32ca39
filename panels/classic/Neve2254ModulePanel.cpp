/*
 * Shows the compressor's controls and an edgewise meter whose needle is animated by a timer. Each
 * tick reads one of two shared levels, turns it into a position from 0 to 1 through a table, lets
 * the ballistics follow it and repaints just the band the needle crossed. paint() lays the needle
 * and the lamp over a cached plate, one per meter mode. The scale marks and the needle go through
 * the same tables and needleY(), which is what keeps them in agreement.
 */
#include "panels/classic/Neve2254ModulePanel.h"

#include "core/ParamIds.h"
#include "panels/classic/FaceplateLayout.h"
#include "panels/classic/Neve2254Faces.h"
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
#include <limits>
#include <utility>
#include <vector>

namespace
{
using Table = std::vector<std::pair<float, float>>;

const juce::Colour knobGrey { 0xff969894u };
/** Rise and fall per tick, and the needle rests within 0.002 of full scale of its target. */
constexpr NeedleBallistics::Law ballistics { 0.42f, 0.12f, 0.002f, true };

/** Output level in dB to needle position. */
const Table& outTable()
{
    // The inputs must rise strictly, since lookup() searches upwards and divides by the distance
    // between neighbours. The spacing is uneven, as on the painted scale.
    static const Table table { { -24.0f, 0.0f }, { -12.0f, 0.143f }, { -8.0f, 0.286f }, { -4.0f, 0.423f },
        { 0.0f, 0.571f }, { 4.0f, 0.698f }, { 8.0f, 0.824f }, { 12.0f, 0.945f }, { 16.0f, 1.0f } };
    return table;
}

/** Gain reduction in dB to needle position. */
const Table& grTable()
{
    static const Table table { { 0.0f, 0.0f }, { 1.0f, 0.137f }, { 2.0f, 0.247f }, { 3.0f, 0.368f }, { 4.0f, 0.467f },
        { 6.0f, 0.604f }, { 8.0f, 0.698f }, { 12.0f, 0.835f }, { 16.0f, 0.945f }, { 20.0f, 1.0f } };
    return table;
}

/** The position of the input: the first position at or below the first input, the linear
    interpolation between the neighbouring pairs inside, the last position above the last input. */
float lookup (const Table& table, float input)
{
    // Every comparison with NaN is false, so without this test it would fall through to the last
    // position and throw the needle to full scale.
    if (std::isnan (input))
        return input;
    if (input <= table.front().first)
        return table.front().second;
    // Starting at 1 is enough because the test above has dealt with inputs up to the first entry.
    // A gain reduction of 5 dB lies between 4 (0.467) and 6 (0.604) and gives 0.5355.
    for (size_t i = 1; i < table.size(); ++i)
        if (input <= table[i].first)
        {
            const auto& [x0, y0] = table[i - 1];
            const auto& [x1, y1] = table[i];
            return y0 + (y1 - y0) * (input - x0) / (x1 - x0);
        }
    return table.back().second;
}

// A caption of the plate: x is a fraction of the width, while y and size are multiples of unit().
struct Legend
{
    const char* text;
    float x, y, size, alpha;
};

constexpr Legend legends[] = {
    { "IN", 0.234f, 35.0f, 2.45f, 0.95f },
    { "CONTROL", 0.239f, 46.5f, 1.9f, 0.95f },
    { "IN", 0.19f, 48.2f, 1.9f, 0.95f },
    { "OUT", 0.306f, 48.2f, 1.9f, 0.95f },
    { "METER", 0.239f, 57.3f, 2.1f, 0.95f },
    { "LIMIT", 0.422f, 33.7f, 2.45f, 0.95f },
    { "COMPRESS", 0.562f, 33.7f, 2.45f, 0.95f },
    { "COMPRESS RATIO", 0.829f, 9.8f, 2.5f, 0.97f },
    { "GAIN MAKE UP", 0.492f, 39.4f, 2.5f, 0.97f },
    { "THRESHOLD", 0.834f, 38.7f, 2.5f, 0.97f },
    { "LIMIT LEVEL", 0.142f, 85.3f, 2.5f, 0.97f },
    { "LIMIT", 0.486f, 83.2f, 2.5f, 0.97f },
    { "RECOVERY", 0.486f, 88.0f, 2.5f, 0.97f },
    { "COMPRESS", 0.836f, 83.2f, 2.5f, 0.97f },
    { "RECOVERY", 0.836f, 88.0f, 2.5f, 0.97f },
    { "2254/A", 0.075f, 89.5f, 2.5f, 0.97f },
};

// The dB value sets the height on the scale; the label is just the text printed there.
struct Mark
{
    float dB;
    const char* label;
};

constexpr Mark grMarks[] = { { 16.0f, "16" }, { 12.0f, "12" }, { 8.0f, "8" }, { 6.0f, "6" }, { 4.0f, "4" },
    { 3.0f, "3" }, { 2.0f, "2" }, { 1.0f, "1" } };
constexpr Mark outMarks[] = { { 12.0f, "+12" }, { 8.0f, "+8" }, { 4.0f, "+4" }, { 0.0f, "0" }, { -4.0f, "-4" },
    { -8.0f, "-8" }, { -12.0f, "-12" } };

void centredText (juce::Graphics& g, const char* s, juce::Point<float> anchor, float size, float alpha)
{
    n73::text (g, s, anchor, size, alpha, juce::Justification::centred, n73::ink);
}
} // namespace

// The two levels are held by reference and read on every tick, so they must outlive the panel, as
// must the tree.
Neve2254ModulePanel::Neve2254ModulePanel (juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel&,
    const std::atomic<float>& gainReduction, const std::atomic<float>& outputLevel)
    : grLevel (gainReduction)
    , outLevel (outputLevel)
    , needle (ballistics, 0.0f)
    , limThreshold (treeParam (tree, kol::id::n2254LimThreshold), 4.0f, 15.0f, knobGrey)
    , compThreshold (treeParam (tree, kol::id::n2254CompThreshold), -20.0f, 10.0f, knobGrey)
    , compMakeup (treeParam (tree, kol::id::n2254CompMakeup), 0.0f, 20.0f, knobGrey)
    , limRecovery (treeParam (tree, kol::id::n2254LimRecovery), { "50", "100", "200", "800", "A1", "A2" }, knobGrey)
    , compRatio (treeParam (tree, kol::id::n2254CompRatio), { "1.5:1", "2:1", "3:1", "4:1", "6:1" }, knobGrey)
    , compRecovery (treeParam (tree, kol::id::n2254CompRecovery), { "100", "400", "800", "1500", "A1", "A2" }, knobGrey)
    , vuZone ("VU  -  Gain Reduction der Diodenbruecken-Zelle; METER-Schalter: GR / Ausgangspegel")
{
    // The attachments send a button's toggle state when it is clicked, so a click has to flip that
    // state first or the parameter would not change.
    for (auto* button : std::initializer_list<juce::Button*> { &limitToggle, &compressToggle, &inKey })
        button->setClickingTogglesState (true);
    // The levers, the key and the selector change only when clicked: each keeps its picture.
    for (auto* control :
        std::initializer_list<juce::Component*> { &limitToggle, &compressToggle, &inKey, &meterSelect })
        control->setBufferedToImage (true);

    // The limits repeat those given to the pots in the initialiser list. If they differed, the
    // marks would no longer stand where the pointer shows their values.
    neve2254::installPotFace (compMakeup, 0.0f, 20.0f, { { 0.0f, "0" }, { 10.0f, "10" }, { 20.0f, "20" } });
    neve2254::installPotFace (
        compThreshold, -20.0f, 10.0f, { { -20.0f, "-20" }, { -10.0f, "-10" }, { 0.0f, "0" }, { 10.0f, "10" } });
    neve2254::installPotFace (limThreshold, 4.0f, 15.0f,
        { { 4.0f, "+4" }, { 6.0f, "+6" }, { 8.0f, "8" }, { 10.0f, "+10" }, { 12.0f, "+12" } });
    // The empty list makes the face print the switch's own labels, "1.5:1" to "6:1".
    neve2254::installSwitchFace (compRatio, -54.0f, 28.0f, 1.7f, 0.64f, {});
    // These texts replace just the drawn legends; the switch keeps its own labels, such as "100"
    // for "100mS".
    neve2254::installSwitchFace (
        limRecovery, -65.0f, 26.0f, 1.95f, 0.64f, { "50", "100mS", "200mS", "800mS", "A1", "A2" });
    neve2254::installSwitchFace (
        compRecovery, -65.0f, 26.0f, 1.95f, 0.64f, { "100", "400mS", "800mS", "1.5S", "A1", "A2" });

    faceplate::addNamed (*this,
        { { &limThreshold, "limThreshold" }, { &limRecovery, "limRecovery" }, { &compThreshold, "compThreshold" },
            { &compRatio, "compRatio" }, { &compRecovery, "compRecovery" }, { &compMakeup, "compMakeup" },
            { &limitToggle, "limitToggle" }, { &compressToggle, "compressToggle" }, { &inKey, "inKey" },
            { &meterSelect, "meterSelect" }, { &vuZone, "vuZone" } });

    // Creating an attachment sets its button from the parameter, so this must come before the
    // key's state is read for the lamp below.
    limInAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::n2254LimIn), limitToggle);
    compInAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::n2254CompIn), compressToggle);
    bypassAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::n2254Bypass), inKey);

    limitToggle.setTooltip ("LIMIT  -  Limiter-Stufe ein/aus");
    compressToggle.setTooltip ("COMPRESS  -  Compressor-Stufe ein/aus");
    inKey.setTooltip ("IN  -  2254 in circuit / bypass");
    meterSelect.setTooltip ("METER  -  links: Gain Reduction, rechts: Ausgangspegel");

    // The lamp beside the key shows the same state: a click, the host or a preset repaints it.
    lampShowsBypass = inKey.getToggleState();
    inKey.onStateChange = [this]
    {
        // The callback also fires when the mouse enters, leaves or presses the key. Comparing with
        // the last state shown limits the repaint to real changes of the bypass.
        if (inKey.getToggleState() == lampShowsBypass)
            return;
        lampShowsBypass = inKey.getToggleState();
        repaint (lampArea());
    };

    // About 30 ticks a second. The ballistics work per tick, so another interval would also change
    // the speed of the needle.
    startTimer (33);
}

Neve2254ModulePanel::~Neve2254ModulePanel() = default;

float Neve2254ModulePanel::grPosition (float grDb)
{
    return lookup (grTable(), grDb);
}

float Neve2254ModulePanel::outPosition (float level)
{
    // Without this test NaN would fail the comparison below and be shown as -90 dB, like silence.
    if (std::isnan (level))
        return level;
    // The small bias keeps the logarithm away from zero. A level of 0 would give -180 dB, is held
    // at -90 and rests at position 0; a level of 1 is 0 dB and gives 0.571, and 0.5 is about -6 dB
    // and gives 0.354.
    const auto biased = level + 1.0e-9f;
    const auto dB = biased > 0.0f ? std::max (-90.0f, 20.0f * std::log10 (biased)) : -90.0f;
    return lookup (outTable(), dB);
}

juce::Rectangle<int> Neve2254ModulePanel::meterArea() const
{
    const auto u = unit();
    // This one rounded rectangle serves as the painted case and as the bounds of the tooltip zone,
    // so the two coincide.
    return faceplate::nearest (2.9f * u, 13.2f * u, 12.6f * u, 47.6f * u);
}

juce::Rectangle<int> Neve2254ModulePanel::meterRepaintArea() const
{
    return meterArea().expanded (3);
}

juce::Rectangle<int> Neve2254ModulePanel::lampArea() const
{
    // The lamp's bezel of radius R and its drop shadow (n73::shadow: discs up to 1.22·R about a
    // centre moved by (0.1, 0.2)·R), with a pixel for the anti-aliased edge.
    const auto u = unit();
    // The radius and centre must match those in paintLamp(), or a change of the lamp would leave
    // part of it unpainted.
    const auto R = 1.9f * u;
    const juce::Point<float> c { 0.492f * float (getWidth()), 96.1f * u };
    const auto bezel = juce::Rectangle<float> (2.0f * R, 2.0f * R).withCentre (c);
    const auto shadow
        = juce::Rectangle<float> (2.44f * R, 2.44f * R).withCentre (c + juce::Point<float> (0.1f, 0.2f) * R);
    return bezel.getUnion (shadow).getSmallestIntegerContainer().expanded (1);
}

void Neve2254ModulePanel::resized()
{
    const auto u = unit();
    const auto W = float (getWidth());
    // Takes x as a fraction of the width and y in units, the same convention as the legends, so a
    // control and its caption can be compared directly.
    const auto at = [&] (float fx, float y) { return juce::Point<float> (fx * W, y * u); };

    faceplate::placePot (limThreshold, at (0.142f, 72.2f), 28.8f * u, 4.5f * u);
    faceplate::placePot (compThreshold, at (0.821f, 51.2f), 27.52f * u, 4.3f * u);
    faceplate::placePot (compMakeup, at (0.464f, 52.5f), 27.52f * u, 4.3f * u);
    faceplate::placeSwitch (compRatio, at (0.827f, 27.8f), 43.68f * u, 8.4f * u);
    faceplate::placeSwitch (limRecovery, at (0.486f, 71.8f), 35.36f * u, 6.8f * u);
    faceplate::placeSwitch (compRecovery, at (0.836f, 71.6f), 35.36f * u, 6.8f * u);
    // paintPlate() reads these bounds to place the selector's outer shadow.
    meterSelect.setBounds (faceplate::square (at (0.239f, 51.2f), 6.8f * u));
    limitToggle.setBounds (faceplate::square (at (0.422f, 27.1f), 10.0f * u));
    compressToggle.setBounds (faceplate::square (at (0.562f, 27.1f), 10.0f * u));
    // Half the width of 8u is taken off, which centres the key at 23.2% of the width, above its
    // "IN" caption.
    inKey.setBounds (faceplate::nearest (0.232f * W - 4.0f * u, 21.8f * u, 8.0f * u, 9.4f * u));
    vuZone.setBounds (meterArea());
}

void Neve2254ModulePanel::timerCallback()
{
    // Both branches yield a position on the same 0 to 1 scale, so after a change of the selector
    // the needle travels from where it stands to the other reading.
    const auto target = meterSelect.showOutput ? outPosition (outLevel.load()) : grPosition (grLevel.load());
    // A needle at rest ends the tick here and costs no repaint.
    if (!needle.moves (target))
        return;
    const auto before = needleY (needle.shown());
    needle.follow (target);
    const auto after = needleY (needle.shown());
    if (after == before)
        return;
    // The edgewise needle moves up or down: only the band between its old and its new place,
    // its shadow below it and a pixel of antialiasing, changes.
    const auto u = unit();
    // The margins follow paintNeedle(): the needle starts 0.15u above its position and its shadow
    // ends 0.65u below it. Changing either there means changing it here, or traces of the old
    // needle would remain.
    const auto top = std::min (before, after) - 0.15f * u - 1.0f;
    const auto bottom = std::max (before, after) + 0.65f * u + 1.0f;
    const auto area = meterRepaintArea();
    repaint (
        area.getIntersection (juce::Rectangle<float> (float (area.getX()), top, float (area.getWidth()), bottom - top)
                                  .getSmallestIntegerContainer()));
}

juce::Rectangle<float> Neve2254ModulePanel::meterFace() const
{
    const auto u = unit();
    return { 3.7f * u, 14.0f * u, 11.0f * u, 46.0f * u };
}

float Neve2254ModulePanel::needleY (float position) const
{
    const auto u = unit();
    // Position 0 is at 57.8u and position 1 at 17.9u, so a higher reading moves the needle up. A
    // gain reduction of 4 dB (0.467) stands at about 39.2u.
    return 57.8f * u - position * (57.8f * u - 17.9f * u);
}

void Neve2254ModulePanel::paint (juce::Graphics& g)
{
    const auto showOutput = meterSelect.showOutput;
    // The two modes differ in the strength of their scales, so each keeps its own picture and
    // changing the mode need not redraw a plate already cached. The needle and lamp change without
    // a resize and are therefore drawn afresh each time.
    plates[showOutput ? 1 : 0].draw (g, getLocalBounds().toFloat(),
        [this, showOutput] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg, showOutput); });
    paintNeedle (g);
    paintLamp (g);
}

void Neve2254ModulePanel::paintPlate (juce::Graphics& g, bool showOutput) const
{
    const auto b = getLocalBounds().toFloat();
    const auto u = unit();
    const auto W = b.getWidth(), H = b.getHeight();

    g.setGradientFill (
        n73::shape::linear (n73::argb (0x323d46), b.getTopLeft(), n73::argb (0x1e262d), b.getBottomRight()));
    g.fillRoundedRectangle (b, 0.5f * u);

    // The fixed seed gives the same blotches and specks on every redraw and on both plates, so the
    // surface does not shift when the meter mode changes. Adding or reordering draws from the
    // generator alters the whole pattern.
    juce::Random random (2254);
    for (int i = 0; i < 60; ++i)
    {
        g.setColour (juce::Colour (random.nextBool() ? 0x03ffffffu : 0x03000000u));
        // Diameters run from 3u to 13u, and the colours are nearly transparent, so the blotches
        // merge into a faint unevenness.
        const auto d = u * (3.0f + 10.0f * random.nextFloat());
        const auto y = random.nextFloat() * H;
        const auto x = random.nextFloat() * W;
        g.fillEllipse (x - d / 2.0f, y - d / 2.0f, d, d);
    }
    // One speck per 30 square pixels keeps the density equal at any size: 600 by 300 gives 6000.
    n73::speckle (g, b, random, int (W * H / 30.0f), 0.04f);

    n73::bevel (g, b, 0.13f, 0.55f);
    g.setColour (n73::argb (0x0a0e14));
    g.drawRoundedRectangle (b.reduced (0.5f), 0.5f * u, 1.0f);

    for (const auto& [fx, y] : { std::pair { 0.053f, 3.7f }, { 0.937f, 3.1f }, { 0.053f, 93.9f }, { 0.937f, 93.9f } })
        n73::screw (g, { fx * W, y * u }, 1.2f * u);

    const juce::Point<float> symbol { 0.033f * W + 1.3f * u, 9.8f * u };
    n73::shape::ring (g, symbol, 1.7f * u, 0.22f * u, n73::ink);
    juce::Path zigzag;
    zigzag.startNewSubPath (n73::shape::at (symbol, u, -0.8f, 0.7f));
    zigzag.lineTo (n73::shape::at (symbol, u, -0.4f, -0.8f));
    zigzag.lineTo (n73::shape::at (symbol, u, 0.4f, 0.8f));
    zigzag.lineTo (n73::shape::at (symbol, u, 0.8f, -0.7f));
    g.setColour (n73::ink);
    g.strokePath (zigzag, juce::PathStrokeType (0.2f * u, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    centredText (g, "dB", { 0.092f * W, 9.8f * u }, 2.1f * u, 0.95f);
    centredText (g, "LIMITER AND COMPRESSOR", { 0.497f * W, 5.3f * u }, 3.1f * u, 0.97f);

    paintMeterFace (g, showOutput);
    paintLegends (g);

    // The selector's knob nearly fills its bounds, so its soft shadow reaches past them; the plate
    // carries the part outside, which the knob's own paint cannot reach.
    const auto selector = meterSelect.getBounds();
    // The saved state restores the clip on return. Anything drawn on the plate after this point
    // would be missing inside the selector's bounds.
    const juce::Graphics::ScopedSaveState state (g);
    g.excludeClipRegion (selector);
    n73::shadow (g, selector.toFloat().getCentre(),
        1.05f * MeterSelectKnob::knobRadius (selector.getWidth(), selector.getHeight()));
}

void Neve2254ModulePanel::paintMeterFace (juce::Graphics& g, bool showOutput) const
{
    using n73::shape::black;
    const auto u = unit();
    const auto M = meterArea().toFloat();
    const auto F = meterFace();

    g.setColour (black (0.14f));
    // Three faint shapes, each 0.25u larger all round than the one before, make a soft edge. Where
    // all three overlap, the darkness adds up to about 0.36.
    for (int j = 0; j < 3; ++j)
        g.fillRoundedRectangle (M.translated (0.4f * u, 0.8f * u).expanded (0.25f * u * float (j)), 0.6f * u);
    g.setGradientFill (
        n73::shape::linear (n73::argb (0x282a2e), M.getTopLeft(), n73::argb (0x040405), M.getBottomRight()));
    g.fillRoundedRectangle (M, 0.6f * u);

    g.setGradientFill (
        n73::shape::linear (n73::argb (0xf4f0e2), F.getTopLeft(), n73::argb (0xdad6c6), F.getBottomLeft()));
    g.fillRect (F);
    g.setColour (black (0.25f));
    g.fillRect (juce::Rectangle<float> (F.getX(), F.getY(), F.getWidth(), 0.5f * u));
    g.fillRect (juce::Rectangle<float> (F.getX(), F.getY(), 0.4f * u, F.getHeight()));

    // Both scales stay visible in either mode; the one not being read is merely faded.
    const auto grColour = n73::argb (0x24221e).withAlpha (showOutput ? 0.4f : 1.0f);
    for (const auto& mark : grMarks)
    {
        // The mark takes the needle's own path through the table, so the needle points exactly at
        // it for that reading.
        const auto y = needleY (grPosition (mark.dB));
        g.setColour (grColour);
        g.fillRect (juce::Rectangle<float> (F.getRight() - 4.2f * u, y - 0.1f * u, 2.0f * u, 0.2f * u));
        n73::text (g, mark.label, { F.getRight() - 6.2f * u, y }, 2.1f * u, grColour.getFloatAlpha(),
            juce::Justification::centred, grColour);
    }

    const auto outColour = n73::argb (0xbe3228).withAlpha (showOutput ? 1.0f : 0.45f);
    g.setFont (n73::font (1.7f * u));
    for (const auto& mark : outMarks)
    {
        // The marks are already in dB, so they go straight to the table; outPosition() expects a
        // linear level and would convert them again.
        const auto y = needleY (lookup (outTable(), mark.dB));
        g.setColour (outColour);
        g.fillRect (juce::Rectangle<float> (F.getX() + 3.9f * u, y - 0.1f * u, 1.2f * u, 0.2f * u));
        g.drawText (mark.label, juce::Rectangle<float> (F.getX() + 0.4f * u, y - 1.2f * u, 3.4f * u, 2.4f * u),
            juce::Justification::centredLeft, false);
    }
}

void Neve2254ModulePanel::paintNeedle (juce::Graphics& g) const
{
    using n73::shape::black;
    using n73::shape::white;
    const auto u = unit();
    const auto F = meterFace();
    const auto y = needleY (needle.shown());
    g.setColour (black (0.25f));
    g.fillRect (juce::Rectangle<float> (F.getX() + 0.5f * u, y + 0.3f * u, F.getWidth() - u, 0.35f * u));
    g.setColour (n73::argb (0x1a1816));
    g.fillRect (juce::Rectangle<float> (F.getX() + 0.5f * u, y - 0.15f * u, F.getWidth() - u, 0.35f * u));
    // The glare is drawn after the needle because it lies on the glass above it, which is why it
    // is not part of the cached plate.
    g.setGradientFill (
        n73::shape::linear (white (0.16f), F.getTopLeft(), white (0.0f), { F.getRight(), F.getCentreY() }));
    g.fillRect (F);
}

void Neve2254ModulePanel::paintLegends (juce::Graphics& g) const
{
    const auto u = unit();
    const auto W = float (getWidth());
    // The captions are placed independently of resized(), so a moved control needs its entry in
    // the table changed too.
    for (const auto& legend : legends)
        centredText (g, legend.text, { legend.x * W, legend.y * u }, legend.size * u, legend.alpha);
}

void Neve2254ModulePanel::paintLamp (juce::Graphics& g) const
{
    const auto u = unit();
    const juce::Point<float> c { 0.492f * float (getWidth()), 96.1f * u };
    const auto R = 1.9f * u;
    n73::shadow (g, c, R);
    g.setGradientFill (
        n73::shape::linear (n73::argb (0xf0f2f4), { c.x - R, c.y }, n73::argb (0x54585c), { c.x + R, c.y }));
    n73::shape::disc (g, c, R);
    // The key is on while the unit is bypassed, so on gives the dull grey lamp and off the warm
    // lit one.
    n73::shape::disc (g, c, 1.2f * u, n73::argb (inKey.getToggleState() ? 0x969692 : 0xffeebe));
}
