#include "core/StateBlock.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstring>

namespace kol::state
{

namespace
{
constexpr juce::uint32 magic = 0x21324356;
}

void writeStateBlock (const juce::XmlElement& xml, juce::MemoryBlock& dest)
{
    juce::AudioProcessor::copyXmlToBinary (xml, dest);
}

std::unique_ptr<juce::XmlElement> readStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return nullptr;

    const auto stored = juce::ByteOrder::littleEndianInt (bytes + 4);
    if (stored == 0 || stored > 0x7fffffffu)
        return nullptr;

    // The stored length is never trusted beyond the bytes actually handed over.
    const auto available = size_t (sizeInBytes - 8);
    auto length = std::min (size_t (stored), available);
    if (const void* nul = std::memchr (bytes + 8, 0, length))
        length = size_t (static_cast<const char*> (nul) - (bytes + 8));
    if (length == 0)
        return nullptr;

    const auto text = juce::String::fromUTF8 (bytes + 8, int (length));
    return juce::parseXML (text);
}

void dropNonFiniteParams (juce::XmlElement& parameterTree)
{
    for (auto* child = parameterTree.getFirstChildElement(); child != nullptr;)
    {
        auto* next = child->getNextElement();
        if (child->hasTagName ("PARAM") && child->hasAttribute ("value")
            && ! std::isfinite (child->getDoubleAttribute ("value")))
            parameterTree.removeChildElement (child, true);
        child = next;
    }
}

} // namespace kol::state
