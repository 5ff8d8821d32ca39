#pragma once

#include <juce_core/juce_core.h>

#include <limits>

// File-system steps the user preset store, import and export share. Names that come from
// outside (file names, parameter prefixes) never go through the framework's child-file
// lookup, which takes "~..." and "/..." as paths of their own.

namespace kol::presets::detail
{

/** The root of every user preset folder: "Kolvarium"/"presets" in the user's application-data
    folder. Touches nothing on disk. */
juce::File presetRoot();

/** folder/name for a name that is one path component; the invalid juce::File otherwise. */
juce::File childOf (const juce::File& folder, const juce::String& name);

/** The absolute path with every symbolic link resolved. For a path that does not exist yet,
    its deepest existing ancestor is resolved and the rest appended. */
juce::String resolvedPath (const juce::File& file);

/** True when the resolved path of inner is the resolved path of outer or lies inside it. */
bool isSameOrInside (const juce::File& inner, const juce::File& outer);

/** True when both name the same file on disk (through links, or as hard links). */
bool isSameFile (const juce::File& a, const juce::File& b);

/** True for an existing regular file (after links), not a folder, pipe or device. */
bool isRegularFile (const juce::File& file);

/** The folder's entries sorted by name, files and sub-folders apart (links followed; pipes,
    devices and broken links left out). Stops after maxEntries entries and then returns false. */
bool listFolder (const juce::File& folder, juce::Array<juce::File>& files, juce::Array<juce::File>& folders,
    int maxEntries = std::numeric_limits<int>::max());

/** Replaces the target's content with the bytes through a temporary file beside it, so that a
    failed write leaves the old content. False when anything failed. */
bool replaceFileContent (const juce::File& target, const void* data, size_t size);

} // namespace kol::presets::detail
