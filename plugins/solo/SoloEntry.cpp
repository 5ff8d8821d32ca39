/*
 * Creates the solo processor for the device index fixed at build time.
 */
#include "solo/KolSoloProcessor.h"

#ifndef KOL_SOLO_DEVICE_INDEX
#error "Each solo deliverable is built with its device index in KOL_SOLO_DEVICE_INDEX"
#endif

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KolSoloProcessor (KOL_SOLO_DEVICE_INDEX);
}
