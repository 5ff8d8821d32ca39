/*
 * Binds the 550A card's switches and keys to their parameters, lays them out and paints the plate
 * behind them. Three keys use JUCE's button attachments, while the IN key is wired by hand because
 * it shows the opposite of the bypass parameter. A change of that parameter sets the key and
 * repaints the panel, whose lamp reads the key's state. The painted captions take their x
 * positions from the keys' bounds, so resized() has to run before the plate is painted.
 */
#include "panels/classic/Api550aModulePanel.h"

#include "core/ParamIds.h"
#include "panels/classic/ApiCardPlate.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/PaintShapes.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/RotaryDrag.h"
#include "panels/kit/TreeParam.h"

namespace
{
using n73::shape::black;
using n73::shape::white;

const juce::Colour captionColour { 0xffe8e8e2u };
const juce::Colour blue { 0xff28b0eeu };

juce::StringArray labels (std::initializer_list<const char*> texts)
{
    juce::StringArray a;
    for (const auto* t : texts)
        a.add (t);
    return a;
}

/** The integer square of the given side whose float centre is (cx, cy). */
juce::Rectangle<int> squareAt (float cx, float cy, float side)
{
    // Corner and side are rounded separately, so the real centre can be slightly off the requested
    // one. The LF key at 300 x 1050 asks for 73.2 with a side of 58.8 and gets x = 44 and side 59,
    // centred on 73.5.
    return { juce::roundToInt (cx - side / 2.0f), juce::roundToInt (cy - side / 2.0f), juce::roundToInt (side),
        juce::roundToInt (side) };
}
} // namespace

Api550aModulePanel::Api550aModulePanel (juce::AudioProcessorValueTreeState& tree)
    : highBand (treeParam (tree, kol::id::apiHighFreqHz), treeParam (tree, kol::id::apiHighGain), "HF", "kHz",
        labels ({ "2.5", "5", "7", "10", "12.5", "15", "20" }))
    , midBand (treeParam (tree, kol::id::apiMidFreqHz), treeParam (tree, kol::id::apiMidGain), "MF", "kHz",
          labels ({ ".2", ".4", ".6", ".8", "1.5", "3", "5" }))
    , lowBand (treeParam (tree, kol::id::apiLowFreqHz), treeParam (tree, kol::id::apiLowGain), "LF", "Hz",
          labels ({ "30", "40", "50", "100", "200", "300", "400" }))
    , lfKey ("LF")
    , hfKey ("HF")
    , inKey ("IN")
    , filterToggle ("FLTR")
{
    for (auto* c : std::initializer_list<juce::Component*> {
             &highBand, &midBand, &lowBand, &lfKey, &hfKey, &inKey, &filterToggle })
        addAndMakeVisible (c);

    lfKey.setTooltip ("LF Shelf (gedrueckt) / Glocke");
    hfKey.setTooltip ("HF Shelf (gedrueckt) / Glocke");
    filterToggle.setTooltip ("FLTR  -  Bandpass-Filter");
    inKey.setTooltip ("IN  -  EQ im Signalweg");

    // These three bind directly: key on means parameter on.
    lfShelfAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::apiLowShelf), lfKey);
    hfShelfAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::apiHighShelf), hfKey);
    bandpassAttachment
        = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::apiBandpass), filterToggle);

    // The IN key is the inverse of the bypass parameter, bound by hand: key on = equaliser in.
    bypassAttachment = std::make_unique<juce::ParameterAttachment> (
        treeParam (tree, kol::id::apiBypass),
        [this] (float v)
        {
            // A rejected value leaves both the key and the lamp as they were.
            if (!isShowableValue (v))
                return;
            // Bypass 0 gives key on, 1 gives key off. Without dontSendNotification the change
            // would count as a click, run onClick and write the value back to the parameter.
            inKey.setToggleState (v < 0.5f, juce::dontSendNotification);
            // The lamp belongs to the panel, not to the key, so the key's own repaint would not
            // update it.
            repaint();
        },
        nullptr);
    // Writes the inverse of the key's state: on stores 0, off stores 1. The complete gesture wraps
    // the change in a begin and an end, so a host sees one finished edit.
    inKey.onClick = [this] { bypassAttachment->setValueAsCompleteGesture (inKey.getToggleState() ? 0.0f : 1.0f); };
    // A plain ParameterAttachment does not report the current value by itself. Without this call
    // the key and lamp would keep their default state until the parameter first changed.
    bypassAttachment->sendInitialUpdate();
}

// Members are destroyed in reverse order of declaration, so the attachments at the end of the
// class go before the keys they refer to.
Api550aModulePanel::~Api550aModulePanel() = default;

void Api550aModulePanel::resized()
{
    const auto W = float (getWidth());
    const auto u = float (getHeight()) / 100.0f;

    const auto placeBand = [&] (ApiDualSwitch& band, float top, float knobY)
    {
        // Each strip is 24u tall and overlaps the next a little: HF ends at 32.3u while MF starts
        // at 31.0u. In the overlap the band added later lies in front.
        band.setBounds (0, juce::roundToInt (top * u), getWidth(), juce::roundToInt (24.0f * u));
        // The centre is in the band's own coordinates, so this needs the bounds set just before.
        // Subtracting the rounded y keeps the knob at its exact height on the card: with u = 10.5
        // the HF strip starts at 87, and 198.45 - 87 gives 111.45.
        band.centre = { 0.5f * W, knobY * u - float (band.getY()) };
        band.radius = 5.2f * u;
    };
    placeBand (highBand, 8.3f, 18.9f);
    placeBand (midBand, 31.0f, 41.6f);
    placeBand (lowBand, 54.0f, 64.6f);

    filterToggle.setBounds (squareAt (0.22f * W, 81.0f * u, 9.0f * u));
    lfKey.setBounds (squareAt (0.244f * W, 88.3f * u, 5.6f * u));
    hfKey.setBounds (squareAt (0.51f * W, 88.3f * u, 5.6f * u));
    inKey.setBounds (squareAt (0.776f * W, 88.3f * u, 5.6f * u));
}

// The lamp changes with the IN key, so it is drawn apart from the static plate and on top of it.
void Api550aModulePanel::paint (juce::Graphics& g)
{
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
    paintInLamp (g);
}

void Api550aModulePanel::paintPlate (juce::Graphics& g) const
{
    const auto W = float (getWidth()), H = float (getHeight());
    const auto u = H / 100.0f;
    const auto bounds = getLocalBounds().toFloat();

    paintApiCardPlate (
        g, bounds, juce::Colour (0xff1e1f22u), juce::Colour (0xff0e0f11u), 550, juce::Colour (0xff040405u));
    // Here y is the slot's centre: half the 2.2u height is taken off to get the top, so 3.1 gives
    // a slot from 2.0u to 4.2u.
    for (const auto y : { 3.1f, 96.8f })
        paintApiCardSlot (g, 0.5f * W, (y - 1.1f) * u, 3.4f * u, 2.2f * u, 1.1f * u, u);

    n73::apiLogo (g, { 0.135f * W, 3.9f * u }, 3.4f * u, juce::Colour (0xff28aae8u));
    g.setColour (blue);
    g.setFont (n73::font (2.9f * u));
    g.drawText ("550A", juce::Rectangle<float> (0.58f * W, 3.1f * u, 0.36f * W, 3.8f * u),
        juce::Justification::centredRight, false);

    g.setColour (captionColour);
    g.setFont (n73::font (2.7f * u));
    g.drawText ("FLTR", juce::Rectangle<float> (0.38f * W, 79.3f * u, 8.0f * u, 3.4f * u),
        juce::Justification::centredLeft, false);

    // Key captions follow the keys' integer positions.
    g.setFont (n73::font (2.6f * u));
    // Repeats the 5.6u side from resized() and halves it as an integer: a key at x = 44 with side
    // 59 gives 44 + 29 = 73. A new key size has to be changed in both places.
    const auto keyCentre
        = [&] (const juce::Button& key) { return float (key.getX() + juce::roundToInt (5.6f * u) / 2); };
    // The row is the middle of the caption's height (91.8 + 1.6), which lines the glyph up with
    // the letters.
    const auto captionTop = 91.8f * u, captionHeight = 3.2f * u, row = 93.4f * u;
    const auto letter = [&] (const char* text, float x)
    {
        g.setColour (captionColour);
        g.drawText (
            text, juce::Rectangle<float> (x, captionTop, 1.8f * u, captionHeight), juce::Justification::centred, false);
    };
    // The two letters sit symmetrically around the glyph: the first fills k - 3.5u to k - 1.7u,
    // the F fills k + 1.7u to k + 3.5u.
    const auto shelfCaption = [&] (const juce::Button& key, const char* first, n73::Glyph glyph)
    {
        const auto k = keyCentre (key);
        letter (first, k - 3.5f * u);
        n73::glyph (g, glyph, { k, row }, 0.95f * 1.7f * u, captionColour);
        letter ("F", k + 1.7f * u);
    };
    shelfCaption (lfKey, "L", n73::Glyph::lowShelf);
    shelfCaption (hfKey, "H", n73::Glyph::highShelf);
    g.setColour (captionColour);
    g.drawText ("IN", juce::Rectangle<float> (keyCentre (inKey) - 4.0f * u, captionTop, 8.0f * u, captionHeight),
        juce::Justification::centred, false);
}

// The glow reaches 2.6u, past the 1.5u socket. The bypass callback repaints the whole panel, so no
// separate lamp area has to match this radius.
void Api550aModulePanel::paintInLamp (juce::Graphics& g) const
{
    const auto u = float (getHeight()) / 100.0f;
    const juce::Point<float> c (0.77f * float (getWidth()), 80.5f * u);
    const bool lit = isInLampLit();
    n73::shape::disc (g, c, 1.5f * u, black (0.6f));
    if (lit)
        n73::shape::disc (g, c, 2.6f * u, juce::Colour (0xffff3c28u).withAlpha (0.28f));
    n73::shape::disc (g, c, 1.1f * u, juce::Colour (lit ? 0xffec2820u : 0xff5a1210u));
    g.setColour (white (0.35f));
    g.fillEllipse (c.x - 0.7f * u, c.y - 0.8f * u, 0.9f * u, 0.6f * u);
}
