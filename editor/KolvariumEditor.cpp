// The rack window: construction, the layout of its bands, the cached background, the preset
// button's text and the places where the rack, the analyser, the strip and the overlays plug in.

#include "editor/KolvariumEditor.h"

#include "core/ParamIds.h"
#include "core/rack/KolvariumProcessor.h"
#include "editor/ModuleBay.h"
#include "editor/RackContent.h"
#include "editor/RackLayout.h"
#include "editor/RackMenus.h"
#include "editor/RackPainters.h"
#include "editor/RackPalette.h"
#include "editor/ZoomOverlay.h"
#include "panels/kit/FixUtf8.h"
#include "panels/kit/Fonts.h"
#include "panels/kit/PlatePainters.h"
#include "presets/RackPresets.h"
#include "presets/store/UserPresetStore.h"

namespace
{
constexpr int timerIntervalMs = 33;
constexpr int tooltipDelayMs = 400;
constexpr int minWidth = 1000, maxWidth = 2200, minHeight = 880, maxHeight = 1800;
constexpr int openingWidth = 1250, openingHeight = 1176;

const juce::String noMasterPresetText { " -  master preset  - " };

/** The window's wood and brass: the whole window, then the header and footer plates. */
void paintPlates (juce::Graphics& g, juce::Rectangle<float> area)
{
    const float w = area.getWidth(), h = area.getHeight();
    g.fillAll (juce::Colours::black);

    // The header and footer plates cover their bands opaquely: the window's wood is rasterised
    // only between them (the grain itself is laid out for the whole window).
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (juce::Rectangle<float> (0.0f, 56.0f, w, h - 168.0f).toNearestInt());
        n73::wood (g, area, 1970, 4.0f);
    }

    const juce::Rectangle<float> header { 0.0f, 0.0f, w, 56.0f };
    n73::wood (g, header, 7, 3.0f);
    g.setColour (juce::Colours::black.withAlpha (0.28f));
    g.fillRect (header);
    n73::brass (g, { 0.0f, 54.0f, w, 3.0f });

    const juce::Rectangle<float> footer { 0.0f, h - 112.0f, w, 112.0f };
    n73::wood (g, footer, 21, 3.0f);
    n73::brass (g, footer.withHeight (3.0f));
    g.setColour (juce::Colour (0xff101012u));
    g.fillRoundedRectangle ({ 6.0f, h - 106.0f, w - 12.0f, 100.0f }, 4.0f);
}
} // namespace

KolvariumEditor::KolvariumEditor (KolvariumProcessor& owner)
    : juce::AudioProcessorEditor (owner)
    , proc (owner)
    , tooltipWindow (this, tooltipDelayMs)
{
    applyRackColourScheme (rackLnf);
    setOpaque (true);
    // The plates fill the whole window from its origin: its image needs no alpha, and its blit
    // copies rather than blends.
    backgroundCache.opaque = true;
    setLookAndFeel (&rackLnf);
    trimValue = proc.apvts.getRawParameterValue (kol::id::inputTrim);
    bypassValue = proc.apvts.getRawParameterValue (kol::id::globalBypass);

    rackContent = std::make_unique<RackContent> (proc, rackLnf);
    rackContent->onZoom
        = [this] (std::unique_ptr<juce::Component> faceplate, float aspect, const juce::String& name,
              const kol::ui::PresetParts& parts) { openZoom (std::move (faceplate), aspect, name, parts); };
    rackViewport.setViewedComponent (rackContent.get(), false);
    rackViewport.setScrollBarsShown (true, false, false, false);
    addAndMakeVisible (rackViewport);

    analyzer = std::make_unique<kol::CrtAnalyzerComponent> (proc);
    addAndMakeVisible (*analyzer);

    buildFooterKeys();

    keyA = std::make_unique<HeaderKey> (
        "A", [this] { return !proc.abActive.load(); }, false, true);
    keyB = std::make_unique<HeaderKey> (
        "B", [this] { return proc.abActive.load(); }, false, true);
    keyAtoB = std::make_unique<HeaderKey> (
        "A>B", [] { return false; }, false, false);
    keyBtoA = std::make_unique<HeaderKey> (
        "B>A", [] { return false; }, false, false);
    keyPower = std::make_unique<HeaderKey> (
        "POWER", [this] { return bypassValue != nullptr && bypassValue->load() < 0.5f; }, true, true);
    keyPower->setTooltip ("Power  -  ganze Kette an/aus");
    keyA->setTooltip ("A/B-Vergleich  -  Slot A");
    keyB->setTooltip ("A/B-Vergleich  -  Slot B");
    keyAtoB->setTooltip ("A/B  -  Einstellungen von A nach B kopieren");
    keyBtoA->setTooltip ("A/B  -  Einstellungen von B nach A kopieren");
    stereoModeBox.setTooltip ("Kanal-Verarbeitung  -  Stereo / M/S / Dual-Mono");
    presetButton.setTooltip ("Presets");

    buildFooter();

    signalStrip = std::make_unique<kol::ui::SignalPathStrip> (
        proc.apvts, [this] { showRoutingOverlay(); }, [this] (kol::routing::ChainSlot slot) { jumpToStage (slot); },
        [this] (int which) { jumpToFixedStage (which); });
    signalStrip->setMenuShower (
        [this] (juce::PopupMenu menu, juce::PopupMenu::Options options, std::function<void (int)> onChosen)
        { showMenu (std::move (menu), std::move (options), std::move (onChosen)); });
    addAndMakeVisible (*signalStrip);

    routingOverlay = std::make_unique<kol::ui::RoutingOverlay> (proc.apvts, [this] { closeRoutingOverlay(); });
    addChildComponent (*routingOverlay);

    for (auto* key : { keyA.get(), keyB.get(), keyBtoA.get(), keyAtoB.get(), keyPower.get() })
    {
        key->setClickingTogglesState (false);
        addAndMakeVisible (*key);
    }
    keyA->onClick = [this] { selectSlot (false); };
    keyB->onClick = [this] { selectSlot (true); };
    keyAtoB->onClick = [this] { copySlot (true); };
    keyBtoA->onClick = [this] { copySlot (false); };
    keyPower->onClick = [this] { togglePower(); };

    presetIdA = proc.uiPresetIdA.load();
    presetIdB = proc.uiPresetIdB.load();
    targetIndex = proc.uiLoudnessTarget.load();
    targetBox.setSelectedId (targetIndex + 1, juce::dontSendNotification);

    rebuildPresetBox();

    presetButton.setLookAndFeel (&rackLnf);
    presetButton.onClick = [this] { showMasterPresetMenu(); };
    addAndMakeVisible (presetButton);

    keyPath = std::make_unique<HeaderKey> (
        "PATH", [] { return false; }, false, false);
    keyPath->setTooltip ("Routing-Presets  -  Geraete-Reihenfolge laden/speichern");
    keyPath->onClick = [this] { showRoutingMenu(); };
    addAndMakeVisible (*keyPath);

    settingsButton.setButtonText (juce::String::charToString (juce::juce_wchar (0x2699)));
    settingsButton.setLookAndFeel (&rackLnf);
    settingsButton.setTooltip ("Settings  -  user preset import / export");
    settingsButton.onClick = [this] { showSettingsMenu(); };
    addAndMakeVisible (settingsButton);

    stereoModeBox.addItem ("Stereo", 1);
    stereoModeBox.addItem ("Dual Mono", 2);
    stereoModeBox.addItem ("Mid/Side", 3);
    stereoModeBox.setLookAndFeel (&rackLnf);
    addAndMakeVisible (stereoModeBox);
    if (auto* stereoMode = proc.apvts.getParameter (kol::id::routingStereoMode))
        stereoModeAttachment
            = std::make_unique<juce::ComboBoxParameterAttachment> (*stereoMode, stereoModeBox, nullptr);

    setResizable (true, true);
    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    setSize (openingWidth, openingHeight);
    footerShown = currentFooterView();

    startTimer (timerIntervalMs);
}

KolvariumEditor::~KolvariumEditor()
{
    // The window's look-and-feel is the member rackLnf, which goes before the window's base:
    // hand the window (and the children that inherit from it) back to the default first. An open
    // menu of the window draws with it too: close it (menus are modal, so it is the only one).
    juce::PopupMenu::dismissAllActiveMenus();
    setLookAndFeel (nullptr);
}

//==============================================================================
void KolvariumEditor::resized()
{
    // The background cache renders anew when the window's size or pixel scale differs from its
    // image's; a layout for the rack's new height (the timer's, on every routing change) keeps it.

    const int w = getWidth();
    const auto bands = kol::ui::cutRackBands (getLocalBounds());

    const auto strip = bands.strip;
    const int pathWidth = std::min (88, w);
    if (keyPath != nullptr)
        keyPath->setBounds (
            w - pathWidth, strip.getY() + 12, std::max (0, pathWidth - 10), std::max (0, strip.getHeight() - 18));
    if (signalStrip != nullptr)
        signalStrip->setBounds (keyPath != nullptr ? strip.withWidth (w - pathWidth) : strip);

    if (analyzer != nullptr)
    {
        const auto band = bands.analyser;
        analyzer->setBounds (
            band.getX() + 8, band.getY() + 4, std::max (0, band.getWidth() - 16), std::max (0, band.getHeight() - 8));
    }
    if (routingOverlay != nullptr)
        routingOverlay->setBounds (getLocalBounds());

    struct HeaderSlot
    {
        juce::Component* child;
        int fromRight, width;
    };
    const HeaderSlot header[] { { &settingsButton, 46, 28 }, { &stereoModeBox, 156, 104 }, { &presetButton, 326, 164 },
        { keyPower.get(), 372, 40 }, { keyB.get(), 414, 36 }, { keyA.get(), 456, 36 }, { keyAtoB.get(), 502, 40 },
        { keyBtoA.get(), 548, 40 } };
    for (const auto& slot : header)
        if (slot.child != nullptr)
            slot.child->setBounds (w - slot.fromRight, 15, slot.width, 26);

    layoutFooter();

    rackViewport.setBounds (bands.viewport);
    if (rackContent != nullptr)
        rackContent->setSize (w - 8, rackRequiredHeight());

    if (zoomOverlay != nullptr)
        zoomOverlay->setBounds (getLocalBounds());
}

void KolvariumEditor::paint (juce::Graphics& g)
{
    // The wood and brass are rendered once per size and scale, in bands on several threads; the
    // title's text is drawn over them on every paint that reaches the header. The analyser's
    // opaque screen covers all of its bounds but its rounded corners: nothing is drawn under it.
    {
        const juce::Graphics::ScopedSaveState besideTheAnalyser (g);
        if (analyzer != nullptr && analyzer->isVisible())
            for (const auto& covered : kol::CrtAnalyzerComponent::coveredAreas (analyzer->getBounds()))
                g.excludeClipRegion (covered);
        backgroundCache.drawInStripes (
            g, getLocalBounds().toFloat(),
            [] (juce::Graphics& ig, juce::Rectangle<float> area) { paintPlates (ig, area); },
            kol::ui::surfaceStripes());
    }

    g.setColour (kol::ui::accent);
    g.setFont (n73::font (19.0f));
    g.drawText ("KOLVARIUM", juce::Rectangle<int> (16, 14, 340, 26), juce::Justification::centredLeft, true);
    g.setColour (kol::ui::textDim);
    g.setFont (n73::font (11.0f, n73::FontStyle::plain));
    g.drawText (fixUtf8 ("prototype build  -  evidence-tagged modules"), juce::Rectangle<int> (16, 38, 340, 14),
        juce::Justification::centredLeft, true);

    paintFooter (g);
}

//==============================================================================
void KolvariumEditor::syncPresetButton()
{
    const int id = proc.abActive.load() ? presetIdB : presetIdA;
    juce::String text = noMasterPresetText;
    const auto found = std::find (masterPresetIds.begin(), masterPresetIds.end(), id);
    if (found != masterPresetIds.end())
        text = kol::presets::masters()[size_t (std::distance (masterPresetIds.begin(), found))].name;
    if (presetButton.getButtonText() != text)
        presetButton.setButtonText (text);
}

void KolvariumEditor::rebuildPresetBox()
{
    userMasterFiles = kol::presets::list (kol::presets::Kind::Master, {});
    masterPresetIds.clear();
    const int count = int (kol::presets::masters().size());
    for (int k = 0; k < count; ++k)
        masterPresetIds.push_back (k + 2);
    syncPresetButton();
}

kol::menus::RackMenuHost KolvariumEditor::menuHost()
{
    return { proc, *this, presetButton, presetIdA, presetIdB, masterPresetIds, userMasterFiles, userRoutingFiles,
        importChooser, exportChooser, [this] { syncPresetButton(); }, [this] { rebuildPresetBox(); } };
}

void KolvariumEditor::showMasterPresetMenu()
{
    showMenu (kol::menus::masterPresetMenu (menuHost()), juce::PopupMenu::Options().withTargetComponent (&presetButton),
        [] (int) {});
}

void KolvariumEditor::showRoutingMenu()
{
    showMenu (kol::menus::routingMenu (menuHost()), juce::PopupMenu::Options().withTargetComponent (keyPath.get()),
        [this] (int itemId) { kol::menus::routingChosen (menuHost(), itemId); });
}

void KolvariumEditor::showSettingsMenu()
{
    showMenu (kol::menus::settingsMenu (menuHost()), juce::PopupMenu::Options().withTargetComponent (&settingsButton),
        [] (int) {});
}

void KolvariumEditor::showMenu (
    juce::PopupMenu menu, juce::PopupMenu::Options options, std::function<void (int)> onChosen)
{
    // A menu shown with only a target takes the default look-and-feel, which would open it as a
    // desktop window of its own in the default colours: give it the rack's look and this window.
    menu.setLookAndFeel (&rackLnf);
    if (options.getParentComponent() == nullptr)
        options = options.withParentComponent (this);
    juce::Component::SafePointer<KolvariumEditor> window (this);
    menu.showMenuAsync (options,
        [window, chosen = std::move (onChosen)] (int result)
        {
            if (window != nullptr && chosen)
                chosen (result);
        });
}

//==============================================================================
void KolvariumEditor::jumpToStage (kol::routing::ChainSlot slot)
{
    const int index = int (slot);
    scrollRackTo (index >= 0 && index <= 4 ? stagePanel (index) : nullptr);
}

void KolvariumEditor::jumpToFixedStage (int which)
{
    scrollRackTo (stagePanel (which == 0 ? 5 : 6));
}

void KolvariumEditor::scrollRackTo (juce::Component* panel)
{
    int top = 0;
    if (panel != nullptr && panel->isVisible() && rackContent != nullptr)
        top = std::max (0, rackContent->getLocalPoint (panel, juce::Point<int>()).y - 6);
    rackViewport.setViewPosition (0, top);
}

void KolvariumEditor::showRoutingOverlay()
{
    if (routingOverlay == nullptr)
        return;
    routingOverlay->setVisible (true);
    routingOverlay->toFront (true);
    routingOverlay->grabKeyboardFocus();
}

void KolvariumEditor::closeRoutingOverlay()
{
    if (routingOverlay != nullptr)
        routingOverlay->setVisible (false);
    if (signalStrip != nullptr)
        signalStrip->repaint();
}

//==============================================================================
// The calls into the rack content, the zoom overlay, the analyser and the strip.

void KolvariumEditor::openZoom (std::unique_ptr<juce::Component> faceplate, float aspect,
    const juce::String& deviceName, const std::vector<std::pair<juce::String, juce::String>>& presetParts)
{
    auto overlay = std::make_unique<ZoomOverlay> (std::move (faceplate), aspect);
    overlay->setPresetParts (deviceName, presetParts);
    // A request while one is open replaces it.
    zoomOverlay = std::move (overlay);
    zoomOverlay->onClose = [this] { closeZoom(); };
    addAndMakeVisible (*zoomOverlay);
    zoomOverlay->setBounds (getLocalBounds());
    zoomOverlay->grabKeyboardFocus();
}

void KolvariumEditor::closeZoom()
{
    if (zoomOverlay == nullptr)
        return;
    removeChildComponent (zoomOverlay.get());
    zoomOverlay.reset();
}

juce::Component* KolvariumEditor::stagePanel (int stage) const
{
    if (rackContent == nullptr)
        return nullptr;
    Panel* const stages[] { rackContent->preampPanel, rackContent->eqPanel, rackContent->compPanel,
        rackContent->tapePanel, rackContent->exciterPanel, rackContent->filterPanel, rackContent->limiterPanel };
    return stage >= 0 && stage < int (std::size (stages)) ? stages[stage] : nullptr;
}

void KolvariumEditor::syncRackPanels()
{
    rackContent->syncModelPanels();
}

int KolvariumEditor::rackRequiredHeight() const
{
    return rackContent != nullptr ? rackContent->requiredHeight() : 0;
}

void KolvariumEditor::updateAnalyzer()
{
    analyzer->update();
}

void KolvariumEditor::syncSignalStrip()
{
    signalStrip->sync();
}

juce::AudioProcessorEditor* createKolvariumEditor (KolvariumProcessor& processor)
{
    return new KolvariumEditor (processor);
}
