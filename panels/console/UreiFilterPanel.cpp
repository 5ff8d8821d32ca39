/*
 * Builds a faceplate whose controls are child components bound to tree parameters, over a plate
 * that carries the printing. The constructor binds and styles the controls, resized places them,
 * and paint draws the cached plate followed by the lamp, whose state comes from the bypass toggle.
 * Controls and printing use the same design coordinates but hold them separately, so moving a
 * control in resized means moving its legends and windows in paintPlate too. The scale lists for
 * the dials are built here as well.
 */
#include "panels/console/UreiFilterPanel.h"

#include "panels/console/SslPlate.h"
#include "panels/kit/CachedPotFace.h"
#include "panels/kit/Colours.h"
#include "panels/kit/FaceCache.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

#include <cmath>
#include <memory>
#include <tuple>

namespace
{
using P = juce::Point<float>;

const juce::Colour controlColour { 0xff141416u };
const juce::Colour lampRed { 0xffe61e18u };
constexpr float lampRadius = 5.0f; // d
/** A lit lamp glows out to this many radii. */
constexpr float lampGlow = 2.2f;
/** How far the pot faces draw from their centre, in knob radii: the pot's square. */
constexpr float potReach = 28.0f / 15.0f;
/** How far the range switch faces draw from their centre, in knob radii: the switch's square. */
constexpr float rangeReach = 28.0f / 16.0f;

constexpr float cutoffHz[] = { 20.0f, 25.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f, 80.0f, 90.0f, 100.0f, 110.0f, 120.0f,
    125.0f, 130.0f, 135.0f, 140.0f, 150.0f, 160.0f, 170.0f, 180.0f, 190.0f, 200.0f, 210.0f, 220.0f };
constexpr float highCutHz[] = { 3000.0f, 3500.0f, 4000.0f, 5000.0f, 6000.0f, 7000.0f, 8000.0f, 9000.0f, 10000.0f,
    11000.0f, 12000.0f, 12500.0f, 14000.0f, 16000.0f, 18000.0f, 20000.0f, 22000.0f };

UreiDial::Entry offEntry()
{
    return { "OFF", 0.0f, true };
}

std::vector<UreiDial::Entry> hertzEntries()
{
    // Shared by the low cut dial and both notch dials. The table holds whole hertz, so the cast to
    // int drops nothing from the labels.
    std::vector<UreiDial::Entry> entries;
    for (const auto hz : cutoffHz)
        entries.push_back ({ juce::String (int (hz)), hz, false });
    return entries;
}

NeveBlueSwitch& styleRange (NeveBlueSwitch& control)
{
    control.scaledLegends = true;
    control.anglesDeg.assign (UreiFilterPanel::rangeAnglesDeg.begin(), UreiFilterPanel::rangeAnglesDeg.end());
    control.legendRadius = 0.0f;
    // The cache sits behind a shared pointer so that copies of this function object use the same
    // picture. It is created anew in each call of styleRange, which gives the two switches
    // separate pictures. The selected position is the key. The legends passed in are ignored, as
    // paintPlate prints them.
    control.face = [picture = std::make_shared<FaceCache<int>>()] (
                       juce::Graphics& g, P c, float r, const juce::StringArray&, int selected, int)
    {
        picture->draw (g, faceSquare (c, r, rangeReach), selected,
            [&] (juce::Graphics& fg, juce::Rectangle<float>) { UreiFilterPanel::rangeFace (fg, c, r, selected); });
    };
    return control;
}

void inkText (juce::Graphics& g, const juce::String& text, float x, float y, float size, float d, float alpha = 1.0f)
{
    // Position and size arrive in design units and are scaled here, so callers pass d but must not
    // multiply by it themselves: x = 507 at d = 2 lands on pixel 1014.
    n73::text (g, text, { x * d, y * d }, size * d, alpha, juce::Justification::centred, n73::ink);
}
} // namespace

std::vector<UreiDial::Entry> UreiFilterPanel::lowCutEntries()
{
    auto entries = hertzEntries();
    // OFF takes index 0 and moves 20 Hz to index 1. Turning down past 20 Hz therefore switches the
    // filter off, and the 25 entries give a step of 11.25°.
    entries.insert (entries.begin(), offEntry());
    return entries;
}

std::vector<UreiDial::Entry> UreiFilterPanel::highCutEntries()
{
    std::vector<UreiDial::Entry> entries { offEntry() };
    for (const auto hz : highCutHz)
        entries.push_back ({ kiloLabel (hz), hz, false });
    return entries;
}

std::vector<UreiDial::Entry> UreiFilterPanel::notchEntries()
{
    // The notch dials are built without an on/off parameter, so their list must hold no off entry;
    // a section is taken out with the OUT position of its range switch instead.
    return hertzEntries();
}

juce::String UreiFilterPanel::kiloLabel (float hz)
{
    const auto k = hz / 1000.0f;
    // The tolerance absorbs float rounding in the division. 12500 gives 12.5, which is 0.5 from a
    // whole number and becomes "12.5k"; 10000 gives "10k" without a decimal.
    if (std::abs (k - std::round (k)) >= 0.01f)
        return juce::String (k, 1) + "k";
    return juce::String (juce::roundToInt (k)) + "k";
}

UreiFilterPanel::UreiFilterPanel (juce::AudioProcessorValueTreeState& apvts)
    : hpfDial (apvts, "filter.urei565.hpfHz", "filter.urei565.hpfOn", lowCutEntries())
    , lpfDial (apvts, "filter.urei565.lpfHz", "filter.urei565.lpfOn", highCutEntries())
    , np1Dial (apvts, "filter.urei565.np1Hz", {}, notchEntries())
    , np2Dial (apvts, "filter.urei565.np2Hz", {}, notchEntries())
    , np1Fine (treeParam (apvts, "filter.urei565.np1Fine"), -1.0f, 1.0f, controlColour)
    , np2Fine (treeParam (apvts, "filter.urei565.np2Fine"), -1.0f, 1.0f, controlColour)
    , np1Bal (treeParam (apvts, "filter.urei565.np1Bal"), -1.0f, 1.0f, controlColour)
    , np2Bal (treeParam (apvts, "filter.urei565.np2Bal"), -1.0f, 1.0f, controlColour)
    , np1Range (treeParam (apvts, "filter.urei565.np1Range"), { "OUT", "X1", "X10", "X100" }, controlColour)
    , np2Range (treeParam (apvts, "filter.urei565.np2Range"), { "OUT", "X1", "X10", "X100" }, controlColour)
    , bypassToggle ("BYPASS", true)
{
    for (auto* pot : { &np1Fine, &np2Fine, &np1Bal, &np2Bal })
        pot->face = cachedPotFace (potFace, potReach);
    styleRange (np1Range);
    styleRange (np2Range);

    for (auto* c : std::initializer_list<juce::Component*> { &hpfDial, &lpfDial, &np1Dial, &np2Dial, &np1Fine, &np2Fine,
             &np1Bal, &np2Bal, &np1Range, &np2Range, &bypassToggle })
        addAndMakeVisible (c);
    // The attachment refers to the toggle, so it has to go first on destruction. Declaring
    // attachments after bypassToggle in the class ensures that.
    attachments.add (new juce::ButtonParameterAttachment (treeParam (apvts, "filter.urei565.bypass"), bypassToggle));

    hpfDial.setTooltip ("LOW FREQ CUTOFF - die Zahl im weissen Fenster ist die Einstellung (OFF = aus)");
    lpfDial.setTooltip ("HIGH FREQ CUTOFF - die Zahl im weissen Fenster ist die Einstellung (OFF = aus)");
    np1Dial.setTooltip ("NOTCH/PEAK - Skalenzahl im Fenster x Range, +/- Fine");
    np2Dial.setTooltip ("NOTCH/PEAK - Skalenzahl im Fenster x Range, +/- Fine");
    bypassToggle.setTooltip ("BYPASS - Filter-Set ein / aus");
    np1Range.setTooltip ("RANGE - OUT = Notch/Peak aus, X1 / X10 / X100 = Frequenzfaktor");
    np2Range.setTooltip ("RANGE - OUT = Notch/Peak aus, X1 / X10 / X100 = Frequenzfaktor");

    // The power lamp is painted by the panel from the bypass toggle, so the panel repaints it
    // whenever the toggle changes, by a click or by the host.
    repaintOnToggle (bypassToggle, *this, [this] { return juce::RectangleList<int> (powerLampArea()); });
}

UreiFilterPanel::~UreiFilterPanel() = default;

void UreiFilterPanel::potFace (juce::Graphics& g, P c, float r, float angle)
{
    n73::cylKnob (g, c, r, angle, juce::Colour (0xff0e0e10u), true);
    n73::shape::ring (g, c, 0.55f * r, 0.12f * r, juce::Colour (0xffd6d8dcu));
}

void UreiFilterPanel::rangeFace (juce::Graphics& g, P c, float r, int selected)
{
    // An index outside the table is held to its ends, so the lookup stays within the four angles.
    // Position 2, for example, points at 22°.
    const auto i = size_t (juce::jlimit (0, int (rangeAnglesDeg.size()) - 1, selected));
    n73::cylKnob (g, c, r, rangeAnglesDeg[i] * n73::radPerDeg, juce::Colour (0xff0e0e10u), true);
}

P UreiFilterPanel::powerLampCentre() const
{
    const auto d = float (getHeight()) / designHeight;
    return { 858.0f * d, 207.0f * d };
}

juce::Rectangle<int> UreiFilterPanel::powerLampArea() const
{
    // The glow reaches 2.2 · 5 = 11 design units from the centre. A larger glow than this constant
    // allows for would leave stale pixels when the lamp changes.
    return glowArea (powerLampCentre(), lampGlow * lampRadius * float (getHeight()) / designHeight);
}

void UreiFilterPanel::resized()
{
    // The scale comes from the height alone. The width moves nothing, so the panel needs its
    // aspect ratio to have the controls fill the plate.
    const auto d = float (getHeight()) / designHeight;
    const auto square = [d] (float cx, float cy, float side)
    { return ssl::rounded ((cx - side / 2.0f) * d, (cy - side / 2.0f) * d, side * d, side * d); };

    for (const auto& [dial, cx, cy] : { std::tuple { &hpfDial, 140.0f, 87.0f }, { &lpfDial, 840.0f, 84.0f },
             { &np1Dial, 370.0f, 87.0f }, { &np2Dial, 606.0f, 87.0f } })
    {
        dial->setBounds (square (cx, cy, 160.0f));
        dial->radius = 48.0f * d;
    }
    for (const auto& [pot, cx] :
        { std::pair { &np1Fine, 375.0f }, { &np2Fine, 602.0f }, { &np1Bal, 448.0f }, { &np2Bal, 675.0f } })
    {
        // The side of 56 and the radius of 15 belong together with potReach, which is half the
        // side over the radius, 28 / 15. The range switches below pair 56 and 16 with rangeReach
        // in the same way.
        pot->setBounds (square (cx, 212.0f, 56.0f));
        pot->radius = 15.0f * d;
    }
    for (const auto& [range, cx] : { std::pair { &np1Range, 298.0f }, { &np2Range, 525.0f } })
    {
        range->setBounds (square (cx, 212.0f, 56.0f));
        range->radius = 16.0f * d;
        // Rounding the bounds to whole pixels can shift the middle of the square by a fraction.
        // The exact centre is passed in the switch's own coordinates, hence the subtraction of its
        // position.
        range->centreOverride = P (cx * d, 212.0f * d) - range->getPosition().toFloat();
    }
    bypassToggle.setBounds (ssl::rounded (195.0f * d, 182.0f * d, 40.0f * d, 56.0f * d));
}

void UreiFilterPanel::paint (juce::Graphics& g)
{
    // The plate is kept as an image per size, so paintPlate may depend on nothing but the size.
    // The lamp follows the toggle and is drawn afterwards for that reason.
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
    const auto d = float (getHeight()) / designHeight;
    n73::led (g, powerLampCentre(), lampRadius * d, lampRed, powerLampLit());
}

void UreiFilterPanel::paintPlate (juce::Graphics& g) const
{
    using namespace n73::shape;
    const auto area = getLocalBounds().toFloat();
    const auto W = area.getWidth(), H = area.getHeight(), d = H / designHeight;
    g.setGradientFill (juce::ColourGradient::vertical (n73::argb (0xff2c2d31), 0.0f, n73::argb (0xff1a1b1e), H));
    g.fillRect (area);
    n73::speckleEvery (g, area, 565, 40.0f, 0.05f);
    g.setColour (white (0.14f));
    // The edge lines are given in pixels, not design units, so they keep their thickness at any
    // panel size.
    g.fillRect (0.0f, 0.0f, W, 1.5f);
    g.setColour (black (0.5f));
    g.fillRect (0.0f, H - 2.0f, W, 2.0f);

    g.setColour (n73::argb (0xffe6e6e8));
    g.drawRect (juce::Rectangle<float> (6.0f * d, 6.0f * d, 24.0f * d, 14.0f * d), 1.2f);
    inkText (g, "URei", 18.0f, 13.0f, 11.0f, d);
    inkText (g, "565 FILTER SET", 507.0f, 20.0f, 11.0f, d);
    inkText (g, "LITTLE DIPPER", 507.0f, 32.0f, 9.0f, d);

    for (const auto& [text, x, y] :
        { std::tuple { "LOW FREQ", 140.0f, 32.0f }, { "CUTOFF", 140.0f, 43.0f }, { "HIGH FREQ", 840.0f, 29.0f },
            { "CUTOFF", 840.0f, 40.0f }, { "NOTCH/PEAK", 370.0f, 52.0f }, { "NOTCH/PEAK", 606.0f, 52.0f } })
        inkText (g, text, x, y, 9.5f, d);

    // The windows lie under the selected label of each dial, and the dials' nearly clear scale
    // discs let them show through. Labels sit 0.8 · 1.62 · 48 ≈ 62 units from the dial centre, so
    // the low cut label is at 140 − 62 = 78, inside the window from 58 to 94.
    for (const auto& [x, y] : { std::pair { 76.0f, 87.0f }, { 310.0f, 87.0f }, { 539.0f, 87.0f }, { 767.0f, 84.0f } })
    {
        const juce::Rectangle<float> window ((x - 18.0f) * d, (y - 8.0f) * d, 36.0f * d, 16.0f * d);
        g.setColour (n73::argb (0xffece8da));
        g.fillRect (window);
        g.setColour (black (0.6f));
        g.drawRect (window, 1.0f);
    }
    for (const auto& [x, y] : { std::pair { 28.0f, 87.0f }, { 258.0f, 87.0f }, { 487.0f, 87.0f }, { 719.0f, 84.0f } })
        inkText (g, "FREQUENCY", x, y, 7.0f, d);

    // The second section repeats the first 227 units to the right, the same distance as between
    // the pots and switches in resized (602 − 375, 525 − 298). The notch dials are 236 apart, so
    // their titles and windows are listed singly above.
    for (const auto o : { 0.0f, 227.0f })
    {
        for (const auto& [text, x, y, size] : { std::tuple { "OUT", 273.0f, 164.0f, 7.5f },
                 { "IN", 329.0f, 164.0f, 7.5f }, { "RANGE", 301.0f, 179.0f, 7.5f }, { "X1", 278.0f, 195.0f, 7.0f },
                 { "X10", 302.0f, 195.0f, 7.0f }, { "X100", 328.0f, 195.0f, 7.0f }, { "FINE", 375.0f, 179.0f, 7.5f },
                 { "FREQUENCY", 375.0f, 190.0f, 7.5f }, { "BALANCE", 448.0f, 164.0f, 7.5f },
                 { "NOTCH", 420.0f, 180.0f, 7.5f }, { "PEAK", 476.0f, 180.0f, 7.5f } })
            inkText (g, text, x + o, y, size, d);
    }

    inkText (g, "INPUT", 87.0f, 178.0f, 7.5f, d);
    inkText (g, "OUTPUT", 145.0f, 178.0f, 7.5f, d);
    inkText (g, "TRS", 87.0f, 187.0f, 6.5f, d);
    inkText (g, "TRS", 145.0f, 187.0f, 6.5f, d);
    inkText (g, "BYPASS", 215.0f, 178.0f, 8.0f, d);
    inkText (g, "IN", 215.0f, 240.0f, 8.0f, d);
    inkText (g, "ON", 794.0f, 184.0f, 8.0f, d);

    for (const auto x : { 87.0f, 145.0f })
    {
        const P jack (x * d, 206.0f * d);
        n73::shadow (g, jack, 10.0f * d);
        // The first disc call takes no colour and fills with the gradient set here, so this has to
        // come after the shadow and directly before that disc.
        g.setGradientFill (linear (n73::argb (0xffe6e8ec), jack.translated (-8.0f * d, -8.0f * d),
            n73::argb (0xff54585c), jack.translated (8.0f * d, 8.0f * d)));
        disc (g, jack, 10.0f * d);
        disc (g, jack, 5.5f * d, n73::argb (0xff080809));
    }
    // A painted picture with a fixed state, not a control: it answers no clicks and does not
    // follow the bypass toggle.
    n73::toggle (g, { 794.0f * d, 208.0f * d }, 11.0f * d, true);

    inkText (g, "UNITED RECORDING ELECTRONICS INDUSTRIES - NORTH HOLLYWOOD CALIFORNIA", 817.0f, 250.0f, 5.0f, d, 0.8f);
}
