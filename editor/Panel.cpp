/*
 * Shows one rack panel: an empty wooden bay with a title, or a faceplate that fills the panel. A
 * panel made zoomable gets a glass over its whole area, which turns clicks into onZoomRequested
 * and carries the device-preset menu as a mouse listener. The menu must be taken off the glass
 * before either is replaced or destroyed, so the methods that do so go through dropPresetMenu
 * first.
 */
#include "editor/Panel.h"

#include "editor/RackPainters.h"
#include "panels/kit/FixUtf8.h"
#include "panels/kit/PlatePainters.h"

namespace
{

/** An empty rack bay of w × h: wood, a dark outline, the brass strip, the well and two rails. */
void paintEmptyBay (juce::Graphics& g, float w, float h)
{
    // The third argument depends on the size alone: 370 × 263 gives 13 + 3 + 100 = 116 each time.
    n73::wood (g, { 0.0f, 0.0f, w, h }, (int (w) % 17) + (int (h) % 13) + 100, 3.0f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawRect (
        juce::Rectangle<float> (6.5f, 6.5f, std::max (0.0f, w - 14.0f) + 1.0f, std::max (0.0f, h - 14.0f) + 1.0f),
        1.0f);
    n73::brass (g, { 8.0f, 24.0f, w - 16.0f, 2.0f });

    g.setColour (juce::Colour (0xff080809u));
    g.fillRect (7.0f, 27.0f, w - 14.0f, h - 33.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRect (7.0f, 27.0f, w - 14.0f, 2.0f);

    for (const float x : { 7.0f, w - 23.0f })
        kol::ui::rackRail (g, x, 27.0f, h - 33.0f, juce::Colour (0xff18181au), 35.0f, h - 12.0f);
}

} // namespace

Panel::Panel()
{
    addAndMakeVisible (titleLabel);
}

Panel::~Panel()
{
    dropPresetMenu();
}

void Panel::setTitle (const juce::String& title)
{
    titleLabel.setText (fixUtf8 (title), juce::dontSendNotification);
}

void Panel::setFaceplate (std::unique_ptr<juce::Component> newFaceplate)
{
    // The previous faceplate is destroyed here. The new one has no bounds until layoutChildren or
    // resized runs.
    faceplate = std::move (newFaceplate);
    if (faceplate != nullptr)
        addAndMakeVisible (*faceplate);
    // A glass already in place stays above the new faceplate.
    if (glass != nullptr)
        glass->toFront (false);
}

void Panel::setZoomable (std::function<std::unique_ptr<juce::Component>()> factory, float aspect,
    const juce::String& deviceName, const kol::ui::PresetParts& parts)
{
    zoomFactory = std::move (factory);
    zoomAspect = aspect;

    // Must come before the glass is replaced below, since it takes the old menu off the old glass.
    dropPresetMenu();
    presetMenu = std::make_unique<DevicePresetMouse>();
    presetMenu->deviceName = deviceName;
    presetMenu->parts = parts;

    glass = std::make_unique<PassiveGlass>();
    glass->addMouseListener (presetMenu.get(), false);
    // Both callbacks are tested at the click, so either may be set or cleared after the glass is
    // made.
    glass->onClick = [this]
    {
        if (onZoomRequested && zoomFactory)
            onZoomRequested (*this);
    };
    addAndMakeVisible (*glass);
    glass->setBounds (getLocalBounds());
}

void Panel::clearControls()
{
    faceplate.reset();
    zoomFactory = nullptr;
    // The glass is still needed here, so it is reset last.
    dropPresetMenu();
    glass.reset();
}

void Panel::dropPresetMenu()
{
    // The menu listens to the glass: it stops listening before it goes.
    if (glass != nullptr && presetMenu != nullptr)
        glass->removeMouseListener (presetMenu.get());
    presetMenu.reset();
}

void Panel::layoutChildren()
{
    if (glass != nullptr)
        glass->setBounds (getLocalBounds());
    if (faceplate != nullptr)
    {
        titleLabel.setVisible (false);
        faceplate->setBounds (getLocalBounds());
    }
}

void Panel::resized()
{
    titleLabel.setBounds (10, 2, getWidth() - 20, 20);
    layoutChildren();
}

void Panel::paint (juce::Graphics& g)
{
    // The faceplate covers the whole panel, so the empty bay is not drawn beneath it.
    if (faceplate != nullptr)
        return;
    emptyLook.draw (g, getLocalBounds().toFloat(),
        [] (juce::Graphics& ig, juce::Rectangle<float> area)
        { paintEmptyBay (ig, area.getWidth(), area.getHeight()); });
}
