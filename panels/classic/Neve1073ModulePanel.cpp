/*
 * Builds and paints a channel-strip faceplate whose preamp, EQ and high-pass sections can each be
 * live or locked. The constructor creates controls bound to parameters for the live sections and
 * tooltip zones for the locked ones. layoutFor turns the current size into one set of rectangles,
 * which resized uses to place the children and paintPlate uses to draw the artwork beneath them.
 * Locked sections are painted as faded faces with a padlock, so the proportions written in resized
 * and in the ghost painting have to agree.
 */
#include "panels/classic/Neve1073ModulePanel.h"

#include "core/ParamIds.h"
#include "panels/classic/NevePlate.h"
#include "panels/kit/Colours.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/KnobPainters.h"
#include "panels/kit/PlatePainters.h"
#include "panels/kit/Text.h"
#include "panels/kit/TreeParam.h"

namespace
{
// Tooltips for areas that are painted but have no working control.
const juce::String eqText { "1073-EQ-Sektion: im EQ-Slot das Modell \"Neve 1073\" waehlen." };
const juce::String lineAmpText { "1073-Line-Amp: im PREAMP-Slot das Modell \"Neve 1073\" waehlen." };
const juce::String phaseText { "Phaenumkehrung: im 1073-Prototyp nicht verdrahtet." };
const juce::String keyStripText { "Im 1073-Prototyp nicht verdrahtet." };
// Used on the live high-pass switch when the rest of the EQ is locked.
const juce::String filterUnitHpfText { "1073 HPF (Filter): 50/80/160/300 Hz, 18 dB/Okt" };

const juce::Colour gold { 0xffdebe6eu };
// Shared by the drive switch and EQ ghosts, so all locked sections fade equally.
constexpr float ghostOpacity = 0.6f;

} // namespace

const juce::Colour Neve1073ModulePanel::blue { 0xff2248acu };
const juce::Colour Neve1073ModulePanel::cream { 0xffe4e0d0u };
const juce::Colour Neve1073ModulePanel::steel { 0xffb2b6bau };
// The live controls and the ghosted faces read the same legend lists, so a locked section shows
// the same engraving as a live one.
const juce::StringArray Neve1073ModulePanel::midFreqs { "OFF", ".36", ".7", "1.6", "3.2", "4.8", "7.2" };
const juce::StringArray Neve1073ModulePanel::lowFreqs { "OFF", "35", "60", "110", "220" };
const juce::StringArray Neve1073ModulePanel::hpfFreqs { "OFF", "50", "80", "160", "300" };

/** The plate's geometry at one size: u = height / 100, cx = 0.47·width, the rows and the key,
    knob and zone rectangles as integer bounds. */
struct Neve1073ModulePanel::Layout
{
    float w, h, u, cx;
    juce::Rectangle<int> driveRow, highRow, midRow, lowRow, hpfRow;
    juce::Rectangle<int> eqlKey, phaseKey, outKnob, autoKey, inKey, bottomRow;
};

// Computed afresh from the size by both resized and paintPlate, so child bounds and painted
// artwork come from the same numbers and no stored layout can go stale.
Neve1073ModulePanel::Layout Neve1073ModulePanel::layoutFor (int width, int height)
{
    Layout l;
    l.w = float (width);
    l.h = float (height);
    l.u = l.h / 100.0f;
    l.cx = 0.47f * l.w;
    const auto u = l.u;
    // Rows span the full width from x = 0, which the centring in resized relies on. At height
    // 1000, u is 10 and the drive row covers y 28 to 216. The high row starts at 202, so these two
    // overlap by 1.4u; the later-added child lies in front there. The remaining rows meet edge to
    // edge.
    const auto row = [&] (float top, float rowHeight)
    { return juce::Rectangle<int> (0, juce::roundToInt (top * u), width, juce::roundToInt (rowHeight * u)); };
    l.driveRow = row (2.8f, 18.8f);
    l.highRow = row (20.2f, 14.8f);
    l.midRow = row (35.0f, 15.2f);
    l.lowRow = row (50.2f, 13.4f);
    l.hpfRow = row (63.6f, 13.6f);

    // The key strip (cx − 6.3u, 78.3u, 12.6u, 4.2u) less 0.35u on every side: EQL on its left 44 %.
    const auto stripX = l.cx - 5.95f * u;
    const auto stripY = 78.65f * u;
    const auto stripW = std::max (0.0f, 11.9f * u);
    const auto stripH = std::max (0.0f, 3.5f * u);
    // EQL and PHASE share the edge at stripX + eqlW. With u = 10 the strip is 119 wide and splits
    // into 52.36 and 66.64, rounded to 52 and 67 pixels.
    const auto eqlW = std::min (stripW, 0.44f * stripW);
    l.eqlKey = juce::Rectangle<float> (stripX, stripY, eqlW, stripH).toNearestInt();
    l.phaseKey = juce::Rectangle<float> (stripX + eqlW, stripY, stripW - eqlW, stripH).toNearestInt();

    l.outKnob = { juce::roundToInt (0.08f * l.w), juce::roundToInt (87.0f * u), juce::roundToInt (5.2f * u),
        juce::roundToInt (5.2f * u) };
    l.autoKey = { juce::roundToInt (0.5f * l.w), juce::roundToInt (86.2f * u), juce::roundToInt (0.42f * l.w),
        juce::roundToInt (2.9f * u) };
    l.inKey = { juce::roundToInt (0.5f * l.w), juce::roundToInt (89.9f * u), juce::roundToInt (0.42f * l.w),
        juce::roundToInt (2.9f * u) };
    // Encloses the output knob and both keys, so a single locked zone can stand in for all three.
    l.bottomRow = { 0, juce::roundToInt (84.0f * u), width, juce::roundToInt (11.0f * u) };
    return l;
}

Neve1073ModulePanel::OutKnob::OutKnob()
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
}

void Neve1073ModulePanel::OutKnob::paint (juce::Graphics& g)
{
    // The value's proportion p, 0 to 1, is mapped linearly onto the slider's rotary range: p = 0.5
    // points halfway between the start and end angles.
    const auto rotary = getRotaryParameters();
    const auto p = float (valueToProportionOfLength (getValue()));
    const auto angle = rotary.startAngleRadians + (rotary.endAngleRadians - rotary.startAngleRadians) * p;
    face.draw (g, getLocalBounds().toFloat(), angle,
        [this, angle] (juce::Graphics& fg, juce::Rectangle<float> area)
        { n73::greyKnob (fg, area.getCentre(), 0.38f * float (std::min (getWidth(), getHeight())), angle, true); });
}

// The three flags fix the variant for the panel's lifetime. hpfLive matters only while eq is
// false, because a live EQ brings its own high-pass switch.
Neve1073ModulePanel::Neve1073ModulePanel (
    juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel&, bool preamp, bool eq, bool hpfLive)
    : preampLive (preamp)
    , eqLive (eq)
{
    // These keys are plain members and exist in every variant; only those a branch below adds to
    // the panel are shown and can be clicked.
    for (auto* key : { &eqlKey, &inKey, &autoKey })
        key->whiteKeyStyle = true;

    if (preampLive)
    {
        driveSwitch = std::make_unique<NeveGainSwitch> (treeParam (tree, kol::id::preDrive));
        addAndMakeVisible (*driveSwitch);

        outKnob.setTooltip ("Output trim -20..+10 dB");
        addAndMakeVisible (outKnob);
        // The attachment also gives the slider its range, which OutKnob does not set. If the tree
        // has no such parameter, the knob is still shown but is bound to nothing.
        if (auto* output = tree.getParameter (kol::id::preOutput))
            outputAttachment = std::make_unique<juce::SliderParameterAttachment> (*output, outKnob, tree.undoManager);

        addAndMakeVisible (autoKey);
        addAndMakeVisible (inKey);
        autoKey.setTooltip ("Kolva-Erweiterung: Drive-Loudness-Kompensation");
        inKey.setTooltip ("Line-Amp in circuit");
        autoAttachment = std::make_unique<juce::ButtonParameterAttachment> (
            treeParam (tree, kol::id::preAutoGain), autoKey, nullptr);

        // IN lit means the line amp is in circuit: the key shows the bypass inverted.
        bypassAttachment = std::make_unique<juce::ParameterAttachment> (
            treeParam (tree, kol::id::preBypass),
            [this] (float v)
            {
                // Rejected values leave the key as it was. Setting the state without notification
                // keeps a parameter change from triggering onClick and being written back.
                if (isShowableValue (v))
                    inKey.setToggleState (v < 0.5f, juce::dontSendNotification);
            },
            nullptr);
        // Writes the key's state inverted, lit as 0 and dark as 1, wrapped in one gesture so the
        // host sees a single complete edit.
        inKey.onClick = [this] { bypassAttachment->setValueAsCompleteGesture (inKey.getToggleState() ? 0.0f : 1.0f); };
        // The attachment reports only later changes by itself; without this call the key would not
        // show the current bypass state until the parameter next moved.
        bypassAttachment->sendInitialUpdate();
    }
    else
    {
        // With the preamp locked, these two zones take the places of the drive switch and of the
        // bottom controls.
        addZone (lineAmpText, Region::driveRow);
        addZone (lineAmpText, Region::bottomRow);
    }

    // Shared by the two variants with a live filter. It only builds the switch; the caller adds
    // it, which keeps the child order and any tooltip in the caller's hands. The angles 86 and 32
    // are repeated in paintGhostedEq and should change together with it.
    const auto makeHighPassSwitch = [&]
    {
        highPassSwitch = std::make_unique<NeveBlueSwitch> (treeParam (tree, kol::id::neqHpfHz), hpfFreqs, blue);
        highPassSwitch->scaledLegends = true;
        highPassSwitch->startDeg = 86.0f;
        highPassSwitch->stepDeg = 32.0f;
    };

    if (eqLive)
    {
        // The values 16, 18 and 16 given to the high, mid and low controls recur in
        // paintGhostedEq, so that the ghosts match the live faces.
        highPot = std::make_unique<NeveEqGainPot> (treeParam (tree, kol::id::neqHighGain), 16.0f);
        auto& midFreq = treeParam (tree, kol::id::neqMidFreq);
        midControl
            = std::make_unique<NeveEqDualControl> (treeParam (tree, kol::id::neqMidGain), midFreq, midFreqs, 18.0f);
        auto& lowFreq = treeParam (tree, kol::id::neqLowFreq);
        lowControl
            = std::make_unique<NeveEqDualControl> (treeParam (tree, kol::id::neqLowGain), lowFreq, lowFreqs, 16.0f);
        for (auto* band : { midControl.get(), lowControl.get() })
        {
            band->scaledLegends = true;
            band->startDeg = 86.0f;
            band->stepDeg = 32.0f;
        }
        midControl->ringColour = cream;
        lowControl->ringColour = steel;
        makeHighPassSwitch();

        addAndMakeVisible (*highPot);
        addAndMakeVisible (*midControl);
        addAndMakeVisible (*lowControl);
        addAndMakeVisible (*highPassSwitch);
        addAndMakeVisible (eqlKey);
        eqlKey.setTooltip ("1073 EQ in/out (EQL)");
        eqlAttachment
            = std::make_unique<juce::ButtonParameterAttachment> (treeParam (tree, kol::id::neqBypass), eqlKey, nullptr);
        // PHASE is only painted on the plate, so a zone has to carry its tooltip even when the EQ
        // is live.
        addZone (phaseText, Region::phaseKey);
    }
    else
    {
        addZone (eqText, Region::highRow);
        addZone (eqText, Region::midRow);
        addZone (eqText, Region::lowRow);
        // The zone and the live switch are alternatives: exactly one of them occupies the
        // high-pass row.
        if (!hpfLive)
            addZone (eqText, Region::hpfRow);
        addZone (keyStripText, Region::keyStrip);
        if (hpfLive)
        {
            makeHighPassSwitch();
            highPassSwitch->setTooltip (filterUnitHpfText);
            addAndMakeVisible (*highPassSwitch);
        }
    }
}

Neve1073ModulePanel::~Neve1073ModulePanel() = default;

// The vector owns the zone, while the panel's child list only points to it. Holding it by
// unique_ptr keeps its address stable when the vector grows. The zone has no area until resized
// looks up its region.
void Neve1073ModulePanel::addZone (const juce::String& tooltip, Region region)
{
    zones.emplace_back (std::make_unique<NeveLockedZone> (tooltip), region);
    addAndMakeVisible (*zones.back().first);
}

void Neve1073ModulePanel::resized()
{
    const auto l = layoutFor (getWidth(), getHeight());
    // The control fills its whole row, so its centre must be converted from panel to row
    // coordinates. At height 1000 the high pot's centre is 26.3 × 10 = 263 and its row starts at
    // 202, giving a local y of 61. The x needs no shift because rows begin at 0.
    const auto place = [&l] (auto& control, juce::Rectangle<int> row, float centreY, float radius)
    {
        control.setBounds (row);
        control.centreOverride = { l.cx, centreY * l.u - float (row.getY()) };
        control.radius = radius * l.u;
    };
    // Controls of locked sections were not created, so each pointer is checked. The centre heights
    // and radii used here are repeated by the ghost faces.
    if (driveSwitch != nullptr)
        place (*driveSwitch, l.driveRow, 13.7f, 3.3f);
    if (highPot != nullptr)
        place (*highPot, l.highRow, 26.3f, 3.6f);
    if (midControl != nullptr)
        place (*midControl, l.midRow, 42.3f, 5.0f);
    if (lowControl != nullptr)
        place (*lowControl, l.lowRow, 56.0f, 4.7f);
    if (highPassSwitch != nullptr)
        place (*highPassSwitch, l.hpfRow, 69.7f, 2.9f);

    eqlKey.setBounds (l.eqlKey);
    outKnob.setBounds (l.outKnob);
    autoKey.setBounds (l.autoKey);
    inKey.setBounds (l.inKey);

    for (auto& [zone, region] : zones)
    {
        // There is no default case: a region added without its own case would leave its zone with
        // empty bounds.
        switch (region)
        {
        case Region::driveRow:
            zone->setBounds (l.driveRow);
            break;
        case Region::bottomRow:
            zone->setBounds (l.bottomRow);
            break;
        case Region::phaseKey:
            zone->setBounds (l.phaseKey);
            break;
        case Region::highRow:
            zone->setBounds (l.highRow);
            break;
        case Region::midRow:
            zone->setBounds (l.midRow);
            break;
        case Region::lowRow:
            zone->setBounds (l.lowRow);
            break;
        case Region::hpfRow:
            zone->setBounds (l.hpfRow);
            break;
        case Region::keyStrip:
            // With the EQ locked, one zone covers both keys; the union follows their rounded pixel
            // bounds.
            zone->setBounds (l.eqlKey.getUnion (l.phaseKey));
            break;
        }
    }
}

void Neve1073ModulePanel::paint (juce::Graphics& g)
{
    plate.draw (
        g, getLocalBounds().toFloat(), [this] (juce::Graphics& pg, juce::Rectangle<float>) { paintPlate (pg); });
}

// Reads only the size and the choices fixed in the constructor, so no parameter value affects the
// plate. Child components are painted afterwards and cover it, which is why only locked controls
// are drawn here.
void Neve1073ModulePanel::paintPlate (juce::Graphics& g) const
{
    const auto l = layoutFor (getWidth(), getHeight());
    const auto w = l.w, h = l.h, u = l.u, cx = l.cx;

    const NevePlate look { 0.7f * u, 1073, 9.0f / 255.0f, 0.16f, 0.55f, juce::Colour (0xff0c0f12u) };
    look.paint (g, w, h);

    for (const auto& [x, y] : { std::pair { 0.15f, 1.9f }, { 0.85f, 1.9f }, { 0.15f, 97.9f }, { 0.85f, 97.9f } })
        n73::screw (g, { x * w, y * u }, 1.05f * u);
    n73::thumbScrew (g, { 0.47f * w, 96.9f * u }, 1.5f * u);

    NevePlate::paintEmblem (g, { 0.17f * w, 5.6f * u }, 1.25f * u, 0.22f * u, 0.2f * u, juce::PathStrokeType::rounded);

    // The same strip from which layoutFor derives the keys, here at full size, so a dark border of
    // 0.35u remains around them.
    const juce::Rectangle<float> strip { cx - 6.3f * u, 78.3f * u, 12.6f * u, 4.2f * u };
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRoundedRectangle (strip.translated (0.15f * u, 0.3f * u), 0.4f * u);
    g.setColour (juce::Colour (0xff0e1012u));
    g.fillRoundedRectangle (strip, 0.4f * u);
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawRoundedRectangle (strip, 0.4f * u, 0.15f * u);

    // The lock hangs in the lower part of a 9u square, so starting 2u above the strip puts it just
    // below the keys: at u = 10 the top is 763 and the lock begins at y = 830.2, while the strip
    // ends at 825.
    const auto keyStripPadlockTop = float (juce::roundToInt (78.3f * u)) - float (int (2.0f * u));
    if (!preampLive)
    {
        // The layer blends the finished face as one picture; fading each shape separately would
        // let overlapping parts show through one another.
        g.beginTransparencyLayer (ghostOpacity);
        NeveGainSwitch::drawFace (g, { cx, 13.7f * u }, 3.3f * u, NeveGainSwitch::offIndex, -1);
        g.endTransparencyLayer();
        // Starting 6u below the row's top moves the lock down within the tall drive row: at u = 10
        // it begins at y = 155.2, in a row ending at 216.
        paintPadlock (g, w, u, float (juce::roundToInt (2.8f * u)) + float (int (6.0f * u)));
    }

    // The engraving is drawn at full strength here; in the locked variant paintGhostedEq draws it
    // inside its faded layer instead.
    if (eqLive)
    {
        paintEqEngraving (g, w, u);
    }
    else
    {
        paintGhostedEq (g, l);
        for (const auto& row : { l.highRow, l.midRow, l.lowRow })
            paintPadlock (g, w, u, float (row.getY()));
        // The hpfLive flag is not stored, so the existence of the switch tells whether this row is
        // live.
        if (highPassSwitch == nullptr)
            paintPadlock (g, w, u, float (l.hpfRow.getY()));
        paintPadlock (g, w, u, keyStripPadlockTop);
    }

    // PHASE has no component in any variant, so it is painted here each time, slightly faded.
    g.beginTransparencyLayer (0.7f);
    n73::whiteKey (g, l.phaseKey.toFloat(), "PHASE", false, false);
    g.endTransparencyLayer();

    // The locked branch above has already drawn this padlock; a live EQ still needs it for PHASE.
    if (eqLive)
        paintPadlock (g, w, u, keyStripPadlockTop);

    if (preampLive)
    {
        // The same rounded height as the top of bottomRow, so the rule sits exactly on the edge of
        // the bottom section.
        const auto lineY = float (juce::roundToInt (84.0f * u));
        g.setColour (juce::Colours::white.withAlpha (0.22f));
        g.fillRect (0.06f * w, lineY, 0.88f * w, 0.15f * u);
        g.setColour (juce::Colour (0xffe8a33du));
        g.setFont (n73::font (1.6f * u));
        g.drawText ("KOLVA", juce::Rectangle<float> (0.06f * w, lineY + 0.5f * u, 10.0f * u, 2.0f * u),
            juce::Justification::left, false);
        n73::text (g, "OUT", { l.outKnob.toFloat().getCentreX(), 93.6f * u }, 1.5f * u, 0.85f,
            juce::Justification::centred, n73::ink);
    }
}

// Draws all locked EQ parts in a single layer, so the faces, engraving and EQL key fade together.
void Neve1073ModulePanel::paintGhostedEq (juce::Graphics& g, const Layout& l) const
{
    const auto u = l.u, cx = l.cx;
    g.beginTransparencyLayer (ghostOpacity);
    NeveEqGainPot::drawFace (g, { cx, 26.3f * u }, 3.6f * u, 0.0f, 16.0f);
    NeveEqDualControl::drawFace73 (g, { cx, 42.3f * u }, 5.0f * u, cream, midFreqs, 0, -1, 0.0f, 18.0f, 86.0f, 32.0f,
        nullptr, true, false, 1.0f, 1.38f);
    NeveEqDualControl::drawFace73 (g, { cx, 56.0f * u }, 4.7f * u, steel, lowFreqs, 0, -1, 0.0f, 16.0f, 86.0f, 32.0f,
        nullptr, true, false, 1.0f, 1.38f);
    // A live filter paints its own face as a child, so a ghost beneath it would show around its
    // edges.
    if (highPassSwitch == nullptr)
        NeveBlueSwitch::drawFace73 (g, { cx, 69.7f * u }, 2.9f * u, hpfFreqs, 0, -1, blue, 86.0f, 32.0f);
    paintEqEngraving (g, l.w, u);
    // The EQL component is not added to the panel while the EQ is locked, so its unlit face is
    // painted in its place.
    n73::whiteKey (g, l.eqlKey.toFloat(), "EQL", false, false);
    g.endTransparencyLayer();
}

void Neve1073ModulePanel::paintEqEngraving (juce::Graphics& g, float w, float u)
{
    // Repeats the centre line of layoutFor, since only the width and unit are passed in; moving
    // the controls sideways means changing both. The unit labels instead keep to the left edge, at
    // 4 % of the width.
    const auto cx = 0.47f * w;
    const auto symbol = n73::ink.withAlpha (0.9f);
    const auto label = [&] (const char* text, float y) {
        n73::text (g, text, { 0.04f * w, y * u }, 1.75f * u, 0.92f, juce::Justification::left, n73::ink);
    };
    n73::glyph (g, n73::Glyph::highShelf, { cx + 6.2f * u, 32.7f * u }, 2.6f * u, symbol);
    label ("KHz", 47.8f);
    n73::glyph (g, n73::Glyph::bell, { cx + 7.0f * u, 48.1f * u }, 2.6f * u, symbol);
    label ("Hz", 61.4f);
    n73::glyph (g, n73::Glyph::lowShelf, { cx + 6.6f * u, 61.8f * u }, 2.6f * u, symbol);
    label ("Hz", 74.3f);
    n73::glyph (g, n73::Glyph::highPass, { cx + 6.2f * u, 75.1f * u }, 2.4f * u, symbol);
}

void Neve1073ModulePanel::paintPadlock (juce::Graphics& g, float w, float u, float regionTop)
{
    // 3 px inside the bottom-right corner of a 9u square at the region's top-right corner.
    const auto l = 0.22f * 9.0f * u;
    // For w = 300, u = 10 and a region top of 202, l is 19.8, which puts the lock at x = 277.2, y
    // = 269.2.
    const auto x = w - l - 3.0f;
    const auto y = regionTop + 9.0f * u - l - 3.0f;
    // The dark backing goes down first and extends 1 px beyond the lock on every side, setting the
    // gold off from the plate.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (x - 1.0f, y - 1.0f, l + 2.0f, l + 2.0f, 2.0f);
    g.setColour (gold);
    g.fillRoundedRectangle (x, y + 0.35f * l, l, 0.65f * l, 1.0f);
    juce::Path shackle;
    shackle.addArc (
        x + 0.18f * l, y, 0.64f * l, 0.8f * l, juce::MathConstants<float>::pi, juce::MathConstants<float>::twoPi, true);
    g.strokePath (shackle, juce::PathStrokeType (1.2f));
}
