// The rack window's footer: PEAK and AUTO, the input trim, the loudness target, the tooltip and
// reset zones, the live meter paint and the LED-style menu.

#include "core/ParamIds.h"
#include "core/rack/KolvariumProcessor.h"
#include "editor/KolvariumEditor.h"
#include "editor/LoudnessTargets.h"
#include "editor/RackLayout.h"
#include "editor/RackPalette.h"
#include "panels/kit/Fonts.h"

#include <tuple>

namespace
{
// Turns the readings the timer copies into the window's fields into what the footer shows, and
// wires its controls to the processor. currentFooterView packs meters, holds, target, LED style
// and trim into one FooterView; paintFooter draws a fresh one, while repaintMovedFooterParts
// compares it with footerShown, the last view accounted for, and invalidates just the differences.
// buildFooterKeys must run before buildFooter, which dereferences the keys to attach their
// handlers. The two floors go to readoutView; cleared holds (-90 and -120) lie below them.
constexpr float lufsFloor = -69.0f, truePeakFloor = -100.0f;
} // namespace

void KolvariumEditor::buildFooterKeys()
{
    peakKey = std::make_unique<SslKeyButton> ("PEAK");
    autoKey = std::make_unique<SslKeyButton> ("AUTO");
    peakKey->setTooltip ("Peak-Hold  -  hoechsten Out-Pegel auf der OUT-Bar halten (weisser Marker + Wert)");
    autoKey->setTooltip ("Auto-Clear  -  gehaltenen Peak beim Sequencer-Neustart loeschen (wirkt mit PEAK)");
    for (auto* key : { peakKey.get(), autoKey.get() })
    {
        key->textScale = 0.52f;
        addAndMakeVisible (*key);
        // Both keys start on without a notification, so the flags set below have to match by hand.
        key->setToggleState (true, juce::dontSendNotification);
    }
    peakHoldOn = true;
    autoClearOn = true;
}

void KolvariumEditor::buildFooter()
{
    inZone = std::make_unique<NeveLockedZone> ("IN  -  Summenpegel post Input-Trim, pre Chain (max L/R)");
    outZone = std::make_unique<NeveLockedZone> (
        "OUT  -  Summenpegel post Chain (max L/R); weisser Marker = gehaltener Peak");
    loudnessZone = std::make_unique<LoudnessResetZone> (
        "LUFS-I (integriert, gated), LUFS-S (3 s), LUFS-M (400 ms), dBTP (True Peak, 4x) - K-gewichtet nach "
        "BS.1770. Klick = Integrated + True Peak zuruecksetzen");
    loudnessZone->onClick = [this] { proc.meterResetRequest.exchange (true); };

    const auto& targets = kol::ui::loudnessTargets();
    targetBox.addSectionHeading ("STREAMING");
    for (int row = 0; row < kol::ui::loudnessTargetCount; ++row)
    {
        if (row == kol::ui::streamingTargetCount)
            targetBox.addSectionHeading ("GENRE / BROADCAST");
        // Ids are row + 1 because a ComboBox reserves id 0 for "nothing selected".
        targetBox.addItem (targets[size_t (row)].name, row + 1);
    }
    targetBox.setSelectedId (1, juce::dontSendNotification);
    // The box and the slider keep only a reference to rackLnf; it is declared before them, so it
    // is destroyed after them.
    targetBox.setLookAndFeel (&rackLnf);
    targetBox.setTooltip ("Loudness-Ziel (Genre / Standard): Maximalwerte unter den Anzeigen");
    targetBox.onChange = [this]
    {
        // Id 3 gives row 2; an empty selection gives 0 - 1, which the max lifts to row 0.
        targetIndex = std::max (0, targetBox.getSelectedId() - 1);
        proc.uiLoudnessTarget.exchange (targetIndex);
        repaint();
        // The whole window is already being repainted, so the new target is recorded as shown;
        // otherwise the next tick would see a changed target and repaint the band again.
        footerShown = currentFooterView();
    };
    addAndMakeVisible (targetBox);

    trimSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    trimSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    trimSlider.setLookAndFeel (&rackLnf);
    trimSlider.setTooltip ("TRIM  -  Eingangspegel vor der Chain (input.trim); IN-Bar zeigt den getrimmten Pegel");
    addAndMakeVisible (trimSlider);
    // Without the parameter the slider stays on screen but drives nothing.
    if (auto* trim = proc.apvts.getParameter (kol::id::inputTrim))
        trimAttachment = std::make_unique<juce::SliderParameterAttachment> (*trim, trimSlider, nullptr);

    addAndMakeVisible (*inZone);
    addAndMakeVisible (*outZone);
    addAndMakeVisible (*loudnessZone);

    peakKey->onClick = [this]
    {
        // Switching PEAK off drops the maxima, and updateHolds then leaves them at their floors,
        // so switching it on again starts from current readings.
        peakHoldOn = peakKey->getToggleState();
        if (!peakHoldOn)
            resetHolds();
    };
    // While AUTO is off, autoClear keeps transportWasPlaying false, so switching it on during
    // playback counts as a start and clears on the next tick.
    autoKey->onClick = [this] { autoClearOn = autoKey->getToggleState(); };
}

// The null checks let a resize arrive before the keys and zones exist; the slider and the target
// box are plain members and need none.
void KolvariumEditor::layoutFooter()
{
    const kol::ui::FooterLayout footer (getWidth(), getHeight());
    if (peakKey != nullptr)
        peakKey->setBounds (footer.peakKey());
    if (autoKey != nullptr)
        autoKey->setBounds (footer.autoKey());
    trimSlider.setBounds (footer.trimSlider());
    targetBox.setBounds (footer.targetBox());
    if (inZone != nullptr)
        inZone->setBounds (footer.inZone());
    if (outZone != nullptr)
        outZone->setBounds (footer.outZone());
    if (loudnessZone != nullptr)
        loudnessZone->setBounds (footer.loudnessZone());
}

void KolvariumEditor::resetHolds()
{
    // These must sit at or below real readings, since updateHolds only ever raises a hold.
    holdInDb = holdOutDb = holdLufsM = holdLufsS = holdLufsI = -90.0f;
    holdTruePeak = -120.0f;
}

kol::ui::FooterView KolvariumEditor::currentFooterView() const
{
    using namespace kol::ui;
    FooterView view;
    // The style comes first because both bar views are built from it.
    view.style = ledStyleFor (proc.uiLedStyle.load());
    view.target = targetIndex;

    const float inDb = peakLevelDb (meterInL, meterInR);
    const float outDb = peakLevelDb (meterOutL, meterOutR);
    // With -12 dB now and -3 dB held, PEAK on passes -12, -3, -3; with PEAK off the hold is back
    // at -90 and the last argument is the current -12.
    view.in = levelBarView (inDb, holdInDb, peakHoldOn ? holdInDb : inDb, view.style);
    view.out = levelBarView (outDb, holdOutDb, peakHoldOn ? holdOutDb : outDb, view.style);

    const auto& target = loudnessTargetAt (targetIndex);
    view.readouts[0] = readoutView (peakHoldOn ? holdLufsI : meterLufsI, target.integratedLufs, lufsFloor);
    view.readouts[1] = readoutView (peakHoldOn ? holdLufsS : meterLufsS, target.shortTermLufs, lufsFloor);
    view.readouts[2] = readoutView (peakHoldOn ? holdLufsM : meterLufsM, target.momentaryLufs, lufsFloor);
    view.readouts[3] = readoutView (peakHoldOn ? holdTruePeak : meterTruePeak, target.truePeakDbtp, truePeakFloor);

    // Kept in tenths, the precision painted, so a smaller trim movement causes no repaint; without
    // the parameter the value stays empty and is not drawn.
    if (trimValue != nullptr)
        view.trimTenths = tenthsOf (trimValue->load());
    return view;
}

void KolvariumEditor::paintFooter (juce::Graphics& g)
{
    using namespace kol::ui;
    const FooterLayout footer (getWidth(), getHeight());
    if (!g.clipRegionIntersects (footer.band()))
        return;

    const auto view = currentFooterView();
    const int rowTop = footer.rowTop;

    // The context's own font for the TRIM caption.
    g.setColour (textDim);
    g.drawText ("TRIM", juce::Rectangle<int> (12, rowTop + 3, 44, 12), juce::Justification::centred, true);
    if (view.trimTenths.has_value())
    {
        g.setColour (accent);
        g.setFont (n73::font (10.0f));
        g.drawText (oneDecimal (*view.trimTenths), footer.trimValueArea(), juce::Justification::centred, true);
    }

    const struct
    {
        const char* caption;
        int x;
        // Refers into the local view, which outlives this table.
        const LevelBarView& bar;
    } bars[] { { "IN", footer.inBarX(), view.in }, { "OUT", footer.outBarX(), view.out } };
    for (const auto& bar : bars)
    {
        g.setColour (textDim);
        g.setFont (n73::font (10.0f, n73::FontStyle::plain));
        g.drawText (bar.caption, juce::Rectangle<int> (bar.x, rowTop + 3, footer.barW, 12),
            juce::Justification::centredLeft, true);
        // Testing each part against the clip keeps a small invalidated area from redrawing the
        // other bar or the readouts.
        if (g.clipRegionIntersects (levelBarArea (bar.x, footer.barTop(), footer.barW, view.style)))
            paintLevelBar (g, float (bar.x), float (footer.barTop()), float (footer.barW), bar.bar, view.style);
    }

    const auto& target = loudnessTargetAt (targetIndex);
    const struct
    {
        const char* label;
        float ceiling;
    } readouts[] { { "LUFS-I", target.integratedLufs }, { "LUFS-S", target.shortTermLufs },
        { "LUFS-M", target.momentaryLufs }, { "dBTP", target.truePeakDbtp } };
    for (int i = 0; i < 4; ++i)
    {
        const int x = footer.readoutX (i);
        if (g.clipRegionIntersects (readoutArea (x, rowTop, footer.colW)))
            paintReadout (g, x, rowTop, footer.colW, readouts[i].label, view.readouts[size_t (i)], readouts[i].ceiling);
    }
}

void KolvariumEditor::repaintMovedFooterParts()
{
    using namespace kol::ui;
    const auto now = currentFooterView();
    const FooterLayout footer (getWidth(), getHeight());
    // Style affects the bars' area and target affects the readouts' ceilings, so a change in
    // either invalidates the whole band instead of comparing parts.
    if (now.style != footerShown.style || now.target != footerShown.target)
    {
        repaint (footer.band());
    }
    else
    {
        // Pairs each bar's old and new view by pointer, so footerShown may not be overwritten
        // until the loops are done.
        for (const auto& bar : { std::tuple { footer.inBarX(), &footerShown.in, &now.in },
                 std::tuple { footer.outBarX(), &footerShown.out, &now.out } })
            for (const auto& area : levelBarChanges (std::get<0> (bar), footer.barTop(), footer.barW,
                     *std::get<1> (bar), *std::get<2> (bar), now.style))
                repaint (area);
        for (int i = 0; i < 4; ++i)
            if (now.readouts[size_t (i)] != footerShown.readouts[size_t (i)])
                repaint (readoutArea (footer.readoutX (i), footer.rowTop, footer.colW));
        if (now.trimTenths != footerShown.trimTenths)
            repaint (footer.trimValueArea());
    }
    footerShown = now;
}

void KolvariumEditor::mouseDown (const juce::MouseEvent& event)
{
    // Clicks on child controls go to those children, so this sees the uncovered area; in a 900
    // pixel high window it reacts from y = 788 down.
    if (event.mods.isRightButtonDown() && event.y >= getHeight() - 112)
        showLedStyleMenu (event.getScreenPosition());
}

void KolvariumEditor::showLedStyleMenu (juce::Point<int> screenPosition)
{
    // The one-pixel target area in screen coordinates makes the menu open at the pointer.
    showMenu (kol::menus::ledStyleMenu (proc.uiLedStyle.load()),
        juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea (
            { screenPosition.x, screenPosition.y, 1, 1 }),
        [this] (int result) { chooseLedStyle (result); });
}

void KolvariumEditor::chooseLedStyle (int menuResult)
{
    if (menuResult <= 0)
        return;
    // Menu result 2 is stored as 1; a dismissed menu returns 0 and has already left above.
    proc.uiLedStyle.exchange (menuResult - 1);
    repaint();
    footerShown = currentFooterView();
}
