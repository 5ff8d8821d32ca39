/*
 * Builds a filter faceplate from two rotary switches and a bypass toggle, bound to the
 * "filter.hlf3c." parameters. Each switch gets its labels, its angles and a face function that
 * draws through a cached picture keyed by the selected and hovered positions. resized derives
 * every place from the height and hands each switch its knob radius and exact centre, which the
 * face is then drawn with. The plate behind them is cached separately, so turning a knob does not
 * render the grain again.
 */
#include "panels/console/Hlf3cFilterPanel.h"

#include "panels/console/SslPlate.h"
#include "panels/kit/Colours.h"
#include "panels/kit/FaceCache.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlateTexture.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

#include <memory>
#include <utility>

namespace
{
using P = juce::Point<float>;

const juce::Colour cream { 0xffeee4aau };
// Must match the eleven labels given to each switch in the constructor; drawFace draws only as
// many legends as there are both labels and angles.
constexpr int positions = 11;
constexpr float firstDeg = -148.5f;
constexpr float stepDeg = 29.97f;
/** Half the side of a switch's square, in knob radii. */
constexpr float switchReach = 2.5f;

void creamText (juce::Graphics& g, const juce::String& text, P anchor, float size, float alpha)
{
    n73::text (g, text, anchor, size, alpha, juce::Justification::centred, cream);
}
} // namespace

std::vector<float> Hlf3cFilterPanel::lowCutAngles()
{
    std::vector<float> angles;
    for (int j = 0; j < positions; ++j)
        angles.push_back (float (j) * stepDeg + firstDeg);
    return angles;
}

// OFF lies about one step past the last position, which is at 9 * 29.97 - 148.5 = 121.23 degrees.
// Going from OFF to position 1 therefore crosses the gap to -148.5, and the list is not in
// ascending order.
std::vector<float> Hlf3cFilterPanel::highCutAngles()
{
    std::vector<float> angles { 151.0f };
    for (int j = 1; j < positions; ++j)
        angles.push_back (float (j - 1) * stepDeg + firstDeg);
    return angles;
}

Hlf3cFilterPanel::Hlf3cFilterPanel (juce::AudioProcessorValueTreeState& apvts)
    : inToggle ("IN", true)
{
    hpfSwitch = makeSwitch (treeParam (apvts, "filter.hlf3c.hpf"),
        { "OFF", "50", "80", "100", "150", "250", "500", "750", "1000", "1500", "2000" }, lowCutAngles());
    lpfSwitch = makeSwitch (treeParam (apvts, "filter.hlf3c.lpf"),
        { "OFF", "1.5", "2", "3", "4", "5", "6", "8", "10", "12", "15" }, highCutAngles());
    addAndMakeVisible (inToggle);
    // Bound to bypass, so the button's toggle state is on while the filter is out, the reverse of
    // its IN legend. The attachment is declared after the toggle and so is destroyed before it.
    bypassAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (apvts, "filter.hlf3c.bypass"), inToggle);
    inToggle.setTooltip ("IN - Filter ein / aus (Bypass)");
}

Hlf3cFilterPanel::~Hlf3cFilterPanel() = default;

std::unique_ptr<NeveBlueSwitch> Hlf3cFilterPanel::makeSwitch (
    juce::RangedAudioParameter& param, juce::StringArray labels, std::vector<float> anglesDeg)
{
    auto control = std::make_unique<NeveBlueSwitch> (param, std::move (labels), juce::Colour (0xff0e0e10u));
    control->scaledLegends = true;
    // Copied here because the face function below takes the vector over by move; the two steps
    // cannot swap places.
    control->anglesDeg = anglesDeg;
    // The click boxes sit on the legends as drawn.
    control->legendRadius = legendRadius;
    // The picture is held by shared pointer so that copies of this function share one cache. The
    // function keeps its own angles and does not refer to the panel.
    control->face = [angles = std::move (anglesDeg), picture = std::make_shared<FaceCache<std::pair<int, int>>>()] (
                        juce::Graphics& g, P c, float r, const juce::StringArray& legends, int selected, int hover)
    {
        // The square reaches 2.5 radii, which leaves room for legends centred at 1.85 radii.
        // Anything drawn farther out would fall outside the picture.
        picture->draw (g, faceSquare (c, r, switchReach), { selected, hover },
            [&] (juce::Graphics& fg, juce::Rectangle<float>)
            { drawFace (fg, c, r, legends, selected, hover, angles); });
    };
    addAndMakeVisible (*control);
    return control;
}

void Hlf3cFilterPanel::drawFace (juce::Graphics& g, P c, float r, const juce::StringArray& labels, int selected,
    int hover, const std::vector<float>& anglesDeg)
{
    using namespace n73::shape;
    const auto n = std::min (labels.size(), int (anglesDeg.size()));
    for (int i = 0; i < n; ++i)
        creamText (g, labels[i], apiPointOnCircle (c, anglesDeg[size_t (i)] * n73::radPerDeg, legendRadius * r),
            0.4f * r, i == selected || i == hover ? 1.0f : 0.9f);
    // With no labels or no angles there is no position to point at, and the lookup below would
    // index an empty vector.
    if (n == 0)
        return;

    // An out-of-range selection is clamped, so the pointer rests on the nearest end of the list.
    const auto a = anglesDeg[size_t (juce::jlimit (0, n - 1, selected))] * n73::radPerDeg;
    const auto halfPi = juce::MathConstants<float>::halfPi;
    n73::shadow (g, c, 0.85f * r);
    juce::Path body;
    const auto tip = apiPointOnCircle (c, a, 1.02f * r);
    body.startNewSubPath (tip);
    body.lineTo (apiPointOnCircle (c, a - halfPi, 0.52f * r));
    // The outline is a teardrop: from the tip to the side at a - 90 degrees, round the back
    // through a - 180 to a - 270, then closed to the tip. Passing false continues the path instead
    // of starting a new one.
    body.addCentredArc (c.x, c.y, 0.52f * r, 0.52f * r, 0.0f, a - halfPi, a - 3.0f * halfPi, false);
    body.closeSubPath();
    // The gradient is placed by centre and radius, not by the pointer angle, so the light stays
    // put while the knob turns.
    g.setGradientFill (
        linear (n73::argb (0xff4a4642), at (c, r, -0.6f, -0.6f), n73::argb (0xff060606), at (c, r, 0.7f, 0.8f)));
    g.fillPath (body);
    g.setColour (black());
    g.strokePath (body, juce::PathStrokeType (0.05f * r, juce::PathStrokeType::curved));

    g.setColour (white (0.22f));
    // A pale streak along one flank of the pointer; both ends are offset from the angle, so it
    // turns with the knob.
    g.drawLine ({ apiPointOnCircle (c, a - 0.35f, 0.2f * r), apiPointOnCircle (c, a - 0.1f, 0.9f * r) }, 0.07f * r);

    g.setGradientFill (
        linear (n73::argb (0xfff0f2f4), at (c, r, -0.25f, -0.25f), n73::argb (0xff606468), at (c, r, 0.3f, 0.3f)));
    // The cap is given no colour and takes the gradient set just above; the dot on it brings its
    // own.
    disc (g, c, 0.28f * r);
    disc (g, c, 0.12f * r, n73::argb (0xff1e1e20));
}

void Hlf3cFilterPanel::resized()
{
    const auto u = float (getHeight()) / designHeight;
    // The half side b uses the same 2.5 radii as switchReach, so the control holds the whole face.
    // At the design height the knob radius is 27 and the square is 135 on a side.
    const auto k = 27.0f * u, b = 2.5f * k;
    for (const auto& [control, cx] : { std::pair { hpfSwitch.get(), 318.0f }, { lpfSwitch.get(), 586.0f } })
    {
        control->setBounds (ssl::rounded (cx * u - b, 80.0f * u - b, 2.0f * b, 2.0f * b));
        control->radius = k;
        // Set after the bounds, since it subtracts their rounded position. The knob then sits at
        // its unrounded place on the plate, in line with the printing.
        control->centreOverride = P (cx * u, 80.0f * u) - control->getPosition().toFloat();
    }
    inToggle.setBounds (ssl::rounded (156.0f * u - 22.0f * u, 83.0f * u - 28.0f * u, 44.0f * u, 56.0f * u));
}

void Hlf3cFilterPanel::paint (juce::Graphics& g)
{
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
}

void Hlf3cFilterPanel::paintPlate (juce::Graphics& g) const
{
    using namespace n73::shape;
    const auto area = getLocalBounds().toFloat();
    const auto W = area.getWidth(), H = area.getHeight(), u = H / designHeight;
    g.setGradientFill (
        linear (n73::argb (0xff3a709a), area.getTopLeft(), n73::argb (0xff285880), area.getBottomRight()));
    g.fillRect (area);

    // The fixed seed makes the pattern repeat whenever the plate is rendered again at the same
    // size.
    juce::Random random (3);
    n73::speckle (g, area, random, int (area.getWidth() * area.getHeight() / 50.0f), float (0x0d) / 255.0f);
    // The cast picks the 0 to 255 overload of withAlpha, so this is 5 / 255, nearly transparent.
    g.setColour (juce::Colours::black.withAlpha (juce::uint8 (0x05)));
    for (int i = 0; i < 20; ++i)
    {
        // Blotches are 30 to 120 design units wide and 0.6 of that high. The order of the three
        // draws is part of the pattern; swapping them moves every blotch.
        const auto F = (random.nextFloat() * 90.0f + 30.0f) * u;
        const auto cy = random.nextFloat() * H;
        const auto cx = random.nextFloat() * W;
        g.fillEllipse (cx - F / 2.0f, cy - F / 2.0f, F, 0.6f * F);
    }

    // A light top edge and a dark bottom edge, 1.5 units of the component thick at any panel size.
    g.setColour (white (0.25f));
    g.fillRect (0.0f, 0.0f, W, 1.5f);
    g.setColour (black (0.4f));
    g.fillRect (0.0f, H - 1.5f, W, 1.5f);

    const std::tuple<const char*, float, float, float> texts[] { { "IN", 164.0f, 56.0f, 12.0f },
        { "CPS", 316.0f, 20.0f, 11.0f }, { "LOW CUT-OFF", 316.0f, 143.0f, 11.0f }, { "KCS", 586.0f, 18.0f, 11.0f },
        { "HIGH CUT-OFF", 586.0f, 143.0f, 11.0f }, { "PULTEC FILTER HLF-3C", 473.0f, 153.0f, 11.0f } };
    for (const auto& [text, x, y, size] : texts)
        creamText (g, text, { x * u, y * u }, size * u, 1.0f);
}
