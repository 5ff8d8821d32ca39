#include "presets/store/UserPresetStore.h"

#include "presets/store/PresetFileText.h"

#include <cmath>
#include <limits>

namespace kol::presets
{

namespace
{

/** Longest file name (in UTF-8 bytes) a preset may take: the Linux limit of 255 bytes, less
    what the framework's temporary file adds ("_temp", eight hexadecimal digits, a number it may
    append, ".xml"). */
constexpr int maxPresetNameBytes = 255 - 5 - 8 - 4 - 4;

juce::File presetRoot()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Kolvarium")
        .getChildFile ("presets");
}

/** One path component that cannot climb out of or past its folder. */
bool isFolderName (const juce::String& name)
{
    return name.isNotEmpty() && ! name.containsAnyOf ("/\\") && name != "." && name != "..";
}

/** folder/name for a name that is one path component. Not getChildFile: that takes a name
    beginning with "~" as a path in some user's home folder. */
juce::File childOf (const juce::File& folder, const juce::String& name)
{
    const juce::File child (folder.getFullPathName() + juce::File::getSeparatorString() + name);
    return child.getParentDirectory() == folder ? child : juce::File();
}

bool fitsInFloat (double value)
{
    return std::isfinite (value) && std::abs (value) <= (double) std::numeric_limits<float>::max();
}

} // namespace

juce::File dirFor (Kind kind, const juce::String& name)
{
    const auto root = presetRoot();

    switch (kind)
    {
        case Kind::Device:
            return isFolderName (name) ? childOf (root.getChildFile ("devices"), name) : juce::File();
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
    if (folder == juce::File() || ! folder.isDirectory())
        return {};

    auto files = folder.findChildFiles (juce::File::findFiles, false, "*.xml");
    files.sort();
    return files;
}

bool load (const juce::File& file, ParamMap& out)
{
    const auto text = detail::readPresetText (file);
    if (! text.has_value() || ! detail::isPlainXmlDocument (*text))
        return false;

    const auto root = juce::XmlDocument::parse (*text);
    if (root == nullptr || root->getTagName() != "preset")
        return false;

    out.clear();
    for (const auto* child : root->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("param"))
            continue;

        // "nan", "inf" and out-of-range numbers read as numbers; no parameter can hold them.
        const double value = child->getDoubleAttribute ("v", 0.0);
        if (fitsInFloat (value))
            out[child->getStringAttribute ("id")] = (float) value;
    }
    return ! out.empty();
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
        if (! std::isfinite (value))
            continue;
        auto* param = root.createNewChildElement ("param");
        param->setAttribute ("id", id);
        param->setAttribute ("v", (double) value);
    }

    const auto target = childOf (folder, presetFileNameFor (name) + ".xml");
    if (target != juce::File())
        root.writeTo (target);
}

juce::String presetFileNameFor (const juce::String& name)
{
    auto legal = juce::File::createLegalFileName (name);
    while ((int) legal.getNumBytesAsUTF8() > maxPresetNameBytes)
        legal = legal.dropLastCharacters (1);
    return legal;
}

} // namespace kol::presets
