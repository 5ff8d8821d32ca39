/*
 * Paints a flat key as a dark rim, a shaded face and a one-pixel highlight, the last two following
 * the toggle state.
 */
#include "panels/console/LimKey.h"

LimKey::LimKey (const juce::String& name)
    : juce::Button (name)
{
}

LimKey::~LimKey() = default;

void LimKey::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto w = std::max (0.0f, float (getWidth()) - 1.0f);
    const auto h = std::max (0.0f, float (getHeight()) - 1.0f);
    g.setColour (juce::Colour (0xff060607u));
    g.fillRoundedRectangle (0.5f, 0.5f, w, h, 1.5f);

    const auto on = getToggleState();
    // The rim takes a tenth of the height on all four sides: a 40 x 21 key has h = 20 and i = 2,
    // which leaves a 35 x 16 face.
    const auto i = 0.1f * h;
    const auto o = i + 0.5f;
    const juce::Rectangle<float> face { o, o, std::max (0.0f, w - 2.0f * i), std::max (0.0f, h - 2.0f * i) };
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (on ? 0xff1e1e20u : 0xff3a3a3cu), face.getY(),
        juce::Colour (on ? 0xff101012u : 0xff1e1e20u), face.getBottom()));
    g.fillRoundedRectangle (face, 1.5f);

    g.setColour (juce::Colours::white.withAlpha (on ? 0.05f : highlighted ? 0.28f : 0.18f));
    g.fillRect (juce::Rectangle<float> (o + 1.0f, o, std::max (0.0f, face.getWidth() - 2.0f), 1.0f));
}
