#pragma once

#include "editor/KolvariumEditor.h"
#include "editor/Panel.h"
#include "editor/RackFaceplates.h"
#include "editor/RoutingModels.h"
#include "panels/kit/SurfaceCache.h"
#include "presets/menu/DevicePresetMouse.h"

#include <array>
#include <memory>
#include <vector>

/** What the rack window's viewport scrolls: the module bay, then a 19-inch rack frame with wooden
    cheeks and perforated rails holding, one under the other at full rack width, the faceplates of
    the stages whose models the bay does not show, then a tape room for the tape machine. Keeps
    every stage in step with its routing parameter and hands the zoom requests of its panels and
    of the bay to the window. */
class KolvariumEditor::RackContent : public juce::Component
{
public:
    /** Builds the bay and the seven stage panels for the processor's current models. */
    RackContent (KolvariumProcessor& processor, juce::LookAndFeel& lookAndFeel);
    ~RackContent() override;

    /** A new stage panel with its title and height hint (0 or less: hidden). */
    Panel* addPanel (const juce::String& title, int heightHint);
    /** Brings the bay and the seven panels in line with the routing parameters; lays the rack out
        again only when a stage was rebuilt. */
    void syncModelPanels();

    /** Rebuild a stage's panel for a model. */
    void populateFilter (int model);
    void populateEq (int model);
    void populateComp (int model);
    void populateTape (int model);
    void populateExciter (int model);
    void populateLimiter (int model);

    /** The tape room's height for the current width: the tape panel's + 42, 0 while it is hidden. */
    int roomH() const;
    /** The height the content needs for its current width. */
    int requiredHeight() const;

    /** Bay, rack frame, panels and tape room for the width. */
    void resized() override;
    /** The tape room and the rack frame (cached per size). */
    void paint (juce::Graphics& g) override;
    /** The ear screws over the rack's panels. */
    void paintOverChildren (juce::Graphics& g) override;

    /** Where the rack frame and the tape room lie (empty while not drawn). */
    juce::Rectangle<int> rackFrame, tapeRoom;
    /** Set by the window: receives every enlarged faceplate a panel or the bay asks for. */
    kol::ui::ZoomHandler onZoom;
    juce::AudioProcessorValueTreeState& apvts;
    juce::LookAndFeel& lookAndFeel;
    /** What the faceplates are built on. */
    const kol::ui::FaceplateSources sources;

    std::unique_ptr<ModuleBay> bay;
    /** The seven stage panels in creation order, with their height hints and rack aspects. */
    std::vector<std::unique_ptr<Panel>> panels;
    std::vector<int> heightHints;
    std::vector<float> aspects;

    /** A device-preset menu listening to a rack faceplate or to its zoom copy. */
    struct PresetListener
    {
        PresetListener (juce::Component& target, const juce::String& deviceName, const kol::ui::PresetParts& parts);
        /** Stops listening when its faceplate is still there. */
        ~PresetListener();

        juce::Component::SafePointer<juce::Component> target;
        DevicePresetMouse menu;
        JUCE_DECLARE_NON_COPYABLE (PresetListener)
    };
    /** The menus of the faceplates and zoom copies that still exist. */
    std::vector<std::unique_ptr<PresetListener>> presetListeners;

    Panel* filterPanel = nullptr;
    Panel* preampPanel = nullptr;
    Panel* eqPanel = nullptr;
    Panel* compPanel = nullptr;
    Panel* tapePanel = nullptr;
    Panel* exciterPanel = nullptr;
    Panel* limiterPanel = nullptr;

    int shownPreampModel = -1, shownEqModel = -1, shownCompModel = -1, shownTapeModel = -1, shownExciterModel = -1,
        shownFilterModel = -1, shownLimiterModel = -1;

    /** True when the last paint rendered the rack frame's or the tape room's surface anew. */
    bool lastPaintRendered() const { return frameSurface.lastDrawRendered() || roomSurface.lastDrawRendered(); }

private:
    /** Where everything goes for a width. */
    struct Layout
    {
        juce::Rectangle<int> bay, rackFrame, tapeRoom;
        /** Each panel's bounds; empty for a hidden panel. */
        std::array<juce::Rectangle<int>, 7> panels;
        int requiredHeight = 0, roomH = 0;
    };
    Layout layoutFor (int width) const;

    /** The panel, shown model and index of a stage. */
    Panel*& panelOf (kol::ChainStage stage);
    int& shownModelOf (kol::ChainStage stage);
    size_t indexOf (const Panel* panel) const;

    void rebuildStage (kol::ChainStage stage, int model);
    /** A faceplate of the row with its own preset menu. */
    std::unique_ptr<juce::Component> buildFaceplate (const kol::ui::RackFaceplate& row);
    void forwardZoom (Panel& panel);

    kol::ui::RoutingModels routing;
    SurfaceCache frameSurface, roomSurface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RackContent)
};
