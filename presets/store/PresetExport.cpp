#include "presets/store/PresetExport.h"

#include "presets/store/PresetFolders.h"

#include <set>

namespace kol::presets
{

namespace
{

/** Copies one folder of the tree and, below it, its sub-folders. Folders already copied (a
    link back up the tree) and folders inside the destination (a link into it) are passed over,
    so the copy always ends. */
class TreeCopy
{
public:
    explicit TreeCopy (const juce::File& destinationRoot)
        : destinationPath (detail::resolvedPath (destinationRoot))
    {
    }

    bool copy (const juce::File& source, const juce::File& destination)
    {
        const auto sourcePath = detail::resolvedPath (source);
        if (!copied.insert (sourcePath).second || sourcePath == destinationPath
            || sourcePath.startsWith (destinationPath + "/"))
            return true;

        if (destination == juce::File() || !destination.createDirectory().wasOk())
            return false;

        juce::Array<juce::File> files, folders;
        detail::listFolder (source, files, folders);

        for (const auto& file : files)
        {
            const auto target = detail::childOf (destination, file.getFileName());
            if (target == juce::File() || !file.copyFileTo (target))
                return false;
        }
        for (const auto& folder : folders)
            if (!copy (folder, detail::childOf (destination, folder.getFileName())))
                return false;
        return true;
    }

private:
    const juce::String destinationPath;
    std::set<juce::String> copied;
};

} // namespace

ExportResult exportPresets (const juce::File& chosenFolder)
{
    const auto root = detail::presetRoot();
    if (!root.isDirectory())
        return ExportResult::nothingToExport;

    // A destination in the tree would be copied into itself again and again.
    const auto destination = detail::childOf (chosenFolder, exportFolderName);
    if (destination == juce::File())
        return ExportResult::failed;
    if (detail::isSameOrInside (chosenFolder, root) || detail::isSameOrInside (destination, root))
        return ExportResult::insidePresetTree;

    return TreeCopy (destination).copy (root, destination) ? ExportResult::exported : ExportResult::failed;
}

} // namespace kol::presets
