#include "core/StateBlock.h"

#include <cmath>
#include <cstring>
#include <set>

namespace kol::state
{

namespace
{
constexpr juce::uint32 magic = 0x21324356;

// Deeper than any state this product writes (the rack's is three levels), far shallower than
// the parser's recursion can take.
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
} // namespace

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

    // A block whose length field promises more than it holds has been cut short: what is
    // there may still parse (an opening tag), but it is not the state that was saved.
    const auto available = size_t (sizeInBytes - 8);
    if (size_t (stored) > available)
        return nullptr;
    auto length = size_t (stored);
    if (const void* nul = std::memchr (bytes + 8, 0, length))
        length = size_t (static_cast<const char*> (nul) - (bytes + 8));
    if (length == 0 || !nestingWithinLimit (bytes + 8, length))
        return nullptr;

    // The parser steps over as many bytes as a sequence's lead byte announces without looking
    // at them, so a sequence cut short, above all at the end, would carry it past the text into
    // whatever memory follows. Every state this product writes is UTF-8 throughout.
    if (!juce::CharPointer_UTF8::isValidString (bytes + 8, int (length)))
        return nullptr;

    // A document cut short still yields its opening elements; only a complete one counts.
    juce::XmlDocument document (juce::String::fromUTF8 (bytes + 8, int (length)));
    auto element = document.getDocumentElement();
    if (!document.getLastParseError().isEmpty())
        return nullptr;
    return element;
}

void replaceNonFiniteValues (juce::XmlElement& parameterTree, juce::AudioProcessorValueTreeState& tree)
{
    for (auto* child : parameterTree.getChildWithTagNameIterator ("PARAM"))
        if (auto* parameter = tree.getParameter (child->getStringAttribute ("id")))
            if (child->hasAttribute ("value") && !std::isfinite (float (child->getDoubleAttribute ("value"))))
                child->setAttribute ("value", double (parameter->convertFrom0to1 (parameter->getValue())));
}

void sanitiseParameterState (juce::XmlElement& parameterTree, juce::AudioProcessorValueTreeState& tree)
{
    replaceNonFiniteValues (parameterTree, tree);

    std::set<juce::String> present;
    for (auto* child : parameterTree.getChildWithTagNameIterator ("PARAM"))
        present.insert (child->getStringAttribute ("id"));

    for (auto* p : tree.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (present.count (ranged->getParameterID()) == 0)
            {
                auto* child = parameterTree.createNewChildElement ("PARAM");
                child->setAttribute ("id", ranged->getParameterID());
                child->setAttribute ("value", double (ranged->convertFrom0to1 (ranged->getValue())));
            }
}

} // namespace kol::state
