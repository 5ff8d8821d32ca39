/*
 * Builds and paints a limiter/compressor faceplate whose controls are bound to a parameter tree.
 * The constructor wires the controls and starts a timer, resized places them, and paint lays live
 * lamps over a plate drawn through a cache. The timer copies the gain reduction from a shared
 * atomic into lastGr, and the lamps read only that copy, so what is painted agrees with what was
 * chosen for repainting. Positions are design units of a hundredth of the height, and the print
 * and the controls share the axis constants.
 */
#include "panels/console/Neve2264ModulePanel.h"

#include "panels/console/KnobBodyCache.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/RepaintOnToggle.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

#include <cmath>

namespace
{
constexpr int pollMs = 50;
// Changes are measured from the last accepted value, not the last reading, so a slow drift adds up
// until it passes this step.
constexpr float grThresholdDb = 0.05f;
constexpr float activityDb = 0.2f;
constexpr float stripShare = 16.0f; // of 100 design units
constexpr float centreX = 0.49f;
// These heights both place the controls in resized and centre their printed scales in paintPlate.
constexpr float limY = 26.8f, compY = 48.2f, gainY = 69.6f;
constexpr float potRadius = 6.5f, switchRadius = 3.2f;

const juce::Colour potColour { 0xffc8caceu };
const juce::Colour switchColour { 0xff5a5c60u };
const juce::Colour green { 0xff3cc850u };
const juce::Colour amber { 0xffecbe28u };
const juce::Colour scaleColour { 0xffde6028u };

const char* const lab[] = { "2", "4", "8", "12", "16", "20" };
// The gain reduction in dB from which each LED lights. The captions in lab and the colours in
// ledColours go by the same index, so the three arrays must keep the same length and order.
constexpr float thr[] = { 2, 4, 8, 12, 16, 20 };
const juce::Colour ledColours[] = { green, green, amber, amber, amber, juce::Colour (0xffe6281eu) };
const char* const l6a[] = { "50", "100", "200", "800", "A1", "A2" };
const char* const l6b[] = { "100", "400", "800", "1500", "A1", "A2" };
const char* const l5[] = { "1.5:1", "2:1", "3:1", "4:1", "6:1" };
constexpr float holeY[] = { 2.2f, 97.0f };

// The pointer carries no length, so count must not exceed the number of labels in the array.
juce::StringArray labelsOf (const char* const* labels, int count)
{
    return juce::StringArray (labels, count);
}

// Holds only what does not depend on the pointer angle, because the cache reuses the result while
// the pot turns.
void drawPotBody (juce::Graphics& g, juce::Point<float> c, float r)
{
    namespace s = n73::shape;
    n73::shadow (g, c, r);
    g.setGradientFill (s::linear (
        juce::Colour (0xffeceef0u), s::at (c, r, -0.6f, -0.7f), juce::Colour (0xff787c82u), s::at (c, r, 0.7f, 0.8f)));
    s::disc (g, c, r);
    n73::radialLines (g, c, 40, 0.82f * r, 0.99f * r, 0.04f * r, 0.3f, 0.5f);
}

/** The knurled grey pot: shadow, body and knurl drawn once per size, the pointer live. */
PotFace potFace()
{
    // Each call makes its own cache, so each pot keeps its own image. Copies of the returned
    // function share that cache through the pointer, and it lives as long as the last of them.
    return [body = std::make_shared<KnobBodyCache>()] (juce::Graphics& g, juce::Point<float> c, float r, float angle)
    {
        body->draw (g, c, r, drawPotBody);
        n73::shape::spoke (g, c, 0.62f * r, 0.98f * r, angle, 0.08f * r, juce::Colour (0xff282a2eu));
    };
}

void installSwitchFace (NeveBlueSwitch& sw)
{
    namespace s = n73::shape;
    // The lambda is stored in the switch it refers to, so the reference holds as long as the face
    // stays there; a copy kept elsewhere could outlive it.
    sw.face = [&sw] (juce::Graphics& g, juce::Point<float> c, float r, const juce::StringArray&, int selected, int)
    {
        g.setGradientFill (s::linear (juce::Colour (0xff96989cu), s::at (c, r, -0.5f, -0.6f),
            juce::Colour (0xff46484cu), s::at (c, r, 0.6f, 0.7f)));
        s::disc (g, c, r);
        // The pointer takes its angle from angleDegFor, as innerMarks does for the labels, so it
        // points at the printed label of the selected position.
        s::spoke (g, c, 0.2f * r, 0.95f * r, sw.angleDegFor (selected) * n73::radPerDeg, 0.1f * r,
            juce::Colour (0xffe6e8eau));
    };
}

int rounded (float v)
{
    // Rounds to the nearest pixel where a plain cast would cut towards zero: 7.9 becomes 8, not 7.
    return int (std::lround (v));
}

/** Bounds of the given side centred on the point, each value rounded. */
juce::Rectangle<int> squareAround (juce::Point<float> c, float side)
{
    // Corner and size are rounded separately, so the box centre can miss the point by a fraction
    // of a pixel: 10.4 with side 5 starts at 7.9, rounded to 8, and is centred on 10.5.
    return { rounded (c.x - side / 2.0f), rounded (c.y - side / 2.0f), rounded (side), rounded (side) };
}
} // namespace

// The number pairs given to the pots are the ones paintPlate passes to ringMarks, and the label
// arrays are the ones it passes to innerMarks. Change them together, or the print no longer
// matches the controls.
Neve2264ModulePanel::Neve2264ModulePanel (juce::AudioProcessorValueTreeState& apvts, const std::atomic<float>& gr)
    : grDb (gr)
    , limThreshold (treeParam (apvts, "limiter.neve2264.limThresholdDb"), 4.0f, 15.0f, potColour)
    , compThreshold (treeParam (apvts, "limiter.neve2264.compThresholdDb"), -20.0f, 10.0f, potColour)
    , compGain (treeParam (apvts, "limiter.neve2264.compMakeupDb"), 0.0f, 20.0f, potColour)
    , limRecovery (treeParam (apvts, "limiter.neve2264.limRecoveryMs"), labelsOf (l6a, 6), switchColour)
    , compRecovery (treeParam (apvts, "limiter.neve2264.compRecoveryMs"), labelsOf (l6b, 6), switchColour)
    , compRatio (treeParam (apvts, "limiter.neve2264.compRatio"), labelsOf (l5, 5), switchColour)
    , bypassToggle ("BYPASS", true)
{
    limInKey.colour = green;
    compInKey.colour = green;
    linkKey.colour = amber;

    for (auto* pot : { &limThreshold, &compThreshold, &compGain })
    {
        pot->face = potFace();
        addAndMakeVisible (*pot);
    }
    // One angle in degrees for each label, in the same order: six for each recovery switch and
    // five for the ratio.
    const std::pair<NeveBlueSwitch*, std::vector<float>> switches[] = {
        { &limRecovery, { 20.0f, 50.0f, 80.0f, 115.0f, 160.0f, 200.0f } },
        { &compRecovery, { 20.0f, 50.0f, 80.0f, 115.0f, 160.0f, 200.0f } },
        { &compRatio, { 22.0f, 52.0f, 82.0f, 112.0f, 140.0f } },
    };
    for (auto& [sw, angles] : switches)
    {
        sw->scaledLegends = true;
        sw->anglesDeg = angles;
        sw->legendRadius = 0.0f;
        installSwitchFace (*sw);
        // The switches are added after the pots because each shares a pot's centre and has to lie
        // above it to be seen and clicked.
        addAndMakeVisible (*sw);
    }
    // The casts give the list a single element type, which the loop could not deduce from LedKey
    // and La2aToggle pointers mixed together.
    for (juce::Button* b :
        { (juce::Button*)&limInKey, (juce::Button*)&compInKey, (juce::Button*)&linkKey, (juce::Button*)&bypassToggle })
        addAndMakeVisible (*b);

    const std::pair<const char*, juce::Button*> bindings[]
        = { { "limiter.neve2264.limIn", &limInKey }, { "limiter.neve2264.compIn", &compInKey },
              { "limiter.neve2264.link", &linkKey }, { "limiter.neve2264.bypass", &bypassToggle } };
    for (auto& [id, button] : bindings)
        attachments.add (new juce::ButtonParameterAttachment (treeParam (apvts, id), *button, nullptr));
    // The gain-reduction LEDs go dark while bypassed.
    repaintOnToggle (bypassToggle, *this, [this] { return juce::RectangleList<int> (ledStrip()); });

    limThreshold.setTooltip ("LIM THR +4..+15");
    compThreshold.setTooltip ("COMP THR -20..+10");
    compGain.setTooltip ("COMP GAIN 0..+20 dB");
    limRecovery.setTooltip ("LIM REC 50/100/200/800 ms, A1, A2");
    compRecovery.setTooltip ("COMP REC 100/400/800/1500 ms, A1, A2");
    compRatio.setTooltip ("RATIO 1.5/2/3/4/6 : 1");
    limInKey.setTooltip ("LIM I/O");
    compInKey.setTooltip ("COMP I/O");
    linkKey.setTooltip ("LINK");
    bypassToggle.setTooltip ("BYPASS / IN");

    startTimer (pollMs);
}

Neve2264ModulePanel::~Neve2264ModulePanel()
{
    // The poll stops first, so no callback can reach a panel that is being taken apart.
    stopTimer();
    attachments.clear();
}

juce::Rectangle<int> Neve2264ModulePanel::ledStrip() const
{
    // At 500 high the strip is 80 pixels deep. The LEDs are centred at 58 with a radius of 6.75,
    // so they end at 64.75, well inside the area that is repainted.
    return { 0, 0, getWidth(), int (float (getHeight()) / 100.0f * stripShare) };
}

juce::Point<float> Neve2264ModulePanel::grLedCentre (int j) const
{
    // LED 0 sits at 0.14 of the width and LED 5 at 0.865. paintPlate repeats this x formula for
    // the captions above them, so both must change together.
    return { (0.14f + 0.145f * float (j)) * float (getWidth()), 11.6f * float (getHeight()) / 100.0f };
}

juce::Point<float> Neve2264ModulePanel::activityLampCentre() const
{
    return { 0.8f * float (getWidth()), 82.5f * float (getHeight()) / 100.0f };
}

bool Neve2264ModulePanel::activityLit() const
{
    // Works from lastGr rather than the atomic, so timerCallback can compare the state before and
    // after its update. Bypass plays no part here, unlike in the LED test in paint.
    return lastGr > activityDb;
}

void Neve2264ModulePanel::timerCallback()
{
    // Loaded once, so the value compared is also the value stored.
    const auto g = grDb.load();
    // The negated test also returns on NaN, which therefore never gets into lastGr. With 3.00
    // stored, a reading of 3.04 is ignored and one of 3.10 is taken.
    if (!(std::abs (g - lastGr) > grThresholdDb))
        return;
    // Must be read before lastGr changes, because activityLit works from it.
    const auto wasLit = activityLit();
    lastGr = g;
    repaint (ledStrip());
    // Going from 0.1 to 0.3 dB crosses the lamp's threshold and repaints it; going from 3 to 5 dB
    // leaves it lit and repaints the strip alone.
    if (activityLit() != wasLit)
        repaint (ledArea (activityLampCentre(), 1.1f * float (getHeight()) / 100.0f));
}

void Neve2264ModulePanel::resized()
{
    const auto w = float (getWidth());
    const auto u = float (getHeight()) / 100.0f;
    const auto onAxis = [&] (float y) { return juce::Point<float> (centreX * w, y * u); };

    const std::pair<NevePot*, float> pots[]
        = { { &limThreshold, limY }, { &compThreshold, compY }, { &compGain, gainY } };
    for (auto& [pot, y] : pots)
    {
        // The side of 2.5 radii leaves a quarter radius free on each side of the knob: at 500
        // high, a box of 81 pixels around a radius of 32.5.
        pot->setBounds (squareAround (onAxis (y), 2.5f * potRadius * u));
        pot->radius = potRadius * u;
    }
    const std::pair<NeveBlueSwitch*, float> switches[]
        = { { &limRecovery, limY }, { &compRecovery, compY }, { &compRatio, gainY } };
    for (auto& [sw, y] : switches)
    {
        sw->setBounds (squareAround (onAxis (y), 2.6f * switchRadius * u));
        sw->radius = switchRadius * u;
        // Needs the position set just above. It hands the switch the exact axis point in its own
        // coordinates, free of the box's rounding: an axis at x = 100.45 with the box at 80 gives
        // 20.45, where half the 42-pixel box would give 21.
        sw->centreOverride = onAxis (y) - sw->getPosition().toFloat();
    }
    const std::pair<LedKey*, float> keys[] = { { &limInKey, 36.6f }, { &compInKey, 58.6f }, { &linkKey, 81.6f } };
    for (auto& [key, y] : keys)
    {
        // The clickable box is much larger than the lamp: at 500 high, 40 pixels across around a
        // lamp of 15.
        key->setBounds (squareAround ({ 0.14f * w, y * u }, 8.0f * u));
        key->radius = 1.5f * u;
    }
    bypassToggle.setBounds (
        rounded (0.22f * w - 5.0f * u), rounded (86.0f * u), rounded (10.0f * u), rounded (6.0f * u));
}

void Neve2264ModulePanel::ringMarks (juce::Graphics& g, float cy,
    std::initializer_list<std::pair<float, const char*>> marks, float lo, float hi, bool reversed) const
{
    const auto u = float (getHeight()) / 100.0f;
    const auto radius = potRadius * 1.42f * u;
    const juce::Point<float> c { centreX * float (getWidth()), cy * u };
    for (const auto& [value, label] : marks)
    {
        // lo and hi must differ, since their gap is the divisor. On the 0 to 20 ring, 15 gives t =
        // 0.75 and 247.5 degrees. On the reversed -20 to 10 ring, +10 lands at 0 degrees and -20
        // at 330.
        const auto t = (value - lo) / (hi - lo);
        const auto a = 330.0f * (reversed ? 1.0f - t : t) * n73::radPerDeg;
        n73::shape::disc (g, apiPointOnCircle (c, a, 0.9f * radius), 0.35f * u, scaleColour);
        n73::text (g, label, apiPointOnCircle (c, a, radius), 1.25f * u, float (0xf2) / 255.0f,
            juce::Justification::centred, scaleColour);
    }
}

void Neve2264ModulePanel::innerMarks (
    juce::Graphics& g, float cy, const NeveBlueSwitch& sw, const char* const* labels, int count) const
{
    const auto u = float (getHeight()) / 100.0f;
    // The last factor of 1.12 puts the switch's labels outside the ring's labels, although the
    // switch itself is the smaller, inner knob.
    const auto radius = potRadius * 1.42f * 1.12f * u;
    const juce::Point<float> c { centreX * float (getWidth()), cy * u };
    for (int i = 0; i < count; ++i)
        n73::text (g, labels[i], apiPointOnCircle (c, sw.angleDegFor (i) * n73::radPerDeg, radius), 1.5f * u,
            float (0xf2) / 255.0f, juce::Justification::centred, n73::ink);
}

// Drawn through the plate's cache, so it may use only what stays fixed at a given size: constants,
// the bounds and the switches' angles. Anything that follows a parameter or the gain reduction
// belongs in paint.
void Neve2264ModulePanel::paintPlate (juce::Graphics& g) const
{
    const auto w = float (getWidth()), h = float (getHeight());
    const auto u = h / 100.0f;
    // fx is a fraction of the width, while y and size are design units: y = 18 and size 1.5 on a
    // plate 500 high give a centre at 90 pixels and a text size of 7.5.
    const auto text
        = [&] (const char* s, float fx, float y, float size, float alpha = 0.95f, juce::Colour colour = n73::ink) {
              n73::text (g, s, { fx * w, y * u }, size * u, alpha, juce::Justification::centred, colour);
          };

    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff323d46u), { 0.0f, 0.0f }, juce::Colour (0xff1e262du), { w, h }, false));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 0.5f * u);
    n73::speckleEvery (g, getLocalBounds().toFloat(), 2264, 70.0f, 0.04f);
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    // This line and the dark one at the bottom are measured in pixels, not design units, so they
    // stay hairlines at each panel size.
    g.fillRect (1.0f, 1.0f, w - 2.0f, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRect (1.0f, h - 2.0f, w - 2.0f, 1.0f);

    for (const auto y : holeY)
    {
        // The pale disc goes first; the smaller dark one over it leaves a rim 0.4 units wide.
        n73::shape::disc (g, { centreX * w, y * u }, 1.5f * u, juce::Colour (0xffeceef0u));
        n73::shape::disc (g, { centreX * w, y * u }, 1.1f * u, juce::Colour (0xff0a0e1cu));
    }

    juce::Path zigzag;
    zigzag.startNewSubPath (0.1f * w, 6.2f * u);
    zigzag.lineTo (0.17f * w, 2.8f * u);
    zigzag.lineTo (0.2f * w, 5.6f * u);
    zigzag.lineTo (0.27f * w, 2.4f * u);
    g.setColour (juce::Colour (0xffce2828u));
    g.strokePath (zigzag, juce::PathStrokeType (0.5f * u, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    text ("Neve", 0.74f, 3.6f, 3.4f, 1.0f, juce::Colour (0xffe2e8beu));

    for (int j = 0; j < 6; ++j)
        text (lab[j], 0.14f + 0.145f * float (j), 8.0f, 1.7f);

    // Marks may be unevenly spaced and in either order, because ringMarks places each one from its
    // own value.
    ringMarks (g, limY,
        { { 4.0f, "+4" }, { 5.0f, "5" }, { 7.0f, "7" }, { 8.0f, "8" }, { 10.0f, "10" }, { 11.0f, "11" },
            { 12.0f, "12" }, { 13.0f, "13" }, { 13.5f, "13.5" }, { 14.0f, "14" }, { 14.5f, "14.5" }, { 15.0f, "+15" } },
        4.0f, 15.0f, false);
    ringMarks (g, compY,
        { { 10.0f, "+10" }, { 9.0f, "9" }, { 8.0f, "8" }, { 4.0f, "4" }, { 2.0f, "2" }, { -2.0f, "-2" },
            { -4.0f, "-4" }, { -8.0f, "-8" }, { -12.0f, "-12" }, { -18.0f, "-18" }, { -20.0f, "-20" } },
        -20.0f, 10.0f, true);
    ringMarks (g, gainY,
        { { 0.0f, "0" }, { 1.0f, "1" }, { 3.0f, "3" }, { 7.0f, "7" }, { 9.0f, "9" }, { 11.0f, "11" }, { 13.0f, "13" },
            { 15.0f, "15" }, { 17.0f, "17" }, { 19.0f, "19" }, { 20.0f, "20" } },
        0.0f, 20.0f, false);

    innerMarks (g, limY, limRecovery, l6a, 6);
    innerMarks (g, compY, compRecovery, l6b, 6);
    innerMarks (g, gainY, compRatio, l5, 5);

    text ("LIM", 0.1f, 16.0f, 1.5f);
    text ("THR", 0.1f, 18.0f, 1.5f);
    text ("REC (mS)", 0.88f, 16.0f, 1.3f);
    text ("COMP", 0.12f, 41.0f, 1.3f);
    text ("THR", 0.12f, 43.0f, 1.3f);
    text ("REC (mS)", 0.88f, 36.5f, 1.3f);
    text ("COMP GAIN", 0.12f, 58.0f, 1.4f);
    text ("RATIO", 0.85f, 58.0f, 1.5f);
    text ("LIM I/O", 0.17f, 33.0f, 1.2f);
    text ("COMP I/O", 0.2f, 55.0f, 1.2f);
    text ("LINK", 0.15f, 78.0f, 1.2f);
    text ("BYPASS", 0.22f, 85.0f, 1.5f);
    text ("IN", 0.22f, 92.0f, 1.5f);
    text ("SIG", 0.8f, 87.0f, 1.4f);
    text ("SA", 0.8f, 94.0f, 1.4f);

    // Part of the plate with a constant state: no control is placed over it and it follows no
    // parameter.
    n73::toggle (g, { 0.8f * w, 91.0f * u }, 1.5f * u, true);
    text ("2264A LB", 0.24f, 98.2f, 1.5f, 0.9f, juce::Colour (0xffd6a846u));
    text ("LIM/COMP", 0.74f, 98.2f, 1.5f, 0.9f);
}

void Neve2264ModulePanel::paint (juce::Graphics& g)
{
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });

    // The lamps lie clear of the artwork drawn after them, so they may follow the plate.
    const auto u = float (getHeight()) / 100.0f;
    const auto bypassed = bypassToggle.getToggleState();
    // The row fills up like a bar: at 9 dB the LEDs for 2, 4 and 8 are lit and the one for 12 is
    // dark. A value exactly on a threshold lights its LED.
    for (int j = 0; j < 6; ++j)
        n73::led (g, grLedCentre (j), 1.35f * u, ledColours[j], !bypassed && lastGr >= thr[j]);
    n73::led (g, activityLampCentre(), 1.1f * u, juce::Colour (0xffe6be5au), activityLit());
}
