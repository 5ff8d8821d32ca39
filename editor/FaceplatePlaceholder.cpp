#include "editor/FaceplatePlaceholder.h"

#include "editor/RackPalette.h"
#include "panels/kit/Fonts.h"

FaceplatePlaceholder::FaceplatePlaceholder (const juce::String& deviceName)
{
    setName (deviceName);
    setOpaque (true);
}

FaceplatePlaceholder::~FaceplatePlaceholder() = default;

void FaceplatePlaceholder::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.fillAll (juce::Colour (0xff242428u));
    g.setColour (kol::ui::panelEdge);
    g.drawRect (area, 1.0f);
    g.setColour (kol::ui::textDim);
    g.setFont (n73::font (std::clamp (area.getHeight() * 0.08f, 9.0f, 18.0f)));
    g.drawFittedText (getName(), getLocalBounds().reduced (4), juce::Justification::centred, 3);
}
