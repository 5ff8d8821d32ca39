#include "editor/KolvariumEditor.h"

#include "core/rack/KolvariumProcessor.h"

KolvariumEditor::KolvariumEditor (KolvariumProcessor& owner)
    : juce::AudioProcessorEditor (owner)
    , rack (owner)
{
    setSize (1250, 1176);
    startTimer (33);
}

KolvariumEditor::~KolvariumEditor()
{
    stopTimer();
}

void KolvariumEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1c1c1e));
}

void KolvariumEditor::timerCallback() { }

juce::AudioProcessorEditor* createKolvariumEditor (KolvariumProcessor& processor)
{
    return new KolvariumEditor (processor);
}
