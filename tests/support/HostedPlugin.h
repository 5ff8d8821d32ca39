#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// Loads the built VST3 bundles through the framework's VST3 hosting: the same interfaces,
// factory calls, bus negotiation, parameter IDs and state trailer a real host goes through.

namespace kol::test
{

/** The display name of every deliverable the build declares, in the order it declares them,
    whether or not its bundle is there. */
std::vector<juce::String> deliverableNames();

/** The bundle of a deliverable in the build tree ($KOL_VST3_DIR/<name>.vst3). */
juce::File vst3Bundle (const juce::String& displayName);

/** A hosted instance of a deliverable, or null with the reason in `error`. */
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (
    const juce::String& displayName, double sampleRate, int blockSize, juce::String& error);

/** The description the host reads from the bundle's factory. */
juce::PluginDescription describePlugin (const juce::String& displayName);

/** The VST3 parameter ID the wrapper derives from a string ID (its 31-bit hash). */
juce::uint32 vst3ParamId (const juce::String& stringId);

/** The hosted parameter for a registry string ID, or null. */
juce::AudioProcessorParameter* hostedParameter (juce::AudioPluginInstance& plugin, const juce::String& stringId);

/** Sets a hosted parameter from a plain value of its registry row. */
void setHostedPlain (juce::AudioPluginInstance& plugin, const juce::String& stringId, float plainValue);

/** The component's own state inside a state block of the framework's host (its "IComponent"
    element), or an empty block when there is none. */
juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostBlock);

/** The host's state block with its component state replaced. */
juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostBlock, const juce::MemoryBlock& componentState);

/** Lets the message loop deliver what the plug-in posted (latency changes, parameter echoes). */
void pumpMessages (int milliseconds);

/** Runs what the message queue holds now, the plug-in's posted calls and timers included. The
    framework's X embedding answers a move of the plug-in's window with a call it posts on itself
    and does not withdraw when it is destroyed: a host lets those calls run before it destroys the
    view's window. */
void runPostedMessages();

} // namespace kol::test
