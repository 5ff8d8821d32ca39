#include "core/state/TreeState.h"

#include <cmath>

namespace kol::state
{

namespace
{
constexpr juce::uint32 binaryXmlMagic = 0x21324356; // "VC2!" read as a little-endian int
constexpr int headerBytes = 8;

// Deeper than any state this product writes (a tree is two levels), far shallower than a
// stack can take.
constexpr int maxNesting = 64;

// Counts opening and closing tags roughly: quotes, comments and the like may make it count
// too deep, never too shallow, which is all the guard needs.
bool nestingWithinLimit (const char* text, size_t length)
{
    int depth = 0;
    for (size_t i = 0; i + 1 < length; ++i)
    {
        if (text[i] == '<')
        {
            const char next = text[i + 1];
            if (next == '/')
                --depth;
            else if (next != '?' && next != '!' && ++depth > maxNesting)
                return false;
        }
        else if (text[i] == '/' && text[i + 1] == '>')
        {
            --depth;
        }
    }
    return true;
}

void dropNonFiniteValues (juce::XmlElement& root)
{
    static const juce::Identifier value ("value");

    for (auto* param : root.getChildIterator())
        if (param->hasAttribute (value.toString()) && ! std::isfinite (param->getDoubleAttribute (value.toString())))
            param->removeAttribute (value);
}
} // namespace

void writeTree (juce::AudioProcessorValueTreeState& tree, juce::MemoryBlock& destination)
{
    const auto copy = tree.copyState();
    if (! copy.isValid())
        return;

    if (const auto xml = copy.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

std::unique_ptr<juce::XmlElement> parseBinaryXml (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerBytes)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != binaryXmlMagic)
        return {};

    // A signed field, as the framework writes and reads it: 2 GB and more counts as negative.
    const auto storedLength = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + 4));
    if (storedLength < 1)
        return {};

    // The length field is only believed as far as the block reaches.
    const auto length = static_cast<size_t> (juce::jmin (storedLength, sizeInBytes - headerBytes));
    const char* text = bytes + headerBytes;

    if (! nestingWithinLimit (text, length))
        return {};

    return juce::parseXML (juce::String::fromUTF8 (text, static_cast<int> (length)));
}

bool readTree (juce::AudioProcessorValueTreeState& tree, const void* data, int sizeInBytes)
{
    auto xml = parseBinaryXml (data, sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (tree.state.getType().toString()))
        return false;

    dropNonFiniteValues (*xml);
    tree.replaceState (juce::ValueTree::fromXml (*xml));
    return true;
}

} // namespace kol::state
