#pragma once

#include "presets/store/UserPresetStore.h"

namespace kol::presets
{

/** How much one import may look at and read, so that a folder chosen by mistake (a home folder,
    a whole disk) holds the message thread only briefly. */
struct ImportLimits
{
    int maxEntries = 20000; ///< folder entries looked at while collecting files
    int maxFiles = 1000; ///< files read
    juce::int64 maxBytes = 64 * 1024 * 1024; ///< bytes read in all
};

/** What an import did and what it left out. */
struct ImportReport
{
    int imported = 0; ///< presets that are now in the preset tree
    int notPresets = 0; ///< files that are not presets of the rack, or hold none of its parameters
    int notRead = 0; ///< files left unread beyond the file or byte limit
    int notWritten = 0; ///< presets that could not be written into the preset tree
    bool scanCut = false; ///< the folder search stopped at the entry limit

    /** True when anything was left out. */
    bool skippedAny() const noexcept { return notPresets + notRead + notWritten > 0 || scanCut; }
};

/** The user preset folder a preset belongs in, from its parameter IDs (the prefix of an ID is
    the part before its last "."): the routing folder when every ID starts with "routing.", the
    device folder of the prefix when all IDs share one that is the prefix of a rack parameter,
    the masters folder otherwise; the invalid juce::File when no ID names a rack parameter. */
juce::File importFolderFor (const ParamMap& values);

/** The files an import reads, in the chosen order: a chosen file itself, a chosen folder every
    "*.xml" file in its whole tree. Each folder and file counts once, however links reach it;
    collecting stops at the limits, which the report notes. */
juce::Array<juce::File> collectImportFiles (
    const juce::Array<juce::File>& chosen, const ImportLimits& limits, ImportReport& report);

/** Copies each preset among the chosen files and folders into the folder importFolderFor gives,
    under its own file name, replacing a file of that name; a file already in its place is left
    as it is. Nothing outside the preset tree is written. */
ImportReport importPresets (const juce::Array<juce::File>& chosen, const ImportLimits& limits = {});

/** What to tell the user about an import that left something out; empty when nothing was. */
juce::String describeSkipped (const ImportReport& report, const ImportLimits& limits = {});

} // namespace kol::presets
