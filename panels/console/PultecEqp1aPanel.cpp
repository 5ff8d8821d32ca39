/*
 * Lays out and paints an equaliser faceplate from tables of places in design units. unit and
 * designPoint turn these into pixels, scaling by height alone and centring the design across the
 * width; controls, captions and lamp all go through them, which keeps them aligned when the panel
 * is resized. paint draws the plate through a cache and then the pilot lamp live, since its lit
 * state can change. The bypass attachment drives the in/out button, whose click handler repaints
 * the panel.
 */
#include "panels/console/PultecEqp1aPanel.h"

#include "core/ParamIds.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

namespace
{
using n73::shape::black;
using n73::shape::white;

/** Where a control sits: its centre and box side in design units, its knob radius (0 for none). */
struct Place
{
    float x, y, width, height, radius;
};

constexpr Place knobPlace (float x, float y, float side, float radius)
{
    return { x, y, side, side, radius };
}

// The kx columns are also used by the BOOST and ATTEN captions in legends, so a caption moves
// along with its knob.
const Place lowBoostPlace = knobPlace (PultecEqp1aPanel::kx[0], 26.1f, 53.96f, 14.2f);
const Place lowAttenPlace = knobPlace (PultecEqp1aPanel::kx[1], 26.1f, 53.96f, 14.2f);
const Place highBoostPlace = knobPlace (PultecEqp1aPanel::kx[2], 26.1f, 53.96f, 14.2f);
const Place highAttenPlace = knobPlace (PultecEqp1aPanel::kx[3], 26.1f, 53.96f, 14.2f);
const Place bandwidthPlace = knobPlace (181.0f, 73.1f, 57.0f, 15.0f);
const Place lowFreqPlace = knobPlace (124.1f, 73.1f, 44.0f, 11.8f);
const Place highFreqPlace = knobPlace (236.0f, 73.1f, 44.0f, 11.8f);
const Place attenSelPlace = knobPlace (305.5f, 26.1f, 44.0f, 11.8f);
const Place inOutPlace { 82.2f, 73.1f, 12.0f, 24.0f, 0.0f };
const Place powerPlace { 310.3f, 73.1f, 12.0f, 12.0f, 0.0f };

// A printed caption, with its centre and text height in design units.
struct Legend
{
    const char* text;
    float x, y, height, alpha;
};

const Legend legends[] = {
    { "PULTEC", 52.6f, 39.1f, 3.4f, 0.95f },
    { "PROGRAM EQUALIZER", 52.6f, 44.8f, 3.4f, 0.95f },
    { "EQP-1A", 52.6f, 50.5f, 3.4f, 0.95f },
    { "BOOST", PultecEqp1aPanel::kx[0], 4.7f, 4.1f, 1.0f },
    { "ATTEN", PultecEqp1aPanel::kx[1], 4.7f, 4.1f, 1.0f },
    { "BOOST", PultecEqp1aPanel::kx[2], 4.7f, 4.1f, 1.0f },
    { "ATTEN", PultecEqp1aPanel::kx[3], 4.7f, 4.1f, 1.0f },
    { "ATTEN SEL", 303.6f, 4.7f, 4.1f, 1.0f },
    { "CPS", 126.9f, 52.6f, 3.4f, 1.0f },
    { "KCS", 236.0f, 52.6f, 3.4f, 1.0f },
    { "LOW FREQUENCY", 128.1f, 94.1f, 3.8f, 1.0f },
    { "BANDWIDTH", 181.0f, 94.1f, 3.8f, 1.0f },
    { "HIGH FREQUENCY", 235.2f, 94.1f, 3.8f, 1.0f },
    { "SHARP", 169.6f, 89.7f, 2.2f, 0.9f },
    { "BROAD", 195.3f, 89.7f, 2.2f, 0.9f },
    { "IN", 82.2f, 63.2f, 3.4f, 1.0f },
    { "OFF", 308.3f, 62.5f, 3.1f, 1.0f },
    { "ON", 317.8f, 62.5f, 3.1f, 1.0f },
};

constexpr float lampX = 294.5f, lampY = 49.4f, lampBezel = 3.1f;
constexpr float powerKnobRadius = 5.2f, powerKnobDeg = 50.0f;
const juce::Colour jewelRed { 0xffd2181cu };
} // namespace

// Each knob and selector gets its parameter here, while powerZone receives only a text and is tied
// to none.
PultecEqp1aPanel::PultecEqp1aPanel (juce::AudioProcessorValueTreeState& tree)
    : lowBoost (treeParam (tree, kol::id::pulLowBoost))
    , lowAtten (treeParam (tree, kol::id::pulLowAtten))
    , highBoost (treeParam (tree, kol::id::pulHiBoost))
    , highAtten (treeParam (tree, kol::id::pulHiAtten))
    , bandwidth (treeParam (tree, kol::id::pulBandwidth))
    , lowFreq (treeParam (tree, kol::id::pulLowFreqHz), { "20", "30", "60", "100" }, -40.0f, 100.0f)
    , highFreq (treeParam (tree, kol::id::pulHiFreqHz), { "3", "4", "5", "8", "10", "12", "16" }, -90.0f, 180.0f)
    , attenSel (treeParam (tree, kol::id::pulAttenFreqHz), { "5", "10", "20" }, -39.0f, 66.0f)
    , inOut ("eqInOut")
    , powerZone ("OFF/ON: Netzschalter des Originals (immer ON im Plugin).")
{
    inOut.setTooltip ("EQP-1A in circuit / bypass");
    for (auto* c : std::initializer_list<juce::Component*> { &lowBoost, &lowAtten, &highBoost, &highAtten, &bandwidth,
             &lowFreq, &highFreq, &attenSel, &inOut, &powerZone })
        addAndMakeVisible (c);

    // The attachment holds a reference to the button, so it must be destroyed before inOut is.
    bypassAttachment = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::pulBypass), inOut);
    // The attachment also clicks the toggle when the host moves the parameter, so the lamp follows both.
    inOut.onClick = [this] { repaint(); };
}

PultecEqp1aPanel::~PultecEqp1aPanel() = default;

float PultecEqp1aPanel::unit() const
{
    return float (getHeight()) / designHeight;
}

juce::Point<float> PultecEqp1aPanel::designPoint (float x, float y) const
{
    const auto u = unit();
    // Half of the width left over: a design 600 pixels wide in a panel of 640 starts at 20. In a
    // panel too narrow for its height this is negative, and the design is cut equally on both
    // sides.
    const auto ox = (float (getWidth()) - designWidth * u) / 2.0f;
    return { ox + x * u, y * u };
}

void PultecEqp1aPanel::resized()
{
    const auto u = unit();
    const auto boxAt = [&] (const Place& place)
    {
        const auto c = designPoint (place.x, place.y);
        const auto w = place.width * u, h = place.height * u;
        return juce::Rectangle<int> (juce::roundToInt (c.x - w / 2.0f), juce::roundToInt (c.y - h / 2.0f),
            juce::roundToInt (w), juce::roundToInt (h));
    };
    // Generic because the knobs and selectors are of different classes; it needs only setBounds,
    // centre and radius from them.
    const auto place = [&] (auto& control, const Place& where)
    {
        const auto box = boxAt (where);
        control.setBounds (box);
        // Takes the exact design point less the rounded corner, so rounding the box does not shift
        // the knob: a centre at 100.4 in a box 54 wide starts at 73 and gives 27.4 instead of 27.
        control.centre = designPoint (where.x, where.y) - box.getPosition().toFloat();
        control.radius = where.radius * u;
    };
    place (lowBoost, lowBoostPlace);
    place (lowAtten, lowAttenPlace);
    place (highBoost, highBoostPlace);
    place (highAtten, highAttenPlace);
    place (bandwidth, bandwidthPlace);
    place (lowFreq, lowFreqPlace);
    place (highFreq, highFreqPlace);
    place (attenSel, attenSelPlace);
    // These two get bounds only, so the zero radius in their places is never read.
    inOut.setBounds (boxAt (inOutPlace));
    powerZone.setBounds (boxAt (powerPlace));
}

void PultecEqp1aPanel::paint (juce::Graphics& g)
{
    // The plate goes first because the lamp's translucent glow is blended over it.
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
    paintPilotLamp (g);
}

// Depends only on the panel's size, so the cached image stays valid when parameters change; the
// lamp is left out for that reason.
void PultecEqp1aPanel::paintPlate (juce::Graphics& g) const
{
    const auto b = getLocalBounds().toFloat();
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    const auto u = unit();

    g.setGradientFill (
        n73::shape::linear (juce::Colour (0xff38728cu), b.getTopLeft(), juce::Colour (0xff265870u), b.getBottomLeft()));
    g.fillRoundedRectangle (b, 0.6f * u);
    n73::speckleEvery (g, b, 1176, 40.0f, 0.03f);
    n73::bevel (g, b, 0.18f, 0.5f);
    g.setColour (juce::Colour (0xff122834u));
    // The half-pixel inset puts the one-pixel outline on whole pixels inside the edge, and the
    // lower limit of zero keeps a tiny panel from giving a negative size.
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f), 0.6f * u, 1.0f);

    for (const auto& legend : legends)
        n73::text (g, legend.text, designPoint (legend.x, legend.y), legend.height * u, legend.alpha,
            juce::Justification::centred, n73::ink);

    // This knob is artwork at a constant angle; powerZone lies over it, placed from the same
    // powerPlace.
    n73::bakeliteKnob (g, designPoint (powerPlace.x, powerPlace.y), powerKnobRadius * u, powerKnobDeg * n73::radPerDeg);
}

void PultecEqp1aPanel::paintPilotLamp (juce::Graphics& g) const
{
    const auto L = designPoint (lampX, lampY);
    const auto R = lampBezel * unit();
    // The jewel is smaller than the bezel, so a metal ring stays visible: at two pixels per unit R
    // is 6.2 and J about 4.5.
    const auto J = 0.72f * R;

    n73::shadow (g, L, R);
    g.setGradientFill (n73::shape::linear (juce::Colour (0xfff0f2f4u), n73::shape::at (L, R, -0.7f, -0.7f),
        juce::Colour (0xff505256u), n73::shape::at (L, R, 0.8f, 0.9f)));
    n73::shape::disc (g, L, R);

    // Read once, so the glow and the jewel agree within one paint.
    const auto lit = isPilotLit();
    // The glow reaches past the bezel and tints it and the plate; the jewel is drawn afterwards,
    // so it is not veiled.
    if (lit)
        n73::shape::disc (g, L, 1.6f * R, jewelRed.withAlpha (0.25f));
    g.setGradientFill (n73::shape::radial (lit ? jewelRed.brighter (0.7f) : jewelRed.brighter (0.1f),
        n73::shape::at (L, J, -0.4f, -0.5f), lit ? jewelRed.darker (0.5f) : jewelRed.darker (0.9f),
        n73::shape::at (L, J, 0.8f, 0.9f)));
    n73::shape::disc (g, L, J);

    // Facet lines at 0, 60 and so on up to 300 degrees, starting at 0.2 J so that they do not meet
    // in the middle.
    for (int k = 0; k < 6; ++k)
        n73::shape::spoke (g, L, 0.2f * J, 0.95f * J, float (60 * k) * n73::radPerDeg, 0.04f * R, black (0.3f));
    // The pale reflection comes last, so it lies over the facet lines.
    n73::shape::ellipse (g, L, { -0.55f * J, -0.8f * J }, 0.7f * J, 0.4f * J, white (0.55f));
}
