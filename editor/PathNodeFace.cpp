/*
 * Draws one node of the signal-path strip from a ready-made look. nodeLabelInk picks the second
 * line's ink, which the caller stores in the look before paintPathNode draws LED, cap and text in
 * that order, so the text lands on the cap.
 */
#include "editor/PathNodeFace.h"

#include "editor/TasterPad.h"
#include "panels/kit/Fonts.h"

namespace kol::ui
{

juce::Colour nodeLabelInk (bool empty, bool bypassed)
{
    if (empty)
        return juce::Colour (0xff4a4c52u).withAlpha (0.45f);
    return bypassed ? juce::Colour (0xff6c6e74u) : juce::Colour (0xff17181cu);
}

void paintPathNode (juce::Graphics& g, float w, float h, const PathNodeLook& look)
{
    drawKeyLed (g, w / 2.0f, look.ledLit);
    drawTasterPad (g, { 1.5f, 9.0f, w - 3.0f, h - 11.0f }, look.pressed, true);

    // Clamped at zero so that a tiny node yields empty text boxes, not negative ones. A height of
    // 40 gives th = 22.6.
    const float tw = std::max (0.0f, std::max (0.0f, w - 3.0f - 2.4f) - 6.0f);
    const float th = std::max (0.0f, std::max (0.0f, h - 11.0f - 2.4f) - 4.0f);
    const float y0 = look.pressed ? 13.0f : 12.0f;
    const float y1 = look.pressed ? 13.2f : 12.2f;

    g.setColour (juce::Colour (0xff4a4c52u).withAlpha (0.75f));
    g.setFont (n73::font (6.5f));
    g.drawFittedText (
        look.stage, juce::Rectangle<int> (5, int (y0), int (tw), int (0.42f * th)), juce::Justification::centred, 1);

    g.setColour (look.labelInk);
    g.setFont (n73::font (8.5f));
    g.drawFittedText (look.label, juce::Rectangle<int> (5, int (0.36f * th + y1), int (tw), int (0.6f * th)),
        juce::Justification::centred, 1);
}

} // namespace kol::ui
