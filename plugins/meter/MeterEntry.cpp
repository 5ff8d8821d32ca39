// The meter bridge's entry point for the framework's VST3 client.

#include "meter/KolMeterProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KolMeterProcessor();
}
