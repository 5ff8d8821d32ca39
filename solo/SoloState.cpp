#include "solo/SoloState.h"

#include <cmath>
#include <map>

namespace kol::solo
{

namespace
{
constexpr juce::uint32 binaryXmlMagic = 0x21324356; // "VC2!" in memory order
constexpr int headerBytes = 8;

// Strict and locale-independent: the whole text must be one number, the way the framework
// itself reads values back.
std::optional<double> finiteNumber (const juce::String& text)
{
    auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return std::nullopt;

    auto p = trimmed.getCharPointer();
    const double v = juce::CharacterFunctions::readDoubleValue (p);
    if (! p.isEmpty() || ! std::isfinite (v))
        return std::nullopt;
    return v;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerBytes)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != binaryXmlMagic)
        return nullptr;

    const juce::uint32 length = juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length == 0)
        return nullptr;

    // The length field is only believed as far as the block reaches.
    const auto present = (juce::uint32) (sizeInBytes - headerBytes);
    const auto textBytes = (int) juce::jmin (length, present);
    return juce::parseXML (juce::String::fromUTF8 (bytes + headerBytes, textBytes));
}

std::optional<juce::ValueTree> restorableState (const juce::XmlElement& root,
                                                const juce::AudioProcessorValueTreeState& tree)
{
    const auto type = tree.state.getType().toString();
    if (! root.getTagName().equalsIgnoreCase (type))
        return std::nullopt;

    std::map<juce::String, double> values; // later children win, as in the framework
    for (const auto* child : root.getChildWithTagNameIterator ("PARAM"))
    {
        const auto id = child->getStringAttribute ("id");
        if (tree.getParameter (id) == nullptr)
            continue;
        if (auto v = finiteNumber (child->getStringAttribute ("value")))
            values[id] = *v;
    }

    if (values.empty())
        return std::nullopt;

    // A fresh tree of the right type: a root spelt in other letter case restores the values
    // without renaming the plug-in's own tree.
    juce::ValueTree state (tree.state.getType());
    for (const auto& [id, v] : values)
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        param.setProperty ("value", v, nullptr);
        state.appendChild (param, nullptr);
    }
    return state;
}

} // namespace kol::solo
