// Test entry point: JUCE's message manager is set up once for the whole run, so parameter
// trees, processors and hosted plug-ins behave as they do in a host.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInit;
    const int result = RUN_ALL_TESTS();
    return result;
}
