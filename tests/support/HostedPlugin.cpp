/*
 * Finds VST3 bundles on disk, loads them through JUCE's hosting classes and reaches into the
 * running instance. A display name becomes a bundle path, the bundle's factory is scanned, and the
 * first class found is described or instantiated. Parameters are then addressed by registry string
 * ID, which is hashed to match the ID the hosted side reports. The state functions unpack and
 * repack the host's XML block, and the last two functions turn the message loop, so they belong on
 * the message thread.
 */
#include "support/HostedPlugin.h"

#include "core/ParameterRegistry.h"

#include <juce_events/juce_events.h>

namespace kol::test
{

std::vector<juce::String> deliverableNames()
{
    const auto names = juce::StringArray::fromTokens (KOL_DELIVERABLE_NAMES, "|", "");
    return { names.begin(), names.end() };
}

juce::File vst3Bundle (const juce::String& displayName)
{
    // The environment variable wins over the compiled-in directory, so the same binary can test
    // bundles elsewhere.
    const auto dir = juce::SystemStats::getEnvironmentVariable ("KOL_VST3_DIR", KOL_DEFAULT_VST3_DIR);
    return juce::File (dir).getChildFile (displayName + ".vst3");
}

juce::PluginDescription describePlugin (const juce::String& displayName)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, vst3Bundle (displayName).getFullPathName());
    // The description is copied out because the array owns its entries and deletes them on return.
    return found.isEmpty() ? juce::PluginDescription() : *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (
    const juce::String& displayName, double sampleRate, int blockSize, juce::String& error)
{
    const auto bundle = vst3Bundle (displayName);
    // Checked before scanning so that the error tells a missing bundle from one whose factory
    // lists nothing.
    if (!bundle.exists())
    {
        error = "no bundle at " + bundle.getFullPathName();
        return nullptr;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());
    if (found.isEmpty())
    {
        error = "the factory of " + bundle.getFullPathName() + " lists no class";
        return nullptr;
    }

    return format.createInstanceFromDescription (*found.getFirst(), sampleRate, blockSize, error);
}

juce::uint32 vst3ParamId (const juce::String& stringId)
{
    // Clearing the top bit keeps the ID in the range VST3 leaves to plug-ins: a hash of -1 becomes
    // 0x7fffffff.
    return juce::uint32 (stringId.hashCode()) & 0x7fffffffu;
}

juce::AudioProcessorParameter* hostedParameter (juce::AudioPluginInstance& plugin, const juce::String& stringId)
{
    // The hosted side gives its ID as decimal text, so the hash is turned into a string before
    // comparing.
    const auto wanted = juce::String (vst3ParamId (stringId));
    for (auto* p : plugin.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            if (hosted->getParameterID() == wanted)
                return p;
    return nullptr;
}

void setHostedPlain (juce::AudioPluginInstance& plugin, const juce::String& stringId, float plainValue)
{
    const auto* row = kol::findParameter (stringId);
    auto* p = hostedParameter (plugin, stringId);
    jassert (row != nullptr && p != nullptr);
    if (row == nullptr || p == nullptr)
        return;

    // A hosted parameter takes only 0 to 1, so the registry row supplies the range and skew.
    // Without skew, 2 in a range of 0 to 4 is sent as 0.5, and 9 is first limited to 4 and sent as
    // 1.
    juce::NormalisableRange<float> range (row->minValue, row->maxValue,
        row->kind == kol::Choice || row->kind == kol::Bool ? 1.0f : row->step, kol::skewFor (*row));
    p->setValueNotifyingHost (range.convertTo0to1 (juce::jlimit (row->minValue, row->maxValue, plainValue)));
}

juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostBlock)
{
    juce::MemoryBlock component;
    // A block that is not JUCE's binary XML gives a null pointer here, and the result stays empty.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostBlock.getData(), int (hostBlock.getSize())))
        if (auto* element = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());
    return component;
}

juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostBlock, const juce::MemoryBlock& componentState)
{
    juce::MemoryBlock result;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostBlock.getData(), int (hostBlock.getSize())))
    {
        if (auto* element = xml->getChildByName ("IComponent"))
        {
            // The old text is a child element too; left in place, it would be joined with the new
            // text when read back. The encoding is MemoryBlock's own variant of Base64, so it must
            // be read with fromBase64Encoding.
            element->deleteAllChildElements();
            element->addTextElement (componentState.toBase64Encoding());
        }
        juce::AudioProcessor::copyXmlToBinary (*xml, result);
    }
    return result;
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void runPostedMessages()
{
    // Each pass posts a marker behind the calls already queued and turns the loop until the marker
    // runs. The second pass picks up calls that were posted while the first was running.
    for (int pass = 0; pass < 2; ++pass)
    {
        // The flag is shared because the loop gives up after 1000 turns, and the marker may then
        // still run after this function has returned.
        auto done = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([done] { *done = true; });
        for (int i = 0; i < 1000 && !*done; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
}

} // namespace kol::test
