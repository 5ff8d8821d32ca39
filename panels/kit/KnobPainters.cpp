/*
 * Paints knobs as stacks of layers from back to front, where a later layer hides parts of an
 * earlier one, so the order of calls in a painter decides what shows. The anonymous helpers supply
 * gradients and turned shapes; shadow and radialLines are shared between painters. The angle
 * reaches just the pointer parts: flutes, lobes, knurl and highlights keep their places while a
 * pointer turns. Radii are fractions of the outer radius or of a cap radius derived from it.
 */
#include "panels/kit/KnobPainters.h"

#include "panels/kit/Geometry.h"
#include "panels/kit/PaintShapes.h"

#include <cmath>

namespace n73
{

using namespace shape;
using C = juce::Colour;
using P = juce::Point<float>;

namespace
{

/** A disc of radius rho about c filled with the gradient. */
void gradientDisc (juce::Graphics& g, P c, float rho, const juce::ColourGradient& gradient)
{
    // This disc overload takes no colour and paints with the context's current fill, so the fill
    // has to be set first.
    g.setGradientFill (gradient);
    disc (g, c, rho);
}

/** The usual body light: a linear gradient from `light` at c + (ax, ay)R to `dark` at c + (bx, by)R. */
juce::ColourGradient bodyLight (
    P c, float R, C light, C dark, float ax = -0.7f, float ay = -0.7f, float bx = 0.8f, float by = 0.9f)
{
    return linear (light, at (c, R, ax, ay), dark, at (c, R, bx, by));
}

/** A radial cap light centred at c + (ax, ay)·k in `light`, reaching `dark` at c + (bx, by)·k. */
juce::ColourGradient capLight (P c, float k, C light, float ax, float ay, C dark, float bx, float by)
{
    return radial (light, at (c, k, ax, ay), dark, at (c, k, bx, by));
}

/** Draws a shape built in local coordinates at angle about c: its shadow moved by shadowOffset
    in black at shadowAlpha, then the shape in the fill, then its outline. */
void rotatedShape (juce::Graphics& g, const juce::Path& local, float angle, P c, P shadowOffset, float shadowAlpha,
    const juce::FillType& fill, C strokeColour, float strokeWidth)
{
    // The shadow goes down first so that the shape covers it except where the offset lets it show;
    // the outline comes last because half its width lies over the fill.
    g.setColour (black (shadowAlpha));
    g.fillPath (local, rotated (angle, c, shadowOffset));
    g.setFillType (fill);
    g.fillPath (local, rotated (angle, c));
    g.setColour (strokeColour);
    g.strokePath (local, juce::PathStrokeType (strokeWidth), rotated (angle, c));
}

} // namespace

// The discs overlap, so the darkness falls off in steps: under all five it adds up to 1 − (1 −
// 26/255)^5 ≈ 0.42, while the outermost band has a single layer of about 0.1. The largest disc has
// radius 1.22R with its centre about 0.22R off, so the shadow reaches roughly 1.44R towards the
// lower right.
void shadow (juce::Graphics& g, P c, float R)
{
    const auto centre = at (c, R, 0.1f, 0.2f);
    g.setColour (C (0x1a000000u));
    for (int j = 0; j < 5; ++j)
        disc (g, centre, (1.02f + 0.05f * float (j)) * R);
}

// Spokes alternate by the parity of j, so count should be even: with an odd one the last spoke and
// the first would both be white.
void radialLines (
    juce::Graphics& g, P c, int count, float inner, float outer, float t, float lightAlpha, float darkAlpha)
{
    for (int j = 0; j < count; ++j)
    {
        const auto theta = juce::MathConstants<float>::twoPi * float (j) / float (count);
        // b is 1 for a spoke at 315°, the upper left, and 0 at 135°. With lightAlpha 0.45 a white
        // spoke runs from 0.45 down to 0.3·0.45 = 0.135, while the black ones grow stronger on the
        // side away from the light.
        const auto b = 0.5f + 0.5f * std::cos (theta - 315.0f * radPerDeg);
        const auto colour
            = (j % 2 == 0) ? white ((0.3f + 0.7f * b) * lightAlpha) : black ((0.4f + 0.6f * (1.0f - b)) * darkAlpha);
        spoke (g, c, inner, outer, theta, t, colour);
    }
}

void collar (juce::Graphics& g, P c, float R)
{
    shadow (g, c, R);
    gradientDisc (g, c, R, capLight (c, R, C (0xff4e5054u), -0.45f, -0.55f, C (0xff060608u), 0.75f, 0.85f));
    arc (g, c, 0.92f * R, 245.0f, 385.0f, 0.05f * R, white (0.22f));
}

void ring (juce::Graphics& g, P c, float R, float r, C colour, float angle)
{
    shadow (g, c, R);
    gradientDisc (g, c, R, bodyLight (c, R, colour.brighter (0.25f), colour.darker (0.5f)));
    radialLines (g, c, 80, 0.87f * R, 0.99f * R, 0.022f * R, 0.45f, 0.35f);
    shape::ring (g, c, 0.86f * R, 0.02f * R, colour.darker (0.35f).withAlpha (0.8f));
    shape::ring (g, c, R, 0.025f * R, C (0xff242422u));
    spoke (g, c, 1.1f * r, 0.97f * R, angle, 0.07f * R, C (0xff1c1c1cu));
    // The inner knob is not drawn here: the caller paints it afterwards over this shadow, which
    // then shows as a thin dark rim.
    disc (g, at (c, R, 0.0f, 0.03f), 1.08f * r, black (0.45f));
}

void flutedKnob (juce::Graphics& g, P c, float R, C body, float angle)
{
    shadow (g, c, R);
    // The cosine has 18 periods a turn and only cuts inward: the radius is R at a crest and R·(1 −
    // 0.06·2) = 0.88R in a flute. 144 samples give 8 to each flute.
    const auto edge
        = outline (c, 144, [R] (float phi) { return R * (1.0f - 0.06f * (1.0f - std::cos (18.0f * phi))); });
    g.setGradientFill (bodyLight (c, R, body.brighter (0.4f), body.darker (0.65f)));
    g.fillPath (edge);
    radialLines (g, c, 36, 0.74f * R, 0.95f * R, 0.06f * R, 0.22f, 0.3f);
    g.setColour (body.darker (0.85f));
    g.strokePath (edge, juce::PathStrokeType (0.03f * R));
    gradientDisc (
        g, c, 0.7f * R, capLight (c, R, body.brighter (0.3f), -0.35f, -0.42f, body.darker (0.3f), 0.7f, 0.7f));

    // Built upright about the origin, with 12 o'clock at negative y: the bar reaches 0.98R towards
    // the pointer end and 0.57R behind the centre. rotatedShape turns it to angle.
    juce::Path bar;
    bar.addRoundedRectangle (-0.17f * R, -0.98f * R, 0.34f * R, 1.55f * R, 0.12f * R);
    rotatedShape (g, bar, angle, c, { 0.05f * R, 0.1f * R }, 0.35f,
        bodyLight (c, R, body.brighter (0.5f), body.darker (0.35f), -0.5f, -0.6f, 0.5f, 0.6f), body.darker (0.75f),
        0.03f * R);

    spoke (g, c, 0.42f * R, 0.92f * R, angle, 0.09f * R, white (0.95f));
    ellipse (g, c, { -0.58f * R, -0.64f * R }, 0.5f * R, 0.28f * R, white (0.2f));
}

void greyKnob (juce::Graphics& g, P c, float R, float angle, bool withShadow)
{
    if (withShadow)
        shadow (g, c, R);
    gradientDisc (g, c, R, bodyLight (c, R, C (0xffc8cacc), C (0xff383a3d)));
    radialLines (g, c, 64, 0.72f * R, 0.98f * R, 0.035f * R, 0.35f, 0.45f);
    shape::ring (g, c, R, 0.03f * R, C (0xff1c1e20u));
    disc (g, at (c, R, 0.03f, 0.07f), 0.66f * R, black (0.35f));
    // The cap's measures are fractions of its radius 0.66R: the dark pointer runs from 0.2 to 0.9
    // of it, 0.132R to 0.594R. Changing 0.66 means changing these products too.
    gradientDisc (g, c, 0.66f * R, capLight (c, R, C (0xffb8babcu), -0.33f, -0.396f, C (0xff646668u), 0.66f, 0.66f));
    arc (g, c, 0.627f * R, 250.0f, 380.0f, 0.03f * R, white (0.35f));
    spoke (g, c, 0.132f * R, 0.594f * R, angle, 0.07f * R, C (0xff282a2cu));
    spoke (g, c, 0.74f * R, 0.98f * R, angle, 0.06f * R, white (0.9f));
}

void cylKnob (juce::Graphics& g, P c, float R, float angle, C body, bool fineKnurl)
{
    shadow (g, c, 1.05f * R);
    gradientDisc (g, c, R, bodyLight (c, R, body.brighter (0.9f), body.darker (0.6f)));
    radialLines (g, c, fineKnurl ? 90 : 48, 0.84f * R, 0.995f * R, 0.02f * R, 0.32f, 0.6f);
    const auto A = 0.84f * R;
    gradientDisc (g, c, A, capLight (c, A, body.brighter (0.45f), -0.6f, -0.7f, body.darker (0.4f), 0.8f, 0.9f));
    arc (g, c, 0.97f * A, 250.0f, 380.0f, 0.03f * R, white (0.2f));
    // The wider black copy is offset and has to come before the light pointer, which it would
    // otherwise darken.
    spoke (g, c, 0.1f * R, 0.82f * R, angle, 0.1f * R, black (0.5f), { 0.03f * R, 0.05f * R });
    spoke (g, c, 0.1f * R, 0.82f * R, angle, 0.08f * R, C (0xfffcfcfau));
}

void bakeliteKnob (juce::Graphics& g, P c, float R, float angle)
{
    shadow (g, c, 1.04f * R);
    const auto edge = outline (c, 160, [R] (float phi) { return R * (0.95f + 0.05f * std::cos (8.0f * phi)); });
    g.setGradientFill (bodyLight (c, R, C (0xff464442u), C (0xff040404u), -0.7f, -0.8f));
    g.fillPath (edge);

    for (int j = 0; j < 8; ++j)
    {
        // The edge has crests at 0°, 45° and so on, so each facet, 36° wide, is centred on a
        // notch. j = 6 and 7 (292.5° and 337.5°) lie nearest the light, with h ≈ 0.96 and alpha ≈
        // 0.235; j = 2 and 3 lie opposite and stay near 0.05. Squaring h narrows the bright side.
        const auto gammaDeg = (float (j) + 0.5f) * 45.0f;
        const auto h = 0.5f + 0.5f * std::cos ((gammaDeg - 315.0f) * radPerDeg);
        juce::Path facet;
        // The inner proportion 0.72 equals F / R below, so the facets end where the recessed disc
        // begins; the two have to change together.
        facet.addPieSegment (c.x - R, c.y - R, 2.0f * R, 2.0f * R, (gammaDeg - 18.0f) * radPerDeg,
            (gammaDeg + 18.0f) * radPerDeg, 0.72f);
        g.setColour (white (0.05f + 0.2f * h * h));
        g.fillPath (facet);
    }

    g.setColour (black (0.8f));
    g.strokePath (edge, juce::PathStrokeType (0.025f * R));
    const auto F = 0.72f * R;
    // Dark at the upper left and lighter at the lower right, the reverse of bodyLight, which makes
    // the disc look sunken.
    g.setGradientFill (linear (C (0xff080808u), at (c, F, -0.6f, -0.7f), C (0xff343230u), at (c, F, 0.8f, 0.9f)));
    disc (g, c, F);
    shape::ring (g, c, F, 0.02f * R, white (0.22f));
    const auto O = 0.6f * R;
    gradientDisc (g, c, O, capLight (c, O, C (0xff4a443eu), -0.5f, -0.6f, C (0xff060505u), 0.7f, 0.9f));
    shape::ring (g, c, 0.62f * O, 0.03f * R, black (0.7f));
    shape::ring (g, at (c, R, 0.0f, 0.02f), 0.58f * O, 0.02f * R, white (0.18f));
    ellipse (g, c, { -0.6f * O, -0.88f * O }, 0.95f * O, 0.42f * O, white (0.26f));
    spoke (g, c, 0.72f * R, 0.97f * R, angle, 0.1f * R, black (0.5f), { 0.02f * R, 0.04f * R });
    spoke (g, c, 0.72f * R, 0.97f * R, angle, 0.08f * R, C (0xfff6f6f2u));
}

void bakeliteLever (juce::Graphics& g, P c, float R, float angle)
{
    const auto J = 0.46f * R;
    const auto K = 0.28f * R;
    shadow (g, c, 0.5f * R);
    gradientDisc (g, c, 0.44f * R, bodyLight (c, R, C (0xffeceef0u), C (0xff54565au), -0.4f, -0.4f, 0.5f, 0.55f));
    disc (g, c, 0.33f * R, C (0xff0c0c0eu));

    // Drawn pointing to 12 o'clock: the head ends at −R, and the curve behind the pivot reaches K
    // + 0.175J ≈ 0.36R, halfway to its control point. The sides are unequal, −0.52J against 0.62J,
    // so the lever is not symmetrical about its axis.
    juce::Path lever;
    lever.startNewSubPath (-0.42f * J, K);
    lever.lineTo (-0.52f * J, -0.82f * R);
    lever.lineTo (-0.3f * J, -R);
    lever.lineTo (0.62f * J, -R);
    lever.lineTo (0.56f * J, -0.2f * R);
    lever.lineTo (0.4f * J, K);
    lever.quadraticTo (0.0f, K + 0.35f * J, -0.42f * J, K);
    lever.closeSubPath();
    rotatedShape (g, lever, angle, c, { 0.08f * R, 0.14f * R }, 0.45f,
        bodyLight (c, R, C (0xff4e4c4au), C (0xff060606u), -1.0f, -1.0f, 1.0f, 1.0f), black(), 0.03f * R);

    juce::Path strip;
    strip.addRoundedRectangle (-0.3f * J, -0.92f * R, 0.14f * J, 1.55f * R, 0.06f * J);
    g.setColour (white (0.28f));
    g.fillPath (strip, rotated (angle, c));

    juce::Path tip;
    tip.addRoundedRectangle (-0.38f * J, -0.985f * R, 0.96f * J, 0.14f * J, 0.05f * J);
    g.setColour (C (0xfff0f0ecu));
    g.fillPath (tip, rotated (angle, c));

    disc (g, c, 0.1f * R, C (0xffa0a2a4u));
}

void sslKnob (juce::Graphics& g, P c, float R, float angle)
{
    shadow (g, c, 1.05f * R);
    gradientDisc (g, c, R, bodyLight (c, R, C (0xffd6d8dau), C (0xff36383au)));
    radialLines (g, c, 72, 0.8f * R, 0.995f * R, 0.03f * R, 0.4f, 0.5f);
    const auto G = 0.8f * R;
    gradientDisc (g, c, G, capLight (c, G, C (0xffc4c6c8u), -0.6f, -0.7f, C (0xff707274u), 0.8f, 0.9f));
    arc (g, c, 0.96f * G, 250.0f, 385.0f, 0.03f * R, white (0.4f));
    // Here the offset copy is light, not dark, so the black pointer shows a pale edge. Both run
    // from 0.2R to 0.98R, over cap and knurl alike.
    spoke (g, c, 0.2f * R, 0.98f * R, angle, 0.14f * R, white (0.3f), { 0.03f * R, 0.05f * R });
    spoke (g, c, 0.2f * R, 0.98f * R, angle, 0.12f * R, C (0xff0a0a0cu));
}

void neveGreyKnob (juce::Graphics& g, P c, float R, float angle)
{
    shadow (g, c, 1.05f * R);
    gradientDisc (g, c, R, bodyLight (c, R, C (0xffb8bcc0u), C (0xff34383cu)));
    const auto F = 0.86f * R;
    gradientDisc (g, c, F, capLight (c, F, C (0xffa6aaaeu), -0.6f, -0.7f, C (0xff5c6064u), 0.8f, 0.9f));
    arc (g, c, 0.97f * F, 250.0f, 385.0f, 0.04f * R, white (0.35f));
    spoke (g, c, 0.15f * R, 0.86f * R, angle, 0.12f * R, white (0.25f), { 0.03f * R, 0.05f * R });
    spoke (g, c, 0.15f * R, 0.86f * R, angle, 0.1f * R, C (0xff16181au));
}

void neveDish (juce::Graphics& g, P c, float R, float r, float angle)
{
    shadow (g, c, R);
    gradientDisc (g, c, R, bodyLight (c, R, C (0xff585c62u), C (0xff0a0c0eu)));
    shape::ring (g, c, 0.84f * R, 0.04f * R, black (0.7f));
    shape::ring (g, at (c, R, 0.0f, 0.02f), 0.82f * R, 0.03f * R, white (0.2f));
    arc (g, c, 0.97f * R, 250.0f, 385.0f, 0.03f * R, white (0.3f));

    // Width follows the knob radius and length the dish radius, so r has to be smaller than R for
    // the pointer to emerge. The curve tops out at 0.96R, midway between 0.92R and its control
    // point at R.
    juce::Path pointer;
    pointer.startNewSubPath (-0.3f * r, 0.0f);
    pointer.lineTo (-0.2f * r, -0.92f * R);
    pointer.quadraticTo (0.0f, -R, 0.2f * r, -0.92f * R);
    pointer.lineTo (0.3f * r, 0.0f);
    pointer.closeSubPath();
    rotatedShape (g, pointer, angle, c, { 0.08f * r, 0.12f * r }, 0.4f,
        linear (C (0xffc8ccceu), { c.x - 0.4f * r, c.y - 0.8f * R }, C (0xff707478u), { c.x + 0.4f * r, c.y }),
        C (0xff242628u), 0.04f * r);

    // Comes last, since it hides the pointer's broad foot at the centre; its own shadow falls on
    // the dish and the pointer.
    neveGreyKnob (g, c, r, angle);
}

void sslBlueKnob (juce::Graphics& g, P c, float R, float angle)
{
    shadow (g, c, 1.08f * R);
    gradientDisc (g, c, R, bodyLight (c, R, C (0xffdee0e2u), C (0xff46484cu)));
    radialLines (g, c, 80, 0.84f * R, 0.995f * R, 0.025f * R, 0.45f, 0.5f);
    // The cap reaches 0.88R, past the knurl's inner end at 0.84R, so the spokes seem to run under
    // it. The pointer ends at 0.97K ≈ 0.85R and stays on the cap.
    const auto K = 0.88f * R;
    disc (g, at (c, R, 0.03f, 0.06f), K, black (0.4f));
    gradientDisc (g, c, K, capLight (c, K, C (0xff68a4e4u), -0.4f, -0.5f, C (0xff1e529cu), 0.9f, 0.95f));
    arc (g, c, 0.95f * K, 250.0f, 385.0f, 0.035f * R, white (0.28f));
    spoke (g, c, 0.05f * R, 0.97f * K, angle, 0.2f * R, black (0.35f), { 0.04f * R, 0.07f * R });
    spoke (g, c, 0.05f * R, 0.97f * K, angle, 0.17f * R, C (0xfffafaf8u));
}

void blackSkirtKnob (juce::Graphics& g, P c, float R, float angle, C cap)
{
    shadow (g, c, 1.06f * R);
    gradientDisc (g, c, R, bodyLight (c, R, C (0xff54565au), C (0xff040405u)));
    radialLines (g, c, 60, 0.7f * R, 0.995f * R, 0.04f * R, 0.32f, 0.6f);
    const auto H = 0.68f * R;
    disc (g, at (c, R, 0.03f, 0.07f), H, black (0.45f));
    gradientDisc (g, c, H, capLight (c, H, cap.brighter (0.5f), -0.5f, -0.6f, cap.darker (0.45f), 0.9f, 0.95f));
    ellipse (g, c, { -0.6f * H, -0.88f * H }, 0.9f * H, 0.4f * H, white (0.25f));
    spoke (g, c, 0.1f * R, 0.98f * R, angle, 0.12f * R, black (0.4f), { 0.03f * R, 0.05f * R });
    spoke (g, c, 0.1f * R, 0.98f * R, angle, 0.1f * R, C (0xfff6f6f2u));
}

void fairchildKnob (juce::Graphics& g, P c, float R, float angle)
{
    shadow (g, c, 1.05f * R);
    const auto edge = outline (c, 200, [R] (float phi) { return R * (0.985f + 0.015f * std::cos (30.0f * phi)); });
    g.setGradientFill (bodyLight (c, R, C (0xff525256u), C (0xff020203u), -0.7f, -0.8f));
    g.fillPath (edge);
    radialLines (g, c, 60, 0.8f * R, 0.985f * R, 0.025f * R, 0.28f, 0.6f);
    shape::ring (g, c, 0.78f * R, 0.04f * R, black (0.6f));
    shape::ring (g, at (c, R, 0.0f, 0.02f), 0.78f * R, 0.025f * R, white (0.18f));
    const auto V = 0.66f * R;
    gradientDisc (g, c, V, capLight (c, V, C (0xff404044u), -0.5f, -0.6f, C (0xff040405u), 0.8f, 0.9f));
    ellipse (g, c, { -0.6f * V, -0.9f * V }, 0.95f * V, 0.42f * V, white (0.22f));
    // The dot spans 0.84R to 0.96R, outside the groove at 0.78R and inside the lowest part of the
    // ribbed edge, 0.985R − 0.015R = 0.97R.
    const auto p = c + dir (angle) * (0.9f * R);
    disc (g, at (p, R, 0.03f, 0.04f), 0.06f * R, black (0.5f));
    disc (g, p, 0.06f * R, C (0xfffafaf8u));
}

void wingKnob (juce::Graphics& g, P c, float R, float angle, int concentric, float innerAngle)
{
    shadow (g, c, 1.12f * R);
    const auto edge = outline (c, 120, [R] (float phi) { return R * (1.0f + 0.045f * std::cos (6.0f * phi)); });
    g.setGradientFill (bodyLight (c, R, C (0xfff4f6f6u), C (0xff686a6cu), -0.7f, -0.8f));
    g.fillPath (edge);
    radialLines (g, c, 30, 0.74f * R, 0.97f * R, 0.045f * R, 0.35f, 0.45f);
    g.setColour (C (0xff2c2e30u));
    g.strokePath (edge, juce::PathStrokeType (0.03f * R));

    // The wing overhangs the body: its tip lies at (1.22R + 1.34R) / 2 = 1.28R, so a caller has to
    // leave more room than the radius.
    juce::Path wing;
    wing.startNewSubPath (-0.3f * R, 0.05f * R);
    wing.lineTo (-0.2f * R, -1.22f * R);
    wing.quadraticTo (0.0f, -1.34f * R, 0.2f * R, -1.22f * R);
    wing.lineTo (0.3f * R, 0.05f * R);
    wing.closeSubPath();
    rotatedShape (g, wing, angle, c, { 0.07f * R, 0.12f * R }, 0.38f,
        bodyLight (c, R, C (0xfffcfcfau), C (0xff96989au), -0.5f, -0.9f, 0.5f, 0.3f), C (0xff3c3e40u), 0.03f * R);

    g.setColour (white (0.7f));
    g.drawLine ({ c + dir (angle - 0.1f) * (0.5f * R), c + dir (angle - 0.08f) * (1.2f * R) }, 0.04f * R);

    if (concentric != 0)
    {
        const auto D = 0.66f * R;
        // A negative innerAngle means no tab, so a direction left of 12 o'clock has to come in as
        // an angle between π and 2π; 0 draws the tab at the top.
        if (innerAngle >= 0.0f)
        {
            juce::Path tab;
            // The tab spans 0.3D to 1.2D, and the blue disc drawn next covers it up to D, leaving
            // 0.2D in view.
            tab.addRoundedRectangle (-0.12f * R, -1.2f * D, 0.24f * R, 0.9f * D, 0.1f * R);
            g.setColour (black (0.35f));
            g.fillPath (tab, rotated (innerAngle, c, { 0.04f * R, 0.07f * R }));
            g.setColour (C (0xff1e64d6u));
            g.fillPath (tab, rotated (innerAngle, c));
        }
        disc (g, at (c, R, 0.03f, 0.07f), D, black (0.4f));
        g.setGradientFill (linear (C (0xff4696f8u), at (c, D, -0.6f, -0.7f), C (0xff0a38a0u), at (c, D, 0.8f, 0.9f)));
        disc (g, c, D);
        const auto E = 0.78f * D;
        gradientDisc (g, c, E, capLight (c, E, C (0xffe2e4e4u), -0.5f, -0.6f, C (0xff808284u), 0.8f, 0.9f));
        ellipse (g, c, { -0.6f * E, -0.85f * E }, 0.9f * E, 0.4f * E, white (0.4f));
    }
    else
    {
        const auto K = 0.72f * R;
        disc (g, at (c, R, 0.04f, 0.08f), K, black (0.4f));
        disc (g, c, K, C (0xff969a9eu));
        const auto L = 0.9f * K;
        gradientDisc (g, c, L, capLight (c, L, C (0xff4eaaffu), -0.4f, -0.5f, C (0xff062c96u), 0.9f, 0.95f));
        ellipse (g, c, { -0.62f * L, -0.85f * L }, 0.9f * L, 0.45f * L, white (0.28f));
    }
}

} // namespace n73
