/*
 * Builds, lays out and paints an equaliser faceplate whose knobs, faders and keys are bound to
 * parameters of the tree. The constructor makes the bindings, resized() places the children, and
 * paint() draws what lies beneath them. Sizes and heights are in u, a hundredth of the panel's
 * height, while horizontal anchors are fractions of its width. Printing that depends on size alone
 * is cached as an image; the green lamp is painted over it because it follows the EQ key.
 */
#include "panels/console/TridentArangeModulePanel.h"

#include "core/ParamIds.h"
#include "panels/console/SslPlate.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

namespace
{
using P = juce::Point<float>;

// The EQ key (90.2 + 2.1) and the peak zone (89.5 + 2.8) are centred on this same height by their
// own numbers in resized(), so a change here needs those changed too.
constexpr float lampY = 92.3f;
constexpr float lampRadius = 1.8f;
/** The glow reaches this far beyond the lamp's rim. */
constexpr float glowReach = 1.6f;
const juce::Colour pkRed { 0xffd6241eu };
const juce::Colour eqGreen { 0xff2cbe50u };

void inkText (juce::Graphics& g, const juce::String& text, P anchor, float size)
{
    n73::text (g, text, anchor, size, 1.0f, juce::Justification::centred, n73::ink);
}
} // namespace

// Legend order is position order: legend i stands for parameter index i, so each list has to match
// its choice parameter. Only eqIn is inverted, because it is bound to a bypass parameter.
TridentArangeModulePanel::TridentArangeModulePanel (juce::AudioProcessorValueTreeState& apvts)
    : lowFreq (treeParam (apvts, kol::id::arLowFreq), { "50", "80", "100", "150" })
    , lmfFreq (treeParam (apvts, kol::id::arLmfFreq), { "250", "500", "1K", "2K" })
    , hmfFreq (treeParam (apvts, kol::id::arHmfFreq), { "3", "5", "7", "9" })
    , highFreq (treeParam (apvts, kol::id::arHighFreq), { "8", "10", "12", "15" })
    , lowGain (treeParam (apvts, kol::id::arLowGain))
    , lmfGain (treeParam (apvts, kol::id::arLmfGain))
    , hmfGain (treeParam (apvts, kol::id::arHmfGain))
    , highGain (treeParam (apvts, kol::id::arHighGain))
    , hp25 ("HPF 25 Hz", false)
    , hp50 ("HPF 50 Hz", false)
    , hp100 ("HPF 100 Hz", false)
    , lp9k ("LPF 9 kHz", false)
    , lp12k ("LPF 12 kHz", false)
    , lp15k ("LPF 15 kHz", false)
    , eqIn ("EQ in / out", true)
    , peakZone ("PK  -  Peak-LED (nicht modelliert)")
{
    // Later children lie above earlier ones. The knob squares reach down to 27.6 u and the faders
    // begin at 24.8 u, so where they overlap the fader is on top and gets the mouse.
    for (auto* c : std::initializer_list<juce::Component*> { &lowFreq, &lmfFreq, &hmfFreq, &highFreq, &lowGain,
             &lmfGain, &hmfGain, &highGain, &hp25, &hp50, &hp100, &lp9k, &lp12k, &lp15k, &eqIn, &peakZone })
        addAndMakeVisible (c);

    for (const auto& [key, id] : { std::pair<juce::Button*, const juce::String*> { &hp25, &kol::id::arHp25 },
             { &hp50, &kol::id::arHp50 }, { &hp100, &kol::id::arHp100 }, { &lp9k, &kol::id::arLp9k },
             { &lp12k, &kol::id::arLp12k }, { &lp15k, &kol::id::arLp15k }, { &eqIn, &kol::id::arBypass } })
        attachments.add (new juce::ButtonParameterAttachment (treeParam (apvts, *id), *key));

    // The green lamp is painted by the panel from the key; its glow reaches past the lamp, so the
    // whole glow is repainted when the key changes.
    repaintOnToggle (eqIn, *this, [this] { return juce::RectangleList<int> (eqLampArea()); });
}

// Members are destroyed in reverse order of declaration. The attachments are declared after the
// keys, so they detach from the buttons while those still exist.
TridentArangeModulePanel::~TridentArangeModulePanel() = default;

P TridentArangeModulePanel::eqLampCentre() const
{
    return { 0.667f * float (getWidth()), lampY * float (getHeight()) / 100.0f };
}

juce::Rectangle<int> TridentArangeModulePanel::eqLampArea() const
{
    // The radius must match the glow disc in paintLamp(), or switching the lamp off could leave
    // part of its glow behind. At a height of 759 it is 3.4 * 7.59, about 25.8 px.
    return glowArea (eqLampCentre(), (lampRadius + glowReach) * float (getHeight()) / 100.0f);
}

void TridentArangeModulePanel::resized()
{
    const auto w = float (getWidth()), u = float (getHeight()) / 100.0f;
    const std::array<TridentKnob*, 4> knobs { &lowFreq, &lmfFreq, &hmfFreq, &highFreq };
    const std::array<TridentFader*, 4> faders { &lowGain, &lmfGain, &hmfGain, &highGain };
    for (size_t j = 0; j < knobs.size(); ++j)
    {
        auto& knob = *knobs[j];
        knob.setBounds (ssl::rounded (w * knobX[j] - 9.5f * u, 8.6f * u, 19.0f * u, 19.0f * u));
        knob.radius = 4.5f * u;
        // Rounded bounds can be off by part of a pixel, so the exact plate position is converted
        // into the knob's own coordinates. setBounds() has to come first, since getPosition()
        // reads its result.
        knob.centre = P (w * knobX[j], 18.1f * u) - knob.getPosition().toFloat();
        // The fader covers 24.8 to 79.2 u, which makes its own unit equal to u apart from
        // rounding, so the cap lines up with the printed scale.
        faders[j]->setBounds (
            ssl::rounded (w * faderX[j] - 5.0f * u, TridentFader::top * u, 10.0f * u, TridentFader::span * u));
    }
    const std::array<TridentKey*, 3> hp { &hp25, &hp50, &hp100 }, lp { &lp9k, &lp12k, &lp15k };
    for (size_t j = 0; j < hp.size(); ++j)
    {
        hp[j]->setBounds (ssl::rounded (w * hpX[j] - 3.9f * u, 81.2f * u, 7.8f * u, 4.4f * u));
        lp[j]->setBounds (ssl::rounded (w * lpX[j] - 3.9f * u, 81.2f * u, 7.8f * u, 4.4f * u));
    }
    eqIn.setBounds (ssl::rounded (0.5f * w - 4.0f * u, 90.2f * u, 8.0f * u, 4.2f * u));
    peakZone.setBounds (ssl::rounded (0.333f * w - 2.8f * u, 89.5f * u, 5.6f * u, 5.6f * u));
}

void TridentArangeModulePanel::paint (juce::Graphics& g)
{
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
    const auto lit = eqLampLit();
    paintLamp (g, eqLampCentre().x, eqGreen, lit, lit ? 0.5f : 0.2f, lit ? 0.55f : 0.9f);
}

void TridentArangeModulePanel::paintLamp (
    juce::Graphics& g, float cx, juce::Colour colour, bool glow, float brighten, float darken) const
{
    using namespace n73::shape;
    const auto u = float (getHeight()) / 100.0f;
    const auto S = 2.0f * lampRadius * u, L = cx - lampRadius * u, T = (lampY - lampRadius) * u;
    g.setColour (black (0.55f));
    g.fillEllipse (L - 0.15f * u, T, S + 0.6f * u, S + 0.6f * u);
    g.setColour (n73::argb (0xff0e0c0c));
    g.fillEllipse (L - 0.35f * u, T - 0.35f * u, S + 0.7f * u, S + 0.7f * u);
    // The glow goes over the dark rim but under the lamp body, which is painted afterwards and
    // keeps its own colour.
    if (glow)
        disc (g, { cx, lampY * u }, (lampRadius + glowReach) * u, colour.withAlpha (0.28f));
    g.setGradientFill (
        radial (colour.brighter (brighten), { L + 0.35f * S, T + 0.3f * S }, colour.darker (darken), { L + S, T + S }));
    g.fillEllipse (L, T, S, S);
    g.setColour (white (0.4f));
    g.fillEllipse (L + 0.22f * S, T + 0.12f * S, 0.4f * S, 0.28f * S);
}

// The result is cached, so anything that follows a parameter has to be drawn in paint() instead,
// or it would stay frozen until the size changes.
void TridentArangeModulePanel::paintPlate (juce::Graphics& g) const
{
    using namespace n73::shape;
    const auto b = getLocalBounds().toFloat();
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    const auto u = h / 100.0f;

    g.setGradientFill (linear (n73::argb (0xff642436), b.getTopLeft(), n73::argb (0xff441424), b.getBottomRight()));
    g.fillRoundedRectangle (b, 0.5f * u);
    n73::speckleEvery (g, b, 777, 60.0f, float (0x08) / 255.0f);
    n73::bevel (g, b, 0.16f, 0.55f);
    g.setColour (n73::argb (0xff16060c));
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, w - 1.0f, h - 1.0f, 0.5f * u, 1.0f);

    for (const auto& [fx, fy] : { std::pair { 0.245f, 2.9f }, { 0.245f, 98.7f }, { 0.745f, 2.9f }, { 0.745f, 98.7f } })
    {
        const P hole (fx * w, fy * u);
        disc (g, hole.translated (0.0f, 0.15f * u), 1.6f * u, white (0.22f));
        disc (g, hole, 1.4f * u, n73::argb (0xff080305));
    }

    g.setColour (n73::argb (0xfffcfaf8));
    g.setFont (n73::font (7.4f * u));
    g.drawText ("A-RANGE", juce::Rectangle<float> (0.2f * w, 1.8f * u, 0.6f * w, 7.2f * u),
        juce::Justification::centred, false);

    g.setColour (n73::ink.withAlpha (0.9f));
    g.fillRect (0.5f * w - 0.12f * u, 11.3f * u, 0.24f * u, 74.4f * u);

    paintScale (g, 0.245f);
    paintScale (g, 0.748f);
    inkText (g, "Hz", { 0.245f * w, 26.0f * u }, 3.1f * u);
    inkText (g, "KHz", { 0.748f * w, 26.0f * u }, 3.1f * u);

    struct FilterGroup
    {
        float xc, from, to;
        const char* heading;
        std::array<std::pair<float, const char*>, 3> legends;
    };
    const FilterGroup groups[] {
        { 0.2625f, 0.095f, 0.43f, "HIGH PASS", { { { 0.107f, "25Hz" }, { 0.2625f, "50Hz" }, { 0.418f, "100Hz" } } } },
        { 0.7425f, 0.575f, 0.91f, "LOW PASS", { { { 0.587f, "9K" }, { 0.7425f, "12K" }, { 0.898f, "15K" } } } },
    };
    const auto yb = 78.9f * u, bar = 0.22f * u;
    for (const auto& group : groups)
    {
        const auto xc = group.xc * w, from = group.from * w, to = group.to * w;
        g.setColour (n73::ink.withAlpha (0.92f));
        // The bar is split to leave a gap of 11 u for the heading. Short ticks hang from its outer
        // ends, the right one starting at to - bar so that it ends flush.
        g.fillRect (from, yb - 0.11f * u, xc - 5.5f * u - from, bar);
        g.fillRect (xc + 5.5f * u, yb - 0.11f * u, to - xc - 5.5f * u, bar);
        g.fillRect (from, yb - 0.11f * u, bar, 1.5f * u);
        g.fillRect (to - bar, yb - 0.11f * u, bar, 1.5f * u);
        inkText (g, group.heading, { xc, yb }, 2.7f * u);
        // The legends have their own fractions and do not follow hpX or lpX: 25Hz prints at 0.107
        // while its key is centred at 0.122.
        for (const auto& [fx, legend] : group.legends)
            inkText (g, legend, { fx * w, 88.1f * u }, 2.7f * u);
    }

    // The red lamp never changes its look, so it can be part of the cached plate.
    paintLamp (g, 0.333f * w, pkRed, false, 0.5f, 0.55f);
    inkText (g, "PK", { 0.333f * w, 96.2f * u }, 2.7f * u);
    inkText (g, "IN", { 0.5f * w, 96.2f * u }, 2.7f * u);
    g.setColour (n73::ink.withAlpha (0.9f));
    // Links the key to its lamp, from 4.6 u right of the key's centre to 3.8 u left of the lamp's,
    // just clear of the 3.4 u glow. At a panel width of 57.14 u the line is about 1.1 u long.
    g.fillRect (0.5f * w + 4.6f * u, (lampY - 0.12f) * u, 0.167f * w - 8.4f * u, 0.24f * u);

    const auto xc = 0.887f * w, ybadge = 93.4f * u;
    juce::Path triangle;
    triangle.addTriangle (xc - 3.4f * u, ybadge + 2.4f * u, xc + 3.4f * u, ybadge + 2.4f * u, xc, ybadge - 3.2f * u);
    g.setColour (black (0.4f));
    g.fillPath (triangle, juce::AffineTransform::translation (0.15f * u, 0.3f * u));
    g.setColour (n73::argb (0xfffaf8f6));
    g.fillPath (triangle);
    g.setColour (n73::argb (0xff461626));
    g.fillRect (xc - 0.2f * u, ybadge - 1.2f * u, 0.4f * u, 2.6f * u);
    g.fillRect (xc - 1.1f * u, ybadge - 0.4f * u, 0.3f * u, 1.6f * u);
    g.fillRect (xc + 0.8f * u, ybadge - 0.4f * u, 0.3f * u, 1.6f * u);
    inkText (g, "TRIDENT", { xc, 97.2f * u }, 2.3f * u);
}

void TridentArangeModulePanel::paintScale (juce::Graphics& g, float xFraction) const
{
    // One number for each entry of TridentFader::ys, printed without its sign. Both lists need the
    // same length because j indexes both.
    static const char* const nums[] = { "15", "12", "9", "6", "3", "0", "3", "6", "9", "12", "15" };
    const auto u = float (getHeight()) / 100.0f, cx = xFraction * float (getWidth());
    for (size_t j = 0; j < TridentFader::ys.size(); ++j)
    {
        const auto y = u * TridentFader::ys[j];
        g.setColour (n73::ink.withAlpha (float (0xe6) / 255.0f));
        // With the panel 57.14 u wide, the fader centres lie about 7 u either side of the scale's,
        // so ticks reaching 6.7 u run in under the fader slots.
        g.fillRect (cx - 6.7f * u, y - 0.12f * u, 4.2f * u, 0.24f * u);
        g.fillRect (cx + 2.5f * u, y - 0.12f * u, 4.2f * u, 0.24f * u);
        inkText (g, nums[j], { cx, y }, 2.9f * u);
    }
    // The signs sit midway between neighbouring marks: 49.5 between 47.0 and 52.0, and 54.35
    // between 52.0 and 56.7.
    inkText (g, "+", { cx, 49.5f * u }, 2.7f * u);
    inkText (g, "-", { cx, 54.35f * u }, 2.9f * u);
}
