// The rack deliverable: the processor with the module classes and the rack window.

#include "core/rack/KolvariumProcessor.h"
#include "dsp/ModuleFactory.h"
#include "editor/KolvariumEditor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KolvariumProcessor ({ kol::dspModelFactory(), &createKolvariumEditor });
}
