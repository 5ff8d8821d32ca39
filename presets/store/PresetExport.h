#pragma once

#include <juce_core/juce_core.h>

namespace kol::presets
{

/** Outcome of an export. */
enum class ExportResult
{
    exported, ///< the tree was copied
    nothingToExport, ///< there is no user preset folder
    insidePresetTree, ///< the destination is the preset tree or lies inside it: refused
    failed ///< a folder or file could not be written; copying stopped there
};

/** Name of the folder an export creates in the chosen folder. */
inline constexpr const char* exportFolderName = "Kolvarium-presets";

/** Copies the whole user preset tree into "Kolvarium-presets" in the chosen folder: each
    folder's files (replacing files of the same name), then its sub-folders. Folders reached
    twice through links are copied once. A destination inside the preset tree is refused. */
ExportResult exportPresets (const juce::File& chosenFolder);

} // namespace kol::presets
