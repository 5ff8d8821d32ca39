#pragma once

#include "editor/KolvariumEditor.h"
#include "editor/RackFaceplates.h"
#include "editor/RoutingModels.h"
#include "panels/console/rack/PassiveGlass.h"
#include "panels/kit/SurfaceCache.h"
#include "presets/menu/DevicePresetMouse.h"

#include <array>
#include <memory>
#include <vector>

/** The band of hardware at the top of the rack: a wooden bed with a recessed frame, two mounting
    rails and a power-supply plate, holding the chain's small-format devices side by side at their
    physical proportions and the bay's 19-inch compressors full width beneath them, plus three
    units that follow other routing choices (a Neve 1073 or 1081 filter section, the SSL 9000 J
    filters and dynamics, a Neve 2264A or Pye 4060 limiter). Every device lies under a glass: a
    left click opens an enlarged copy through onZoom, a right click its device-preset menu. */
class KolvariumEditor::ModuleBay : public juce::Component
{
public:
    /** The chain stage of each of the five positions. */
    static constexpr kol::routing::ChainSlot slots[5] { kol::routing::preamp, kol::routing::equaliser,
        kol::routing::compressor, kol::routing::tape, kol::routing::exciter };

    /** A bay on the tree and readings of the sources; empty until the first syncModels. */
    explicit ModuleBay (const kol::ui::FaceplateSources& sources);
    ~ModuleBay() override;

    /** Brings the devices in line with the routing parameters, rebuilding only what changed, and
        lays the bay out again when anything did. */
    void syncModels();
    /** A new device for a position's model (withEq matters only for the Neve 1073 preamp); none
        for a model without one. */
    std::unique_ptr<juce::Component> makeModulePanel (kol::routing::ChainSlot slot, int model, bool withEq) const;
    /** "routing.filterModel" and "routing.eqModel" to the nearest integer. */
    int filterModel() const;
    int eqModelNow() const;

    /** The row of narrow devices, the full-width compressors beneath, the limiter unit, the rails. */
    void resized() override;
    /** Wood, frame, rails, the power-supply plate and the titles (cached per size and layout). */
    void paint (juce::Graphics& g) override;
    /** The screws over the devices. */
    void paintOverChildren (juce::Graphics& g) override;

    /** What the bay's height needs for a bay of the given width: the 36 px title band and, 8 px
        apart, the narrow row (when any narrow device is shown) and each full-width device. */
    float contentHeight (float width) const;

    /** Every device the bay shows, in the order of the five positions, then the filter, SSL and
        limiter units. */
    std::vector<juce::Component*> devices() const;
    /** The aspect ratio (width / height) of a shown device, 0 for a component the bay does not show. */
    float aspectOf (const juce::Component& device) const;

    /** Receives each enlarged copy a click asks for; empty until the owner sets it. */
    kol::ui::ZoomHandler onZoom;
    /** The top of each mounting rail: none, or two. */
    std::vector<int> railYs;

    const kol::ui::FaceplateSources sources;

    std::array<std::unique_ptr<juce::Component>, 5> modules;
    std::array<std::unique_ptr<PassiveGlass>, 5> glasses;
    std::array<std::unique_ptr<DevicePresetMouse>, 5> presetMenus;
    /** The model each position was last evaluated for (−1 never). */
    std::array<int, 5> shownModels { -1, -1, -1, -1, -1 };
    int pairedEqModel = -1, pairedFilterModel = -1;
    /** 0 no SSL unit; otherwise 1 + 2 × (filters live) + 4 × (dynamics live). */
    int sslUnitKey = -1;
    /** 0 none, 1 Neve 1073 filter, 2 Neve 1081 filter. */
    int filterUnitKind = 0;

    std::unique_ptr<juce::Component> filterUnit, sslUnit, limiterUnit;
    std::unique_ptr<PassiveGlass> limiterGlass;
    std::unique_ptr<DevicePresetMouse> limiterPresetMenu;
    /** 0 none, 1 Neve 2264A, 5 Pye 4060. */
    int limiterUnitModel = 0;
    std::unique_ptr<PassiveGlass> sslGlass;
    std::unique_ptr<DevicePresetMouse> sslPresetMenu, filterPresetMenu;
    std::unique_ptr<PassiveGlass> filterGlass;

    /** True when the last paint rendered the bay's static surfaces rather than reusing them. */
    bool lastPaintRendered() const { return surface.lastDrawRendered() || plateSurface.lastDrawRendered(); }

private:
    /** A device, the glass over it and the menu listening to the glass. */
    struct Cover
    {
        std::unique_ptr<juce::Component>& device;
        std::unique_ptr<PassiveGlass>& glass;
        std::unique_ptr<DevicePresetMouse>& menu;
    };

    Cover positionCover (int j);
    Cover filterCover();
    Cover sslCover();
    Cover limiterCover();
    /** Removes the menu (it stops listening first), then the glass. */
    static void dropGlass (Cover cover);
    /** Shows a new device (or none) in the cover's place under a glass that calls onClick, with a
        preset menu when there are parts; the old device goes last. */
    void install (Cover cover, std::unique_ptr<juce::Component> device, std::function<void()> onClick,
        const juce::String& name, const kol::ui::PresetParts& parts);
    /** Calls fn (component, table device) for every shown device in the order of devices(). */
    template <typename Fn> void forEachDevice (Fn&& fn) const
    {
        for (size_t j = 0; j < modules.size(); ++j)
            if (modules[j] != nullptr)
                if (const auto* row = kol::ui::bayDeviceFor (slots[j], shownModels[j]))
                    fn (*modules[j], *row);
        if (filterUnit != nullptr)
            fn (*filterUnit, kol::ui::filterUnitFor (filterUnitKind)->device);
        if (sslUnit != nullptr)
            fn (*sslUnit, kol::ui::sslUnit().device);
        if (limiterUnit != nullptr)
            fn (*limiterUnit, kol::ui::limiterUnitFor (limiterUnitModel)->device);
    }

    void evaluatePosition (int j, const std::array<int, 5>& m, bool withEq);
    bool syncFilterUnit (int preampModel);
    bool syncLimiterUnit();
    bool syncSslUnit (int compModel);

    /** Shows a filter or limiter unit (or none) in its cover. */
    void installUnit (Cover cover, const kol::ui::BayUnit* unit, std::function<void()> onClick);

    void zoomPosition (int j);
    /** Zooms a new instance of a filter or limiter unit. */
    void zoomUnit (const kol::ui::BayUnit* unit);
    void zoomSslUnit();

    kol::ui::BayFlags flagsFor (bool withEq) const;

    /** Where the power-supply plate goes, and whether it is drawn (rails, and no device on it). */
    juce::Rectangle<float> powerPlateArea() const;
    bool powerPlateShown() const;

    kol::ui::RoutingModels routing;
    SurfaceCache surface, plateSurface;
    /** The rails the cached surface was painted with. */
    std::vector<int> surfaceRails;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleBay)
};
