#pragma once

#include "core/ModelTable.h"
#include "editor/CrtAnalyzerComponent.h"
#include "editor/FooterMeters.h"
#include "editor/HeaderKey.h"
#include "editor/LoudnessResetZone.h"
#include "editor/RackLookAndFeel.h"
#include "editor/RackMenus.h"
#include "editor/RoutingOverlay.h"
#include "editor/SignalPathStrip.h"
#include "panels/console/SslKeyButton.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class KolvariumProcessor;
class ZoomOverlay;

/** The rack window: header keys and preset controls, the signal-path strip, the scrolling rack,
    the spectrum analyser and the footer's meters, loudness readouts and input trim. A 33 ms timer
    copies the processor's readings, keeps the peak holds and repaints what moved. */
class KolvariumEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    /** The scrolling rack: the module bay, the stage faceplates and the tape room. */
    class RackContent;
    /** The module bay at the top of the rack. */
    class ModuleBay;

    explicit KolvariumEditor (KolvariumProcessor& owner);
    ~KolvariumEditor() override;

    /** The footer's LED-style menu on a right click in the footer's free area. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** The cached background (wood, brass, plates), the title, then the footer's live parts. */
    void paint (juce::Graphics& g) override;
    /** Lays out the bands and every child for the window's size. */
    void resized() override;
    /** One tick: readings, holds, automatic clearing, the rack's height, the analyser, the strip
        and the repaints of what moved. */
    void timerCallback() override;

    /** The preset button's text from the live A/B slot's master-preset id. */
    void syncPresetButton();
    /** Reloads the user master presets and the factory master ids, then syncs the button. */
    void rebuildPresetBox();

    /** The menus of the preset button, the PATH key and the settings button. */
    void showMasterPresetMenu();
    void showRoutingMenu();
    void showSettingsMenu();

    /** Shows a menu of the window asynchronously inside the window, in the rack's look-and-feel;
        onChosen gets the result (0 when dismissed) unless the window is gone by then. */
    void showMenu (juce::PopupMenu menu, juce::PopupMenu::Options options, std::function<void (int)> onChosen);

    /** The LED-style menu's result: 1 round, 2 square (stored as 0 and 1); 0 changes nothing. */
    void chooseLedStyle (int menuResult);

    /** A/B: makes slot B (or A) live, capturing the live settings into the slot left. */
    void selectSlot (bool slotB);
    /** A/B: copies slot A into B (or B into A), with its master-preset id. */
    void copySlot (bool aToB);
    /** POWER: switches "global.bypass" as one complete gesture. */
    void togglePower();

    /** Scrolls the rack to a movable stage's faceplate (to the top when it has none shown). */
    void jumpToStage (kol::routing::ChainSlot slot);
    /** Scrolls the rack to the filter faceplate (0) or the limiter faceplate (any other value). */
    void jumpToFixedStage (int which);
    /** Shows the routing overlay in front with the keyboard focus. */
    void showRoutingOverlay();
    /** Hides the routing overlay and repaints the strip. */
    void closeRoutingOverlay();

    //==============================================================================
    KolvariumProcessor& proc;
    RackLookAndFeel rackLnf;

    /** The viewport's content: the rack (module bay and device faceplates). */
    std::unique_ptr<RackContent> rackContent;
    /** The enlarged view of one device, over the whole window while it is open. */
    std::unique_ptr<ZoomOverlay> zoomOverlay;
    juce::Viewport rackViewport;
    /** The spectrum analyser with the equaliser's response curve. */
    std::unique_ptr<kol::CrtAnalyzerComponent> analyzer;
    /** The signal-path strip under the header. */
    std::unique_ptr<kol::ui::SignalPathStrip> signalStrip;
    /** The routing overlay over the whole window, hidden until the strip asks for it. */
    std::unique_ptr<kol::ui::RoutingOverlay> routingOverlay;

    std::unique_ptr<HeaderKey> keyA, keyB, keyBtoA, keyAtoB, keyPower, keyPath;
    juce::ComboBox stereoModeBox;
    juce::TextButton presetButton;
    juce::TextButton settingsButton;

    /** The id of each factory master preset (position k has id k + 2; 1 is none). */
    std::vector<int> masterPresetIds;
    juce::Array<juce::File> userMasterFiles;
    juce::Array<juce::File> userRoutingFiles;
    std::unique_ptr<juce::FileChooser> importChooser, exportChooser;
    std::unique_ptr<juce::ComboBoxParameterAttachment> stereoModeAttachment;
    /** The master-preset id shown for slot A and slot B. */
    int presetIdA = 1, presetIdB = 1;

    juce::TooltipWindow tooltipWindow;
    /** The static background (wood and brass), rendered once per window size and pixel scale. */
    SurfaceCache backgroundCache;

    /** The timer's copies of the processor's readings: linear peaks, LUFS, dBTP. */
    float meterInL = 0.0f, meterInR = 0.0f, meterOutL = 0.0f, meterOutR = 0.0f;
    float meterLufsM = -90.0f, meterLufsS = -90.0f, meterLufsI = -90.0f;
    float meterTruePeak = -120.0f;

    std::unique_ptr<SslKeyButton> peakKey, autoKey;
    juce::Slider trimSlider;
    std::unique_ptr<juce::SliderParameterAttachment> trimAttachment;
    std::unique_ptr<NeveLockedZone> inZone, outZone;
    std::unique_ptr<LoudnessResetZone> loudnessZone;

    /** The highest readings since the last clear (while PEAK is on). */
    float holdInDb = -90.0f, holdOutDb = -90.0f, holdLufsM = -90.0f, holdLufsS = -90.0f, holdLufsI = -90.0f;
    float holdTruePeak = -120.0f;

    juce::ComboBox targetBox;
    /** The loudness target's row (0 … 12 when valid). */
    int targetIndex = 0;
    bool peakHoldOn = true, autoClearOn = true;
    /** The host transport at the previous tick, for the automatic clearing. */
    bool transportWasPlaying = false;
    double lastPpq = -1.0;

private:
    void buildFooterKeys();
    void buildFooter();
    void layoutFooter();
    void paintFooter (juce::Graphics& g);
    /** What the footer's live parts show now. */
    kol::ui::FooterView currentFooterView() const;
    void resetHolds();
    void updateHolds();
    void autoClear();
    void repaintMovedFooterParts();
    void showLedStyleMenu (juce::Point<int> screenPosition);
    /** What the menus read and change of the window. */
    kol::menus::RackMenuHost menuHost();

    // The calls into the parts of the window that move in with their own classes.
    /** The zoom handler the rack content calls with a new faceplate copy, its aspect, its device
        name and its preset parts (prefix, label). */
    void openZoom (std::unique_ptr<juce::Component> faceplate, float aspect, const juce::String& deviceName,
        const std::vector<std::pair<juce::String, juce::String>>& presetParts);
    /** Removes and destroys the zoom overlay. */
    void closeZoom();
    /** The rack content's panel of a stage (movable slots 0 … 4, then 5 filter and 6 limiter), or
        none. */
    juce::Component* stagePanel (int stage) const;
    /** Brings the rack's faceplates in line with the routing parameters. */
    void syncRackPanels();
    /** The height the rack content needs for its width. */
    int rackRequiredHeight() const;
    /** Feeds the analyser from the processor's FIFO and redraws its curves. */
    void updateAnalyzer();
    /** Brings the strip's nodes and order in line with the parameters. */
    void syncSignalStrip();

    void scrollRackTo (juce::Component* panel);

    /** The parameters the window reads on every paint or key check, resolved once. */
    std::atomic<float>* trimValue = nullptr;
    std::atomic<float>* bypassValue = nullptr;
    /** What the footer showed when it was last repainted, to repaint only what moves. */
    kol::ui::FooterView footerShown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KolvariumEditor)
};

/** Builds the rack window for the processor (the rack deliverable hands this to its processor). */
juce::AudioProcessorEditor* createKolvariumEditor (KolvariumProcessor& processor);
