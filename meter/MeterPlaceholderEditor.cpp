/*
 * Opens an editor window of preset size and fills it with one opaque colour, showing no readings.
 */
#include "meter/MeterPlaceholderEditor.h"

namespace kol::meter
{

MeterPlaceholderEditor::MeterPlaceholderEditor (juce::AudioProcessor& meterProcessor)
    : juce::AudioProcessorEditor (meterProcessor)
{
    // A JUCE editor must have its size by the end of its constructor.
    setSize (width, height);
}

void MeterPlaceholderEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1c1c1e));
}

} // namespace kol::meter
