/*
 * Builds the faceplate of an equaliser module: three gain pots, a stepped frequency switch and an
 * IN button, each tied to a parameter of the tree. The constructor binds the controls and gives
 * them their faces, and resized places them in fractions of the width and hundredths of the height
 * (u). The panel paints a cached plate and then the IN button itself, reading the toggle's bounds
 * and state. So a change of that toggle has to repaint the panel, which the bypass callback does.
 */
#include "panels/console/Studer017ModulePanel.h"

#include "core/ParamIds.h"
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

#include <memory>
#include <utility>

namespace
{
using P = juce::Point<float>;

// Needed for the SslKnob constructor but not seen: with a face set, SslKnob::paint returns before
// the look that uses the cap colour.
const juce::Colour potColour { 0xff787a76u };
constexpr float potRadius = 4.7f; // u
constexpr float switchRadius = 4.4f; // u
constexpr float presenceStartDeg = -150.0f;
constexpr float presenceStepDeg = 38.0f;
/** How far the pot faces draw from their centre, in knob radii: the pot's bounds. */
constexpr float potFaceReach = 0.5f / 0.3f;
/** How far the switch face draws from its centre, in knob radii: the switch's bounds. */
constexpr float switchFaceReach = 3.9f / 2.0f;

// Position 0 is at -150° and position 5 at -150 + 5 · 38 = 40°.
float presenceDeg (int j)
{
    return presenceStartDeg + presenceStepDeg * float (j);
}
} // namespace

Studer017ModulePanel::Studer017ModulePanel (juce::AudioProcessorValueTreeState& apvts)
    : treble (treeParam (apvts, kol::id::s017Treble), -8.0f, 8.0f, potColour)
    , presence (treeParam (apvts, kol::id::s017Presence), -8.0f, 8.0f, potColour)
    , bass (treeParam (apvts, kol::id::s017Bass), -8.0f, 8.0f, potColour)
    , presenceFreq (treeParam (apvts, kol::id::s017PresenceFreq), { "600", "1k", "1.5k", "1.9k", "2.5k", "2.8k" },
          juce::Colour (0xffc81c24u))
    , inToggle ("IN")
{
    for (auto* pot : { &treble, &presence, &bass })
        pot->face = cachedPotFace (gainFace, potFaceReach);
    presenceFreq.scaledLegends = true;
    // The same constants feed presenceDeg, so the switch's own positions agree with the legends
    // and pointer that presenceFace draws.
    presenceFreq.startDeg = presenceStartDeg;
    presenceFreq.stepDeg = presenceStepDeg;
    // Matches the 1.55r at which presenceFace draws the legends; change both together.
    presenceFreq.legendRadius = 1.55f;
    // Copies of this lambda share one cache through the shared_ptr. The pointer also lets draw
    // change the cache although the captures of a non-mutable lambda are const.
    presenceFreq.face = [picture = std::make_shared<FaceCache<std::pair<int, int>>>()] (
                            juce::Graphics& g, P c, float r, const juce::StringArray& labels, int selected, int hover)
    {
        // The key holds what changes the face in use: the selected position and the hovered one.
        // The labels are given once, at construction.
        picture->draw (g, faceSquare (c, r, switchFaceReach), { selected, hover },
            [&] (juce::Graphics& fg, juce::Rectangle<float>) { presenceFace (fg, c, r, labels, selected, hover); });
    };

    for (auto* c : std::initializer_list<juce::Component*> { &treble, &presence, &bass, &presenceFreq, &inToggle })
        addAndMakeVisible (c);

    treble.setTooltip ("TREBLE  -  8kHz Shelf, +-8dB in 2dB-Schritten");
    presence.setTooltip ("PRESENCE  -  LC-Resonanz-Bell, +-8dB");
    bass.setTooltip ("BASS  -  80Hz Shelf, +-8dB in 2dB-Schritten");
    presenceFreq.setTooltip ("PRESENCE Frequenz  -  LC-Tap 600Hz..2.8kHz");
    inToggle.setTooltip ("EQ IN");

    bypassAttachment = std::make_unique<juce::ParameterAttachment> (
        treeParam (apvts, kol::id::s017Bypass),
        [this] (float bypass)
        {
            // A value that fails the check leaves the toggle as it was.
            if (!isShowableValue (bypass))
                return;
            // The parameter says bypass and the button says IN, so the sense is reversed: 0 shows
            // as in, 1 as out. Without dontSendNotification the update could run onClick and write
            // the value back as a new gesture.
            inToggle.setToggleState (bypass < 0.5f, juce::dontSendNotification);
            repaint();
        },
        nullptr);
    // The reverse mapping of the callback above: IN on writes 0, IN off writes 1, as one complete
    // gesture so that a host sees a single edit.
    inToggle.onClick
        = [this] { bypassAttachment->setValueAsCompleteGesture (inToggle.getToggleState() ? 0.0f : 1.0f); };
    // Brings the toggle in line with the parameter now; otherwise it would show its default state
    // until the first change.
    bypassAttachment->sendInitialUpdate();
}

Studer017ModulePanel::~Studer017ModulePanel() = default;

void Studer017ModulePanel::resized()
{
    const auto W = float (getWidth()), u = float (getHeight()) / 100.0f;
    // At a height of 500 px u is 5 and s is 4.7 · 5 / 0.3 = 78.3, rounded to a 78 px square. The
    // pots' radius field stays 0, so they take their drawn radius from this square.
    const auto s = potRadius * u / 0.3f;
    for (const auto& [pot, y] : { std::pair { &presence, 24.7f }, { &treble, 74.8f }, { &bass, 89.3f } })
        pot->setBounds (ssl::rounded (0.66f * W - s / 2.0f, y * u - s / 2.0f, s, s));

    const auto t = switchRadius * u * 3.9f;
    presenceFreq.setBounds (ssl::rounded (0.66f * W - t / 2.0f, 42.0f * u - t / 2.0f, t, t));
    presenceFreq.radius = switchRadius * u;
    // The centre comes from the rounded side, so that it is the true middle of the bounds. At u =
    // 5, t is 85.8 and the side 86, which puts the centre at 43 rather than 42.9.
    const auto side = float (juce::roundToInt (t));
    presenceFreq.centreOverride = { side / 2.0f, side / 2.0f };

    // paintInButton takes the drawn button's place and size from these bounds, so moving the
    // toggle moves the picture with it.
    inToggle.setBounds (ssl::rounded (0.4f * W - 2.8f * u, 57.6f * u - 2.8f * u, 5.6f * u, 5.6f * u));
}

void Studer017ModulePanel::gainFace (juce::Graphics& g, P c, float r, float angle)
{
    // Derives the scale from the radius passed in, as the function has no access to the panel's
    // height; text and dots thus grow with the knob.
    const auto s = r / potRadius, h = 1.45f * r;
    const std::pair<float, const char*> legends[] { { -135.0f, "8" }, { -67.0f, "4" }, { -30.0f, "-" }, { 0.0f, "0" },
        { 30.0f, "+" }, { 67.0f, "4" }, { 135.0f, "8" } };
    for (const auto& [deg, legend] : legends)
    {
        const auto sign = legend[0] == '-' || legend[0] == '+';
        n73::text (g, legend, apiPointOnCircle (c, deg * n73::radPerDeg, h), (sign ? 1.1f : 1.0f) * 2.1f * s, 0.92f,
            juce::Justification::centred, n73::ink);
    }
    // Nine dots 33.75° apart cover -135° to 135°, with k = 4 at the top. On the pots' -8 to 8
    // travel each gap is 16 / 8 = 2 units.
    for (int k = 0; k < 9; ++k)
        n73::shape::disc (g, apiPointOnCircle (c, (-135.0f + 33.75f * float (k)) * n73::radPerDeg, 1.3f * r), 0.22f * s,
            n73::ink.withAlpha (0.9f));
    n73::cylKnob (g, c, r, angle, juce::Colour (0xff0e0e10u), true);
}

void Studer017ModulePanel::presenceFace (
    juce::Graphics& g, P c, float r, const juce::StringArray& labels, int selected, int hover)
{
    // The selected and the hovered legend are drawn at full strength, the others at 0.88. An index
    // that matches no label simply brightens nothing.
    for (int j = 0; j < labels.size(); ++j)
        n73::text (g, labels[j], apiPointOnCircle (c, presenceDeg (j) * n73::radPerDeg, 1.55f * r),
            2.1f * r / switchRadius, j == selected || j == hover ? 1.0f : 0.88f, juce::Justification::centred,
            n73::ink);
    n73::cylKnob (g, c, r, presenceDeg (selected) * n73::radPerDeg, juce::Colour (0xffce1a22u), false);
}

void Studer017ModulePanel::paint (juce::Graphics& g)
{
    // Only the plate is cached, so paintPlate must not depend on the toggle or a parameter: the
    // picture would go stale. The button changes look with its state and is painted fresh on top.
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
    paintInButton (g);
}

void Studer017ModulePanel::paintPlate (juce::Graphics& g) const
{
    using namespace n73::shape;
    const auto b = getLocalBounds().toFloat();
    const auto W = b.getWidth(), u = b.getHeight() / 100.0f;
    g.setGradientFill (linear (n73::argb (0xff202124), b.getTopLeft(), n73::argb (0xff0e0f11), b.getBottomRight()));
    g.fillRoundedRectangle (b, 0.5f * u);
    n73::speckleEvery (g, b, 169, 70.0f, 0.035f);
    n73::bevel (g, b, 0.16f, 0.6f);
    g.setColour (n73::argb (0xff030304));
    g.drawRoundedRectangle (b.getX() + 0.5f, b.getY() + 0.5f, W - 1.0f, b.getHeight() - 1.0f, 0.5f * u, 1.0f);

    const P hole (0.28f * W, 94.7f * u);
    // The light disc is larger and 0.2u lower than the hole drawn over it, so what remains is a
    // bright lower rim, 0.3u at its widest.
    disc (g, hole.translated (0.0f, 0.2f * u), 1.1f * u, white (0.2f));
    disc (g, hole, u, n73::argb (0xff030304));

    // The lamp has fixed colours and follows no state, which is why it can be part of the cached
    // plate.
    const P pilot (0.16f * W, 12.7f * u);
    disc (g, pilot, 1.4f * u, black (0.6f));
    disc (g, pilot, u, n73::argb (0xff562c14));
    g.setColour (white (0.25f));
    g.fillEllipse (pilot.x - 0.6f * u, pilot.y - 0.7f * u, 0.8f * u, 0.5f * u);

    n73::text (g, "017 EQ", { 0.62f * W, 3.8f * u }, 3.1f * u, 0.95f, juce::Justification::left, n73::ink);
    const auto symbol = n73::ink.withAlpha (0.9f);
    // The glyphs stand left of the pots they describe: the bell level with presence, the high
    // shelf 3.6u above treble's centre and the low shelf 4.3u above bass's. Moving a pot in
    // resized means moving its glyph here.
    n73::glyph (g, n73::Glyph::bell, { 0.17f * W, 24.7f * u }, 4.4f * u, symbol);
    n73::glyph (g, n73::Glyph::highShelf, { 0.17f * W, 71.2f * u }, 4.4f * u, symbol);
    n73::glyph (g, n73::Glyph::lowShelf, { 0.17f * W, 85.0f * u }, 4.4f * u, symbol);
    n73::text (g, "EQ IN", { 0.58f * W, 56.6f * u }, 2.5f * u, 0.95f, juce::Justification::left, n73::ink);
}

void Studer017ModulePanel::paintInButton (juce::Graphics& g) const
{
    using namespace n73::shape;
    const auto box = inToggle.getBounds().toFloat();
    const auto c = box.getCentre();
    // Half the shorter side, so the button stays round and inside its box even if rounding makes
    // the sides differ.
    const auto R = 0.5f * std::min (box.getWidth(), box.getHeight());
    const auto in = inToggle.getToggleState();
    n73::shadow (g, c, 1.05f * R);
    g.setGradientFill (
        linear (n73::argb (0xff5a5c60), at (c, R, -0.7f, -0.7f), n73::argb (0xff08080a), at (c, R, 0.8f, 0.9f)));
    disc (g, c, R);
    const auto rc = 0.86f * R;
    // The cap sits 0.04R low when in and 0.03R high when out. With R = 14 that is 0.56 px down or
    // 0.42 px up, and the gradient and highlight follow because they are placed from cap.
    const P cap (c.x, c.y + (in ? 0.04f : -0.03f) * R);
    g.setGradientFill (radial (n73::argb (in ? 0xff222226 : 0xff3a3a3e), at (cap, rc, -0.5f, -0.6f),
        n73::argb (0xff060608), at (cap, rc, 0.8f, 0.9f)));
    disc (g, cap, rc);
    g.setColour (white (in ? 0.12f : 0.28f));
    g.fillEllipse (cap.x - 0.6f * rc, cap.y - 0.85f * rc, 0.9f * rc, 0.4f * rc);
}
