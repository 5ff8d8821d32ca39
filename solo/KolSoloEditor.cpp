#include "solo/KolSoloEditor.h"

#include "solo/KolSoloProcessor.h"
#include "solo/SoloDevice.h"

namespace kol::solo
{
juce::Rectangle<int> editorOpeningBounds (float aspect)
{
    if (!(aspect > 0.0f))
        aspect = 1.0f;

    // Wide devices open at most 1400 wide, tall ones at least 300 wide; single precision and
    // truncation give the sizes the faceplates were drawn for.
    const int width
        = aspect >= 1.0f ? juce::jmin ((int)(aspect * 700.0f), 1400) : juce::jmax ((int)(aspect * 760.0f), 300);
    const int height = (int)((float)width / aspect);
    return { width, height };
}
} // namespace kol::solo

KolSoloEditor::KolSoloEditor (KolSoloProcessor& owner)
    : juce::AudioProcessorEditor (owner)
    , soloProcessor (owner)
{
    const auto bounds = kol::solo::editorOpeningBounds (kol::solo::device (owner.deviceIndex).aspect);
    setSize (bounds.getWidth(), bounds.getHeight());
}

KolSoloEditor::~KolSoloEditor() = default;

void KolSoloEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0c0c0e));
    g.setColour (juce::Colour (0xffe8a33d));
    g.setFont (juce::Font (20.0f, juce::Font::bold));
    g.drawFittedText (soloProcessor.name, getLocalBounds().reduced (8), juce::Justification::centred, 3);
}

void KolSoloEditor::resized() { }
