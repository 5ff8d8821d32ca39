/*
 * Lays out and paints an equaliser faceplate with four bands of knobs, shelf keys and a bottom row
 * of keys with lamps. A single table of knob faces gives both the layout and the engraving their
 * positions. The plate, with its scales, captions and imitation keys, is drawn through a cache,
 * and the four lamps are painted over it from the current key states. Engraving is placed around
 * the knobs' actual bounds, so resized must come before painting.
 */
#include "panels/console/Ssl9kjModulePanel.h"

#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/PaintShapes.h"

#include <array>

namespace
{

using Panel = Ssl9kjModulePanel;
using P = juce::Point<float>;

// The marks at the two ends and the middle of the ±20 dB range, shared by the four gain knobs.
const ssl::ScaleLabels gainLabels { { -20.0f, "-" }, { 0.0f, "0" }, { 20.0f, "+" } };
// The number sets the angle through the knob and the text is what gets engraved, and the two need
// not agree: the mark at parameter value 7 reads "2.5".
const ssl::ScaleLabels qLegend { { 7.0f, "2.5" }, { 4.0f, "2" }, { 2.0f, "1.5" }, { 1.0f, "1" }, { 0.5f, ".7" } };

/** A knob's place on the faceplate, in painting order: its centre, its scale (the Q knobs draw
    the Q legend and bells instead) and its caption. */
struct KnobFace
{
    SslKnob Panel::*knob;
    float fx, fy;
    ssl::ScaleLabels labels;
    const char* caption; ///< none for the Q knobs
};

// Built once on the first call, taking copies of the label lists above. The entries point to
// members rather than to knobs, so the table serves any panel, and a knob left out would get
// neither bounds nor engraving.
const std::vector<KnobFace>& knobFaces()
{
    static const std::vector<KnobFace> faces {
        { &Panel::hfGain, 0.26f, 6.5f, gainLabels, "dB" },
        { &Panel::hfFreq, 0.74f, 13.4f,
            { { 1500.0f, "1.5" }, { 3000.0f, "3" }, { 5000.0f, "5" }, { 8000.0f, "8" }, { 12000.0f, "12" },
                { 16000.0f, "16" } },
            "kHz" },
        { &Panel::hmfGain, 0.26f, 22.0f, gainLabels, "dB" },
        { &Panel::hmfFreq, 0.74f, 27.6f,
            { { 600.0f, ".6" }, { 1000.0f, "1" }, { 2000.0f, "2" }, { 3000.0f, "3" }, { 5000.0f, "5" },
                { 7000.0f, "7" } },
            "kHz" },
        { &Panel::hmfQ, 0.26f, 35.6f, qLegend, nullptr },
        { &Panel::lmfGain, 0.26f, 51.6f, gainLabels, "dB" },
        { &Panel::lmfFreq, 0.74f, 56.8f,
            { { 60.0f, ".06" }, { 150.0f, ".15" }, { 300.0f, ".3" }, { 600.0f, ".6" }, { 1200.0f, "1.2" },
                { 2500.0f, "2.5" } },
            "kHz" },
        { &Panel::lmfQ, 0.26f, 64.2f, qLegend, nullptr },
        { &Panel::lfFreq, 0.74f, 72.8f,
            { { 30.0f, "30" }, { 60.0f, "60" }, { 100.0f, "100" }, { 160.0f, "160" }, { 300.0f, "300" },
                { 450.0f, "450" } },
            "Hz" },
        { &Panel::lfGain, 0.26f, 80.4f, gainLabels, "dB" },
    };
    return faces;
}

/** Lamp colours of the bottom row: EQ (in circuit), SPLT, E, SC. */
const juce::Colour lampColours[4] { juce::Colour (0xff50d246u), juce::Colour (0xffecdc3cu), juce::Colour (0xffdc3228u),
    juce::Colour (0xffdc3228u) };

juce::Point<float> knobCentre (const SslKnob& knob)
{
    // Keeps half pixels: a knob at x 0 with a width of 79 has its centre at 39.5.
    return knob.getBounds().toFloat().getCentre();
}

} // namespace

Ssl9kjModulePanel::Ssl9kjModulePanel (juce::AudioProcessorValueTreeState& apvts, const std::atomic<float>& levelIn)
    : level (levelIn)
    , hfGain (ssl::param (apvts, "eq.ssl9kj.hfGainDb"), -20.0f, 20.0f, red)
    , hfFreq (ssl::param (apvts, "eq.ssl9kj.hfFrequencyHz"), 1500.0f, 16000.0f, red)
    , hmfGain (ssl::param (apvts, "eq.ssl9kj.hmfGainDb"), -20.0f, 20.0f, green)
    , hmfFreq (ssl::param (apvts, "eq.ssl9kj.hmfFrequencyHz"), 600.0f, 7000.0f, green)
    , hmfQ (ssl::param (apvts, "eq.ssl9kj.hmfQ"), 0.5f, 7.0f, green)
    , lmfGain (ssl::param (apvts, "eq.ssl9kj.lmfGainDb"), -20.0f, 20.0f, blue)
    , lmfFreq (ssl::param (apvts, "eq.ssl9kj.lmfFrequencyHz"), 60.0f, 2500.0f, blue)
    , lmfQ (ssl::param (apvts, "eq.ssl9kj.lmfQ"), 0.5f, 7.0f, blue)
    , lfGain (ssl::param (apvts, "eq.ssl9kj.lfGainDb"), -20.0f, 20.0f, dark)
    , lfFreq (ssl::param (apvts, "eq.ssl9kj.lfFrequencyHz"), 30.0f, 450.0f, dark)
    , hfShelfKey ("SHELF")
    , lfShelfKey ("SHELF")
    , eKey ("E")
    , eqKey ("EQ")
    , splitZone ("SPLT  -  EQ/Filter-Split ist nicht modelliert (dekorativ)")
    , scZone ("SC  -  EQ-in-Sidechain ist nicht modelliert (dekorativ)")
{
    for (auto* knob : { &hfGain, &hfFreq, &hmfGain, &hmfFreq, &hmfQ, &lmfGain, &lmfFreq, &lmfQ, &lfGain, &lfFreq })
    {
        knob->skirted = true;
        addAndMakeVisible (knob);
    }
    // The frequency and Q ranges all start above zero, as a logarithm needs. The gain ranges run
    // from -20 to 20 and must stay linear.
    for (auto* knob : { &hfFreq, &hmfFreq, &lmfFreq, &lfFreq })
        knob->logScale = true;
    // The Q knobs are the only ones here that are inverted as well as logarithmic. Their legend is
    // placed through the knob's angleFor, so these flags have to be set before the plate is
    // painted.
    for (auto* knob : { &hmfQ, &lmfQ })
    {
        knob->logScale = true;
        knob->inverted = true;
    }

    for (auto* key : { &hfShelfKey, &lfShelfKey, &eKey, &eqKey })
    {
        key->textScale = 0.52f;
        addAndMakeVisible (key);
    }
    addAndMakeVisible (splitZone);
    addAndMakeVisible (scZone);

    ssl::bindKeys (apvts, attachments,
        { { &hfShelfKey, "eq.ssl9kj.hfBell" }, { &lfShelfKey, "eq.ssl9kj.lfBell" }, { &eKey, "eq.ssl9kj.eSeries" },
            { &eqKey, "eq.ssl9kj.bypass" } });

    eqKey.setTooltip ("EQ  -  Band-Sektion in circuit / bypass");
    eKey.setTooltip ("E  -  E-Series-Ersatzkarten (Kurven + Farbe)");
    hfShelfKey.setTooltip ("HF SHELF  -  Shelf statt Bell");
    lfShelfKey.setTooltip ("LF SHELF  -  Shelf statt Bell");
    hfFreq.setTooltip ("HF FREQ  -  1.5..16 kHz");
    hfGain.setTooltip ("HF GAIN  -  +/-20 dB");
    hmfFreq.setTooltip ("HMF FREQ  -  600..7000 Hz");
    hmfGain.setTooltip ("HMF GAIN  -  +/-20 dB (E: Q waechst mit Gain)");
    hmfQ.setTooltip ("HMF Q  -  0.5..7");
    lmfFreq.setTooltip ("LMF FREQ  -  60..2500 Hz");
    lmfGain.setTooltip ("LMF GAIN  -  +/-20 dB (E: Q waechst mit Gain)");
    lmfQ.setTooltip ("LMF Q  -  0.5..7");
    lfFreq.setTooltip ("LF FREQ  -  30..450 Hz");
    lfGain.setTooltip ("LF GAIN  -  +/-20 dB");

    // Lamps 1 and 3 belong to the decorative SPLT and SC keys and never light, so lamps 0 and 2
    // are the only ones that need repainting on a toggle.
    repaintOnToggle (eqKey, *this, [this] { return lampArea (0); });
    repaintOnToggle (eKey, *this, [this] { return lampArea (2); });
}

Ssl9kjModulePanel::~Ssl9kjModulePanel() = default;

void Ssl9kjModulePanel::resized()
{
    const auto w = float (getWidth()), u = float (getHeight()) / 100.0f;
    // All ten knobs share a side of 10.4u, so a knob reaches 5.2u from its centre. The label and
    // caption distances used when painting are chosen against that.
    for (const auto& face : knobFaces())
        (this->*face.knob).setBounds (ssl::knobSquare (face.fx * w, face.fy * u, 10.4f * u));
    hfShelfKey.setBounds (ssl::rounded (0.56f * w, 1.4f * u, 0.36f * w, 4.8f * u));
    lfShelfKey.setBounds (ssl::rounded (0.56f * w, 80.0f * u, 0.36f * w, 4.8f * u));
    // The four places in the bottom row start at 0.075 of the width and repeat every 0.22, in the
    // order EQ, SPLT, E, SC. lampCentre works out the same places by formula, so a change here has
    // to be made there too.
    eqKey.setBounds (ssl::rounded (0.075f * w, 90.0f * u, 0.2f * w, 4.6f * u));
    splitZone.setBounds (ssl::rounded (0.295f * w, 90.0f * u, 0.2f * w, 4.6f * u));
    eKey.setBounds (ssl::rounded (0.515f * w, 90.0f * u, 0.2f * w, 4.6f * u));
    scZone.setBounds (ssl::rounded (0.735f * w, 90.0f * u, 0.2f * w, 4.6f * u));
}

juce::Point<float> Ssl9kjModulePanel::lampCentre (int j) const
{
    const auto w = float (getWidth()), u = float (getHeight()) / 100.0f;
    // Rounds the left edge and the width separately, then halves the width as an integer, to
    // centre the lamp under the key in whole pixels. At a width of 250, lamp 2 starts at 0.515 ×
    // 250 = 128.75, rounded to 129, and half of 50 puts its centre at 154.
    const auto x = juce::roundToInt ((0.075f + 0.22f * float (j)) * w) + juce::roundToInt (0.2f * w) / 2;
    return { float (x), 96.6f * u };
}

bool Ssl9kjModulePanel::lampLit (int j) const
{
    // eqKey is bound to the bypass parameter, so the lamp is lit while the key is not toggled. The
    // E lamp follows its key directly.
    if (j == 0)
        return !eqKey.getToggleState();
    if (j == 2)
        return eKey.getToggleState();
    return false;
}

juce::Rectangle<int> Ssl9kjModulePanel::lampArea (int j) const
{
    // The 1.8u matches the halo that paint draws around a lit lamp. A larger halo there needs the
    // same value here, or its rim would remain after the lamp goes out.
    return glowArea (lampCentre (j), 1.8f * float (getHeight()) / 100.0f);
}

void Ssl9kjModulePanel::paint (juce::Graphics& g)
{
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });

    const auto u = float (getHeight()) / 100.0f;
    // Each lamp is a dark ring, then the lens, then, if lit, a translucent halo over both. An
    // unlit lens keeps its hue at 30 percent brightness, so its colour can still be told.
    for (int j = 0; j < 4; ++j)
    {
        const auto c = lampCentre (j);
        const auto colour = lampColours[j];
        const bool lit = lampLit (j);
        n73::shape::disc (g, c, 1.1f * u, juce::Colour (0xff0c0d0eu));
        n73::shape::disc (g, c, 0.8f * u, lit ? colour : colour.withMultipliedBrightness (0.3f));
        if (lit)
            n73::shape::disc (g, c, 1.8f * u, colour.withAlpha (0.25f));
    }
}

void Ssl9kjModulePanel::paintPlate (juce::Graphics& g) const
{
    const auto bounds = getLocalBounds();
    const auto W = float (getWidth()), u = float (getHeight()) / 100.0f;
    const auto innerW = std::max (0.0f, W - 2.0f);

    ssl::stripPlate (g, bounds, 9000);
    ssl::stripBottom (g, bounds, u);
    g.setColour (juce::Colour (0xff101112u));
    // Draws the line above the bottom row from x 2 to W - 2, since innerW has already lost two
    // pixels: a width of 232 gives a length of 228.
    g.fillRect (2.0f, 88.4f * u, innerW - 2.0f, 0.4f * u);
    ssl::stripScrews (g, W, u);

    // Each divider runs level at y1 as far as x1, slants to y2 at x2 and goes on level to the
    // right. The slants lead around staggered knobs: the first drops from 14.6u to 21u because
    // hfFreq on the right reaches down to 18.6u. The middle one has equal heights and is a
    // straight line.
    for (const auto& [y1, y2, x1, x2] : { std::array { 14.6f, 21.0f, 0.45f, 0.66f },
             std::array { 43.2f, 43.2f, 0.5f, 0.5f }, std::array { 72.4f, 65.0f, 0.3f, 0.44f } })
        ssl::divider (
            g, { { 0.03f * W, y1 * u }, { x1 * W, y1 * u }, { x2 * W, y2 * u }, { 0.97f * W, y2 * u } }, u, ink);

    g.setColour (ink);
    g.setFont (n73::font (2.4f * u));
    // Only the first entry spells out std::pair; it fixes the element type for the braced ones
    // that follow.
    for (const auto& [name, y] : { std::pair { "HF", 1.0f }, { "HMF", 15.6f }, { "LMF", 44.8f }, { "LF", 73.4f } })
        g.drawText (name, juce::Rectangle<int> (int (0.05f * W), int (y * u), int (0.4f * W), int (2.8f * u)),
            juce::Justification::centredLeft, false);

    for (const auto& face : knobFaces())
    {
        const auto& knob = this->*face.knob;
        // A missing caption is what marks a Q knob in the table, so giving one a caption would
        // replace its bell symbols with plain text.
        if (face.caption == nullptr)
            qScale (g, knob);
        else
        {
            scale (g, knob, face.labels);
            caption (g, knob, face.caption);
        }
    }

    // The zones' bounds serve as the keys' outlines, so the plate has to be redrawn if the zones
    // move.
    paintedKey (g, splitZone.getBounds(), "SPLT");
    paintedKey (g, scZone.getBounds(), "SC");
}

void Ssl9kjModulePanel::scale (juce::Graphics& g, const SslKnob& knob, const ssl::ScaleLabels& labels) const
{
    const auto u = float (getHeight()) / 100.0f;
    const auto c = knobCentre (knob);
    g.setFont (n73::font (2.05f * u));
    g.setColour (ink.withAlpha (0.9f));
    for (const auto& [value, text] : labels)
    {
        // Labels sit 6.1u from the centre, 0.9u beyond the middle of the knob's side. The box of
        // 5.2u by 2.4u is shifted back by half its size so that the text is centred on that point.
        const auto p = apiPointOnCircle (c, knob.angleFor (value), 6.1f * u);
        g.drawText (text,
            juce::Rectangle<int> (int (p.x - 2.6f * u), int (p.y - 1.2f * u), int (5.2f * u), int (2.4f * u)),
            juce::Justification::centred, true);
    }
}

void Ssl9kjModulePanel::qScale (juce::Graphics& g, const SslKnob& knob) const
{
    scale (g, knob, qLegend);
    const auto u = float (getHeight()) / 100.0f;
    const auto c = knobCentre (knob);
    // The symbols' baseline. stroke subtracts dy from it, so positive values go up: the point
    // (-1.9, 1.6) ends 4.8u below the knob's centre.
    const auto base = c.y + 6.4f * u;
    const auto stroke = [&] (std::initializer_list<std::pair<float, float>> points)
    {
        juce::Path path;
        bool first = true;
        for (const auto& [dx, dy] : points)
        {
            const P q (c.x + dx * u, base - dy * u);
            if (first)
                path.startNewSubPath (q);
            else
                path.lineTo (q);
            first = false;
        }
        g.strokePath (path, juce::PathStrokeType (0.3f * u));
    };
    g.setColour (ink.withAlpha (0.85f));
    // A narrow peak on the left and a wide, flat-topped one on the right, one for either end of
    // the Q range.
    stroke ({ { -3.6f, 0.0f }, { -2.4f, 0.0f }, { -1.9f, 1.6f }, { -1.4f, 0.0f }, { -0.2f, 0.0f } });
    stroke ({ { 0.4f, 0.0f }, { 1.2f, 0.0f }, { 1.6f, 1.6f }, { 3.0f, 1.6f }, { 3.4f, 0.0f }, { 4.2f, 0.0f } });
}

void Ssl9kjModulePanel::caption (juce::Graphics& g, const SslKnob& knob, const juce::String& text) const
{
    const auto u = float (getHeight()) / 100.0f;
    const auto c = knobCentre (knob);
    g.setFont (n73::font (1.9f * u));
    g.setColour (ink.withAlpha (0.85f));
    // The box starts 4.4u below the centre, inside the knob's square of 5.2u half height, and ends
    // at 6.8u.
    g.drawText (text, juce::Rectangle<int> (int (c.x - 4.0f * u), int (c.y + 4.4f * u), int (8.0f * u), int (2.4f * u)),
        juce::Justification::centred, false);
}

void Ssl9kjModulePanel::paintedKey (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text) const
{
    const auto u = float (getHeight()) / 100.0f;
    const auto a = area.toFloat();
    g.setColour (juce::Colour (0xff0e0f11u));
    g.fillRoundedRectangle (a, 0.6f * u);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawRoundedRectangle (a.reduced (0.2f * u), 0.6f * u, 0.15f * u);

    // The cap is built from back to front: a shadow shifted down by 0.35u, the body, a lighter
    // band over the top 42 percent and a thin highlight. Another order would cover the shading.
    const auto cap = ssl::inset (a, 0.6f * u);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (cap.translated (0.0f, 0.35f * u), 0.5f * u);
    g.setColour (juce::Colour (0xff4e5052u));
    g.fillRoundedRectangle (cap, 0.5f * u);
    g.setColour (juce::Colour (0xff606264u));
    g.fillRect (cap.withHeight (0.42f * cap.getHeight()));
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.fillRect (cap.getX() + 0.4f * u, cap.getY(), cap.getWidth() - 0.8f * u, 0.14f * u);

    g.setColour (juce::Colour (0xffc4c4beu));
    // Matches the textScale of 0.52 set on the real keys in the constructor, so that painted and
    // working keys carry lettering of the same proportion.
    g.setFont (n73::font (0.52f * a.getHeight()));
    g.drawFittedText (text, area, juce::Justification::centred, 1);
}
