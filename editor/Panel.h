#pragma once

#include "editor/ZoomRequest.h"
#include "panels/console/rack/PassiveGlass.h"
#include "panels/kit/SurfaceCache.h"
#include "presets/menu/DevicePresetMouse.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** One stage of the rack: a titled frame holding at most one faceplate, laid out to fill it, under
    a glass that turns a left click into a zoom request and a right click into the device-preset
    menu. Without a faceplate it paints an empty rack bay (wood, brass, well and rails). */
class Panel : public juce::Component
{
public:
    /** A panel with a visible, empty title and nothing else. */
    Panel();
    ~Panel() override;

    /** The title's text becomes the repaired display text, without a change notification. */
    void setTitle (const juce::String& title);
    /** Replaces the faceplate (the old one goes) and shows the new one; the owner lays it out with
        layoutChildren afterwards. */
    void setFaceplate (std::unique_ptr<juce::Component> newFaceplate);
    /** Makes the panel zoomable: keeps the factory and aspect, and covers the panel with a glass
        whose left click asks for the zoom and whose right click opens the device's preset menu. */
    void setZoomable (std::function<std::unique_ptr<juce::Component>()> factory, float aspect,
        const juce::String& deviceName, const kol::ui::PresetParts& parts);
    /** Removes the faceplate, the zoom factory, the preset menu and the glass; the title stays as
        it is. */
    void clearControls();
    /** Gives the glass and the faceplate the whole panel; a laid-out faceplate hides the title. */
    void layoutChildren();

    /** The title's place, then layoutChildren. */
    void resized() override;
    /** The empty-bay look, only while there is no faceplate. */
    void paint (juce::Graphics& g) override;

    /** Builds a new copy of the faceplate for the zoom view; empty until setZoomable. */
    std::function<std::unique_ptr<juce::Component>()> zoomFactory;
    /** The owner's zoom forwarding, called with this panel on a left click of the glass. */
    std::function<void (Panel&)> onZoomRequested;
    /** The device-preset menu listening to the glass; empty until setZoomable. */
    std::unique_ptr<DevicePresetMouse> presetMenu;
    /** The cover that takes the panel's clicks; empty until setZoomable. */
    std::unique_ptr<PassiveGlass> glass;
    /** Width / height of the faceplate, for the zoom view. */
    float zoomAspect = 3.0f;
    /** The stage's title, shown until a faceplate is laid out. */
    juce::Label titleLabel;
    /** The device's faceplate, or empty. */
    std::unique_ptr<juce::Component> faceplate;

    /** True when the last empty-bay paint rendered its surface rather than reusing it. */
    bool lastPaintRendered() const { return emptyLook.lastDrawRendered(); }

private:
    void dropPresetMenu();

    SurfaceCache emptyLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};
