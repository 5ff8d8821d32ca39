#include "presets/store/UserPresetStore.h"

#include "presets/store/PresetFileText.h"
#include "presets/store/PresetFolders.h"

#include <cmath>

namespace kol::presets
{

namespace
{

/** Longest file name (in UTF-8 bytes) a preset may take: the Linux limit of 255 bytes, less
    what the framework's temporary file adds ("_temp", eight hexadecimal digits, a number it may
    append, ".xml"). */
constexpr int maxPresetNameBytes = 255 - 5 - 8 - 4 - 4;

/** One path component that cannot climb out of or past its folder. */
bool isFolderName (const juce::String& name)
{
    return name.isNotEmpty() && !name.containsAnyOf ("/\\") && name != "." && name != "..";
}

/** True when the value narrows to a finite float: below the midpoint between the largest float
    and the first power of two past it, which is where rounding would give infinity. */
bool fitsInFloat (double value)
{
    static const double overflowsFrom = std::ldexp (1.0, 128) - std::ldexp (1.0, 103);
    return std::isfinite (value) && std::abs (value) < overflowsFrom;
}

} // namespace

juce::File dirFor (Kind kind, const juce::String& name)
{
    const auto root = detail::presetRoot();

    switch (kind)
    {
    case Kind::Device:
        return isFolderName (name) ? detail::childOf (root.getChildFile ("devices"), name) : juce::File();
    case Kind::Routing:
        return root.getChildFile ("routing");
    case Kind::Master:
    default:
        return root.getChildFile ("masters");
    }
}

juce::Array<juce::File> list (Kind kind, const juce::String& name)
{
    const auto folder = dirFor (kind, name);
    if (folder == juce::File() || !folder.isDirectory())
        return {};

    auto files = folder.findChildFiles (juce::File::findFiles, false, "*.xml");
    files.sort();
    return files;
}

bool load (const juce::File& file, ParamMap& out)
{
    const auto text = detail::readPresetText (file);
    return text.has_value() && loadFromText (*text, out);
}

bool loadFromText (const juce::String& text, ParamMap& out)
{
    if (!detail::isPlainXmlDocument (text))
        return false;

    const auto root = juce::XmlDocument::parse (text);
    if (root == nullptr || root->getTagName() != "preset")
        return false;

    out.clear();
    for (const auto* child : root->getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase ("param"))
            continue;

        // "nan", "inf" and out-of-range numbers read as numbers; no parameter can hold them.
        const double value = child->getDoubleAttribute ("v", 0.0);
        if (fitsInFloat (value))
            out[child->getStringAttribute ("id")] = (float)value;
    }
    return !out.empty();
}

void save (const juce::File& folder, const juce::String& name, const ParamMap& values)
{
    if (folder == juce::File())
        return;

    folder.createDirectory();

    juce::XmlElement root ("preset");
    root.setAttribute ("name", name);
    for (const auto& [id, value] : values)
    {
        if (!std::isfinite (value))
            continue;
        auto* param = root.createNewChildElement ("param");
        param->setAttribute ("id", id);
        param->setAttribute ("v", (double)value);
    }

    const auto target = detail::childOf (folder, presetFileNameFor (name) + ".xml");
    if (target != juce::File())
    {
        const auto text = root.toString();
        detail::replaceFileContent (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
}

juce::String presetFileNameFor (const juce::String& name)
{
    auto legal = juce::File::createLegalFileName (name);
    while ((int)legal.getNumBytesAsUTF8() > maxPresetNameBytes)
        legal = legal.dropLastCharacters (1);
    return legal;
}

} // namespace kol::presets
