/*
 * Shows a faceplate enlarged over the window and turns Escape or an outside press into a call of
 * onClose. The faceplate may be null, so each use of it is guarded. Without an onClose, keys and
 * presses have no effect here. On both paths close comes last, because the handler destroys the
 * overlay.
 */
#include "editor/ZoomOverlay.h"

#include <cmath>

namespace
{

/** The nearest whole number, halves to the even one. */
int nearest (float value)
{
    return int (std::nearbyint (value));
}

} // namespace

ZoomOverlay::ZoomOverlay (std::unique_ptr<juce::Component> faceplate, float contentAspect)
    : content (std::move (faceplate))
    , aspect (contentAspect)
{
    if (content != nullptr)
        addAndMakeVisible (*content);
    setWantsKeyboardFocus (true);
}

ZoomOverlay::~ZoomOverlay()
{
    // presetMenu is declared after content and so destroyed before it; the faceplate must drop its
    // pointer to the listener first.
    if (menuListening && content != nullptr)
        content->removeMouseListener (&presetMenu);
}

void ZoomOverlay::setPresetParts (const juce::String& deviceName, const kol::ui::PresetParts& parts)
{
    if (parts.empty() || content == nullptr)
        return;
    presetMenu.deviceName = deviceName;
    presetMenu.parts = parts;
    if (!menuListening)
        content->addMouseListener (&presetMenu, false);
    menuListening = true;
}

juce::Rectangle<int> ZoomOverlay::contentBounds (int width, int height, float aspect)
{
    const float aw = float (std::max (0, width - 80));
    const float ah = float (std::max (0, height - 80));
    // For 1000 × 600 and aspect 2 the free area is 920 × 520; h = 460 fits, giving (40, 70, 920,
    // 460). For aspect 1, h would be 920, so the height rules and the result is (240, 40, 520,
    // 520). An aspect of 0 fills the free area.
    float w = aw;
    float h = aspect > 0.0f ? aw / aspect : ah;
    if (h > ah)
    {
        h = ah;
        w = aspect * ah;
    }
    return { nearest (aw / 2.0f + 40.0f - w / 2.0f), nearest (ah / 2.0f + 40.0f - h / 2.0f), nearest (w), nearest (h) };
}

void ZoomOverlay::resized()
{
    if (content != nullptr)
        content->setBounds (contentBounds (getWidth(), getHeight(), aspect));
}

void ZoomOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.72f));
    if (content == nullptr)
        return;
    const auto c = content->getBounds().toFloat();
    g.setColour (juce::Colour (0x12000000u));
    // The translucent layers reach from 18 down to 3 px out and overlap, so the shadow is darkest
    // next to the faceplate.
    for (int n = 6; n >= 1; --n)
    {
        const float d = 3.0f * float (n);
        g.fillRect (juce::Rectangle<float> (c.getX() - d, c.getY() - d, std::max (0.0f, c.getWidth() + 2.0f * d),
            std::max (0.0f, c.getHeight() + 2.0f * d)));
    }
}

bool ZoomOverlay::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (key.getKeyCode() != juce::KeyPress::escapeKey || mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown()
        || !onClose)
        return false;
    close();
    return true;
}

void ZoomOverlay::mouseDown (const juce::MouseEvent& event)
{
    if (!onClose)
        return;
    if (content != nullptr && content->getBounds().contains (event.getPosition()))
        return;
    close();
}

void ZoomOverlay::close()
{
    // Nothing of this overlay may be touched once the copy has run.
    const auto handler = onClose;
    handler();
}
