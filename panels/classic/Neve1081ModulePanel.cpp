/*
 * Builds the equaliser strip from live controls laid over one painted plate. The constructor binds
 * the bands, the filter and the keys to parameters of the tree, and resized() places them in units
 * of u, a hundredth of the height. paint() draws the cached plate, the children draw themselves
 * over it, and in the locked mode paintOverChildren() then tints the bands and keys. Layout and
 * painting repeat the same unit coordinates, so a control moved in resized() needs its engraving
 * moved in paintPlate() as well; the key block avoids this by taking its cells from blockKey() in
 * both places.
 */
#include "panels/classic/Neve1081ModulePanel.h"

#include "core/ParamIds.h"
#include "panels/classic/NevePlate.h"
#include "panels/kit/Colours.h"
#include "panels/kit/NeveGainSwitch.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

namespace
{
const juce::Colour gold { 0xffdebe6eu };
const juce::Colour slate { 0xff566472u };
constexpr float gainRange = 18.0f;

// The legends of each band pair up by index with the anglesDeg list set in the constructor, so
// adding one here needs an angle there. evenAngles() takes its count from the list; the HF angles
// are written out by hand.
const juce::StringArray hfLabels { "OFF", "3.3", "4.7", "5.6", "6.8", "8.2", "10" };
const juce::StringArray hmfLabels { "OFF", "1.5", "1.8", "2.2", "2.7", "3.3", "3.9", "4.7", "5.6", "6.8", "8.2" };
const juce::StringArray lmfLabels { "OFF", "220", "270", "330", "390", "470", "560", "680", "820", "1k", "1.2k" };
const juce::StringArray lfLabels { "OFF", "33", "56", "100", "160", "220", "270", "330" };
const juce::StringArray hpfLabels { "OFF", "27", "47", "82", "150", "270" };
const juce::StringArray lpfLabels { "OFF", "3.9", "4.7", "5.6", "6.8", "8.2", "10" };

/** Legend angles i·step degrees for count legends. */
std::vector<float> evenAngles (int count, float stepDeg)
{
    // The first legend stands at 0 degrees: 4 legends at 31 degrees give 0, 31, 62, 93. A count of
    // 0 gives an empty list.
    std::vector<float> angles;
    for (int i = 0; i < count; ++i)
        angles.push_back (stepDeg * float (i));
    return angles;
}

/** A padlock at the lower right of a locked overlay: its shadow square of side l at (x, y) and
    its body below the square's middle. */
void paintPadlock (juce::Graphics& g, float x, float y, float l)
{
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (x, y, l, l, 2.0f);
    g.setColour (gold);
    // For l = 30 the body runs from y + 12.4 to y + 28.9, so it stays inside the shadow square.
    g.fillRoundedRectangle (x + 1.0f, y + l + 1.0f - 0.62f * l, l - 2.0f, 0.55f * l, 1.0f);
}
} // namespace

// The parameters are bound for the panel's life, so the tree must outlive it.
Neve1081ModulePanel::Neve1081ModulePanel (juce::AudioProcessorValueTreeState& tree, bool isLocked)
    : locked (isLocked)
    , hfBand (treeParam (tree, kol::id::n81HfGain), treeParam (tree, kol::id::n81HfFreq), hfLabels, gainRange)
    , hmfBand (treeParam (tree, kol::id::n81HmfGain), treeParam (tree, kol::id::n81HmfFreq), hmfLabels, gainRange)
    , lmfBand (treeParam (tree, kol::id::n81LmfGain), treeParam (tree, kol::id::n81LmfFreq), lmfLabels, gainRange)
    , lfBand (treeParam (tree, kol::id::n81LfGain), treeParam (tree, kol::id::n81LfFreq), lfLabels, gainRange)
    , filter (treeParam (tree, kol::id::n81HpHz), treeParam (tree, kol::id::n81LpKhz), hpfLabels, lpfLabels)
{
    // Seven angles for seven labels. After OFF at 0 they run backwards from 152 in steps of 27 and
    // a last one of 24, which evenAngles() cannot produce.
    hfBand.anglesDeg = { 0.0f, 152.0f, 125.0f, 98.0f, 71.0f, 44.0f, 20.0f };
    // Eleven legends at 31 degrees end at 310, which leaves a gap of 50 before the circle closes
    // on OFF.
    hmfBand.anglesDeg = evenAngles (hmfLabels.size(), 31.0f);
    lmfBand.anglesDeg = evenAngles (lmfLabels.size(), 31.0f);
    lfBand.anglesDeg = evenAngles (lfLabels.size(), 28.0f);
    for (auto* band : { &hfBand, &hmfBand, &lmfBand, &lfBand })
    {
        band->scaledLegends = true;
        band->ringColour = juce::Colour (0xffc8ccc2u);
        band->plusMinus = false;
        band->dotRing = true;
        band->legendScale = 0.82f;
        band->legendRadius = 1.4f;
    }
    // One row per key drives its style, visibility, binding and locking below, so a new key needs
    // a row here to get all four.
    const std::pair<NeveEqButton*, const juce::String*> keys[] = {
        { &hfPeakKey, &kol::id::n81HfPeak },
        { &hmfHiQKey, &kol::id::n81HmfHiQ },
        { &lmfHiQKey, &kol::id::n81LmfHiQ },
        { &lfPeakKey, &kol::id::n81LfPeak },
        { &phaseKey, &kol::id::n81Phase },
        { &eqKey, &kol::id::n81Bypass },
    };
    for (auto& [key, id] : keys)
        key->whiteKeyStyle = true;
    hfPeakKey.glyph = int (n73::Glyph::bell);
    lfPeakKey.glyph = int (n73::Glyph::bell);

    // The order decides who lies on top where strips overlap: the HMF strip starts at 30.6u while
    // the HF strip ends at 33.9u, and the filter added next covers the foot of the LF strip.
    for (auto* band : { &hfBand, &hmfBand, &lmfBand, &lfBand })
        addAndMakeVisible (*band);
    addAndMakeVisible (filter);
    // Added after the bands because the LMF strip (46.6u to 60.6u) overlaps the HI-Q keys and the
    // LF peak key, which must stay in front of it.
    for (auto& [key, id] : keys)
        addAndMakeVisible (*key);
    addAndMakeVisible (micLineZone);
    addAndMakeVisible (soloZone);
    addAndMakeVisible (blankKeyZone);

    // Each attachment sets its key to the parameter's present value at once. The null pointer
    // means that no undo manager records the clicks. The array owns the attachments and is
    // declared after the keys, so they are destroyed before the keys they listen to.
    for (auto& [key, id] : keys)
        keyAttachments.add (new juce::ButtonParameterAttachment (treeParam (tree, *id), *key, nullptr));

    if (locked)
    {
        // The filter is left out here, which is what keeps it live in the locked mode.
        for (auto* band : { &hfBand, &hmfBand, &lmfBand, &lfBand })
            band->setEnabled (false);
        for (auto& [key, id] : keys)
            key->setEnabled (false);
        // Added last so that the zones lie over the bands and keys. Unlocked, they are never added
        // as children, and the bounds that resized() gives them have no effect.
        addAndMakeVisible (bandZone);
        addAndMakeVisible (keyZone);
    }

    hfPeakKey.setTooltip ("HF Peak / Shelf");
    lfPeakKey.setTooltip ("LF Peak / Shelf");
    phaseKey.setTooltip ("Phase (PH)");
    eqKey.setTooltip ("EQ in / out");
}

Neve1081ModulePanel::~Neve1081ModulePanel() = default;

juce::Rectangle<int> Neve1081ModulePanel::blockKey (int col, int row) const
{
    const auto w = float (getWidth());
    const auto u = float (getHeight()) / 100.0f;
    // The columns are 5.2u apart and the keys 4.7u wide, so a gap of 0.5u is centred on the plate.
    // At 300 by 1500, u is 15 and the columns start at 75.75 and 153.75, rounded to 76 and 154.
    return { juce::roundToInt (0.5f * w - 4.7f * u - 0.25f * u + 5.2f * u * float (col)),
        juce::roundToInt (88.2f * u + 4.2f * u * float (row)), juce::roundToInt (4.7f * u),
        juce::roundToInt (3.7f * u) };
}

void Neve1081ModulePanel::resized()
{
    const auto w = getWidth();
    const auto fw = float (w);
    const auto u = float (getHeight()) / 100.0f;
    const auto strip = [&] (auto& control, float top, float centreY)
    {
        const juce::Rectangle<int> bounds (0, juce::roundToInt (top * u), w, juce::roundToInt (14.0f * u));
        control.setBounds (bounds);
        // The centre is in the control's own coordinates. Subtracting the rounded top rather than
        // top * u keeps the knob at its exact place on the plate: with u = 15 the HMF strip starts
        // at 459 and its centre at 564 becomes 105.
        control.centreOverride = { 0.5f * fw, centreY * u - float (bounds.getY()) };
        control.radius = 4.2f * u;
    };
    strip (hfBand, 19.9f, 26.9f);
    strip (hmfBand, 30.6f, 37.6f);
    strip (lmfBand, 46.6f, 53.6f);
    strip (lfBand, 62.2f, 69.2f);
    strip (filter, 73.4f, 80.4f);

    // Here x is in pixels, while y and width are in units of u.
    const auto key = [&] (float x, float y, float width)
    {
        return juce::Rectangle<int> (
            juce::roundToInt (x), juce::roundToInt (y * u), juce::roundToInt (width * u), juce::roundToInt (2.4f * u));
    };
    micLineZone.setBounds (0, juce::roundToInt (5.9f * u), w, juce::roundToInt (10.0f * u));
    hfPeakKey.setBounds (key (0.5f * fw - 2.35f * u, 17.2f, 4.7f));
    lfPeakKey.setBounds (key (0.5f * fw - 2.35f * u, 59.3f, 4.7f));
    // Half the key's width is taken off, so the two HI-Q keys are centred at 31% and 69% of the
    // width, under the feet of the painted bracket.
    hmfHiQKey.setBounds (key (0.31f * fw - 2.5f * u, 44.8f, 5.0f));
    lmfHiQKey.setBounds (key (0.69f * fw - 2.5f * u, 44.8f, 5.0f));
    phaseKey.setBounds (blockKey (0, 0));
    blankKeyZone.setBounds (blockKey (1, 0));
    eqKey.setBounds (blockKey (0, 1));
    soloZone.setBounds (blockKey (1, 1));
    // The zone ends at 73.2u and the key zone starts at 87.6u, which leaves the filter strip
    // (73.4u to 87.4u) uncovered and usable when locked.
    bandZone.setBounds (0, 0, w, int (73.2f * u));
    keyZone.setBounds (0, int (87.6f * u), w, getHeight() - int (87.6f * u));
}

void Neve1081ModulePanel::paint (juce::Graphics& g)
{
    // The picture is kept per size, so paintPlate() must not draw anything that changes without a
    // resize.
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
}

void Neve1081ModulePanel::paintPlate (juce::Graphics& g) const
{
    const auto w = float (getWidth());
    const auto h = float (getHeight());
    const auto u = h / 100.0f;

    const NevePlate look { 0.6f * u, 1081, 0.04f, 0.2f, 0.5f, juce::Colour (0xff181e24u) };
    look.paint (g, w, h);

    for (const auto& [x, y] : { std::pair { 0.17f, 1.7f }, { 0.83f, 1.7f }, { 0.17f, 98.1f }, { 0.83f, 98.1f } })
        n73::screw (g, { x * w, y * u }, 0.95f * u);
    n73::thumbScrew (g, { 0.5f * w, 97.0f * u }, 1.35f * u);

    NevePlate::paintEmblem (g, { 0.2f * w, 4.9f * u }, 1.1f * u, 0.2f * u, 0.18f * u, juce::PathStrokeType::butt);

    // The layer fades the finished switch picture as a whole, so its overlapping parts do not show
    // through each other. It must be closed before the next drawing.
    g.beginTransparencyLayer (0.85f);
    NeveGainSwitch::drawFace (g, { 0.5f * w, 10.9f * u }, 2.9f * u, 2, -1);
    g.endTransparencyLayer();

    const auto symbol = n73::ink.withAlpha (0.9f);
    n73::glyph (g, n73::Glyph::highShelf, { 0.86f * w, 18.4f * u }, 2.1f * u, symbol);
    n73::glyph (g, n73::Glyph::bell, { 0.86f * w, 46.0f * u }, 2.1f * u, symbol);
    n73::glyph (g, n73::Glyph::lowShelf, { 0.86f * w, 60.5f * u }, 2.1f * u, symbol);

    const auto unit = [&] (const char* text, float x, float y, juce::Justification justification) {
        n73::text (g, text, { x * w, y * u }, 1.4f * u, 0.92f, justification, n73::ink);
    };
    unit ("KHz", 0.84f, 32.0f, juce::Justification::centred);
    unit ("KHz", 0.84f, 42.3f, juce::Justification::centred);
    unit ("Hz", 0.15f, 58.0f, juce::Justification::left);
    unit ("Hz", 0.15f, 74.3f, juce::Justification::left);

    const auto t = 0.18f * u;
    g.setColour (n73::ink.withAlpha (0.85f));
    g.fillRect (0.5f * w - t / 2.0f, 20.0f * u, t, 0.81f * u);
    g.fillRect (0.5f * w - t / 2.0f, 62.1f * u, t, 1.01f * u);
    g.fillRect (0.5f * w - t / 2.0f, 44.09f * u, t, 1.2f * u);
    // A bracket over the two HI-Q keys. The right foot starts at 0.7w - t so that its outer edge
    // is flush with the bar's end.
    g.fillRect (0.3f * w, 43.1f * u, 0.4f * w, t);
    g.fillRect (0.3f * w, 43.1f * u, t, 1.1f * u);
    g.fillRect (0.7f * w - t, 43.1f * u, t, 1.1f * u);

    const auto first = blockKey (0, 0);
    const auto last = blockKey (1, 1);
    // The well is measured from the rounded key cells, so its margin of 0.4u holds on every side;
    // the 0.8u covers both margins.
    const juce::Rectangle<float> well { float (first.getX()) - 0.4f * u, float (first.getY()) - 0.4f * u,
        float (last.getRight() - first.getX()) + 0.8f * u, float (last.getBottom() - first.getY()) + 0.8f * u };
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillRoundedRectangle (well.translated (0.15f * u, 0.3f * u), 0.4f * u);
    g.setColour (juce::Colour (0xff12161au));
    g.fillRoundedRectangle (well, 0.4f * u);

    // Only the right column is painted here, under its two zones. The left cells are filled by the
    // live PH and EQ keys.
    n73::whiteKey (g, blockKey (1, 0).toFloat(), {}, false, false);
    n73::whiteKey (g, blockKey (1, 1).toFloat(), "SOLO", false, false);

    n73::text (g, "1081", { 0.1f * w, 96.6f * u }, 1.3f * u, 0.9f, juce::Justification::left, n73::ink);
}

void Neve1081ModulePanel::paintOverChildren (juce::Graphics& g)
{
    // This runs after the children have painted, which lets the overlays tint the controls and not
    // just the plate.
    if (!locked)
        return;
    const auto w = float (getWidth());
    const auto h = float (getHeight());
    const auto u = h / 100.0f;
    const auto l = 3.0f * u;

    g.setColour (slate.withAlpha (0.55f));
    g.fillRect (2.0f, 2.0f, w - 4.0f, 71.0f * u);
    // At 300 by 1500 the padlock is 45 wide and stands at (250, 1019), ending 3 pixels above the
    // overlay's lower edge at 1067.
    paintPadlock (g, w - l - 5.0f, 71.0f * u - l - 1.0f, l);

    g.setColour (slate.withAlpha (0.55f));
    // The height is what remains below 87.6u less 2 pixels, so the overlay keeps the same margin
    // at the bottom as at the sides.
    g.fillRect (2.0f, 87.6f * u, w - 4.0f, h - 87.6f * u - 2.0f);
    paintPadlock (g, w - l - 5.0f, h - l - 5.0f, l);
}
