/*
 * Draws and lays out a preamplifier strip with one knob and four keys tied to plug-in parameters.
 * The constructor binds the controls, and resized() places them from the current size. Painting
 * has two layers: paintPlate() fills a cached picture with what depends on size alone, and paint()
 * then adds the 48V lamp, which follows its key. The lamp and the knob's scale take their
 * positions from the controls' bounds, so resized() has to run before either is drawn.
 */
#include "panels/console/Ssl9kjPreModulePanel.h"

#include "panels/console/SslPlate.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/Geometry.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PlatePainters.h"

namespace
{

const juce::Colour lampRed { 0xffe6281eu };

} // namespace

Ssl9kjPreModulePanel::Ssl9kjPreModulePanel (juce::AudioProcessorValueTreeState& apvts)
    : gainKnob (ssl::param (apvts, "preamp.ssl9kj.gain"), 15.0f, 75.0f, juce::Colour (0xff4280c0u))
    , padKey ("20dB PAD")
    , hizKey ("HIGH Z")
    , polarityKey (n73::utf8 ("\xc3\x98"))
    , phantomKey ("48V")
    , lineZone ("LINE-Trimm: nicht modelliert (Deko).")
    , busZone ("BUS-Trimm / Bus-Routing: nicht modelliert (Deko).")
    , routingZone ("48-Bus-Routing: nicht modelliert (Deko).")
{
    gainKnob.skirted = true;
    addAndMakeVisible (gainKnob);
    for (auto* key : { &padKey, &hizKey, &polarityKey, &phantomKey })
    {
        key->textScale = 0.52f;
        addAndMakeVisible (key);
    }
    for (auto* zone : { &lineZone, &busZone, &routingZone })
        addAndMakeVisible (zone);

    // The attachments tie each key to its parameter. They are declared after the keys in the
    // class, so they are destroyed first and can still detach from live buttons.
    ssl::bindKeys (apvts, attachments,
        { { &padKey, "preamp.ssl9kj.pad" }, { &hizKey, "preamp.ssl9kj.hiz" },
            { &polarityKey, "preamp.ssl9kj.polarity" }, { &phantomKey, "preamp.ssl9kj.phantom" } });

    gainKnob.setTooltip ("MIC GAIN - +15..+75 dB (im Plugin: 45 dB = Unity)");
    padKey.setTooltip ("PAD - 20 dB Daempfung");
    hizKey.setTooltip ("HIGH Z - Hochohm-Eingang (nur Anzeige, keine Klangwirkung)");
    polarityKey.setTooltip ("Polaritaet umkehren");
    phantomKey.setTooltip ("48 V Phantomspeisung (nur Anzeige, keine Klangwirkung)");

    // The lamp lies outside the key's bounds, so a repaint of the key alone would leave it stale.
    // The area is passed as a function because the key has no bounds yet during construction.
    repaintOnToggle (phantomKey, *this, [this] { return phantomLampArea(); });
}

Ssl9kjPreModulePanel::~Ssl9kjPreModulePanel() = default;

void Ssl9kjPreModulePanel::resized()
{
    const auto w = float (getWidth()), u = float (getHeight()) / 100.0f;
    const auto s = int (11.0f * u);
    // The box is 11u square and sits int (u) above the 81u line. At 231 × 759, u is 7.59 and s is
    // 83, which gives x = 69 - 41 = 28 and y = 614 - 41 - 7 = 566.
    gainKnob.setBounds (int (0.3f * w) - s / 2, int (81.0f * u) - s / 2 - int (u), s, s);
    polarityKey.setBounds (ssl::rounded (0.57f * w, 61.6f * u, 0.3f * w, 4.8f * u));
    phantomKey.setBounds (ssl::rounded (0.57f * w, 74.1f * u, 0.3f * w, 4.8f * u));
    padKey.setBounds (ssl::rounded (0.1f * w, 88.6f * u, 0.4f * w, 4.8f * u));
    hizKey.setBounds (ssl::rounded (0.55f * w, 88.6f * u, 0.34f * w, 4.8f * u));
    lineZone.setBounds (ssl::rounded (0.3f * w - 5.0f * u, 58.0f * u, 10.0f * u, 11.0f * u));
    busZone.setBounds (ssl::rounded (0.3f * w - 5.0f * u, 44.0f * u, 10.0f * u, 10.0f * u));
    routingZone.setBounds (ssl::rounded (0.04f * w, 3.0f * u, 0.92f * w, 37.0f * u));
}

// Derived from the key's placed bounds, so the lamp moves with the key when its layout in
// resized() changes.
juce::Point<float> Ssl9kjPreModulePanel::phantomLamp() const
{
    const auto u = float (getHeight()) / 100.0f;
    const auto key = phantomKey.getBounds();
    return { float (key.getRight()) + 2.0f * u, float (key.getY() + key.getHeight() / 2) };
}

juce::Rectangle<int> Ssl9kjPreModulePanel::phantomLampArea() const
{
    // n73::led glows out to 2.2 radii; the lamp has radius 0.8u.
    return glowArea (phantomLamp(), 2.2f * 0.8f * float (getHeight()) / 100.0f);
}

void Ssl9kjPreModulePanel::paint (juce::Graphics& g)
{
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
    // Drawn over the plate on each paint, because the toggle state can change while the size, and
    // with it the cached picture, stays the same.
    n73::led (g, phantomLamp(), 0.8f * float (getHeight()) / 100.0f, lampRed, phantomKey.getToggleState());
}

void Ssl9kjPreModulePanel::paintPlate (juce::Graphics& g) const
{
    const auto W = float (getWidth()), u = float (getHeight()) / 100.0f;
    ssl::stripPlate (g, getLocalBounds(), 9003);
    ssl::stripScrews (g, W, u);

    // A painted grid of 24 keys, none of them a control. Columns start at 0.08 W and step by 0.22
    // W, so the last one ends at 0.92 W; the rows and their lamps stay above the dividing line at
    // 41u. A wider pitch or another row would also need a larger routingZone.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
        {
            const juce::Rectangle<float> key (
                (0.08f + 0.22f * float (c)) * W, (4.0f + 6.2f * float (r)) * u, 0.18f * W, 3.4f * u);
            g.setColour (juce::Colour (0xff121315u));
            g.fillRoundedRectangle (key, 0.4f * u);
            const auto cap = ssl::inset (key, 0.35f * u);
            g.setColour (juce::Colour (0xff969896u));
            g.fillRoundedRectangle (cap, 0.3f * u);
            // The lit lamps form a fixed pattern that reflects no routing state: row 0 lights
            // columns 0 and 3, row 1 column 2, row 2 column 1, and then it repeats.
            n73::led (g, { key.getX() + 0.09f * W, key.getY() + 4.7f * u }, 0.55f * u, lampRed, (r + c) % 3 == 0);
        }

    g.setColour (juce::Colour (0xffe8e6deu).withAlpha (0.85f));
    g.fillRect (0.04f * W, 41.0f * u, 0.92f * W, 0.25f * u);
    ssl::engrave (g, "BUS", { 0.3f * W, 55.0f * u }, 1.8f * u, 0.9f);
    n73::blackSkirtKnob (g, { 0.3f * W, 49.0f * u }, 3.2f * u, 0.6f, juce::Colour (0xff303234u));
    ssl::engrave (g, "LINE", { 0.3f * W, 70.0f * u }, 1.9f * u, 0.9f);
    n73::blackSkirtKnob (g, { 0.3f * W, 64.0f * u }, 3.6f * u, -0.8f, juce::Colour (0xffd6342cu));

    g.setColour (juce::Colour (0xffe8e6deu));
    g.setFont (n73::font (2.4f * u));
    g.drawText ("MIC", juce::Rectangle<int> (int (0.05f * W), int (74.0f * u), int (0.5f * W), int (2.8f * u)),
        juce::Justification::centredLeft, true);

    const auto c = gainKnob.getBounds().toFloat().getCentre();
    // The labels ask the knob for the angle of each value, so they stay in line with its pointer
    // if the knob's range or position changes. The values themselves must lie inside the 15 to 75
    // range given in the constructor.
    for (const auto& [value, text] : { std::pair { 15.0f, "+15" }, { 45.0f, "+45" }, { 75.0f, "+75" } })
        ssl::engrave (g, text, apiPointOnCircle (c, gainKnob.angleFor (value), 6.0f * u), 1.9f * u, 0.9f);
    ssl::engrave (g, "dB", { c.x, c.y + 5.8f * u }, 1.9f * u, 0.85f);

    ssl::stripBottom (g, getLocalBounds(), u);
    ssl::engrave (g, "SSL 9000 J  INPUT", { 0.5f * W, 96.4f * u }, 1.6f * u, 0.9f);
}
