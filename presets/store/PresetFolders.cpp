/*
 * Builds preset paths from plain names, resolves and compares paths through links, lists folders
 * and swaps file content. The helpers share no state and report trouble through an invalid
 * juce::File, an empty string or false, so callers check each result before going on. Some build
 * on others: isSameOrInside on resolvedPath, listFolder on isRegularFile, and replaceFileContent
 * on childOf for its temporary name.
 */
#include "presets/store/PresetFolders.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace kol::presets::detail
{

juce::File presetRoot()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Kolvarium")
        .getChildFile ("presets");
}

juce::File childOf (const juce::File& folder, const juce::String& name)
{
    if (folder == juce::File() || name.isEmpty() || name.containsChar ('/') || name == "." || name == "..")
        return {};
    // The name is joined to an absolute path, so a leading "~" stays an ordinary character instead
    // of starting a home folder lookup.
    const juce::File child (folder.getFullPathName() + juce::File::getSeparatorString() + name);
    return child.getParentDirectory() == folder ? child : juce::File();
}

juce::String resolvedPath (const juce::File& file)
{
    if (file == juce::File())
        return {};

    // Climb to the deepest part that exists, resolve it, then put the rest back.
    juce::StringArray missing;
    auto existing = file;
    for (;;)
    {
        char resolved[PATH_MAX];
        if (::realpath (existing.getFullPathName().toRawUTF8(), resolved) != nullptr)
        {
            auto path = juce::String::fromUTF8 (resolved);
            // Names were gathered leaf first, so they go back in reverse: if only /a/link exists
            // and points to /b, /a/link/x/y gathers y, x and gives /b/x/y.
            for (int i = missing.size(); --i >= 0;)
                path = (path == "/" ? path : path + "/") + missing[i];
            return path;
        }

        const auto parent = existing.getParentDirectory();
        // Only the root is its own parent, so the climb ends here even if nothing resolves.
        if (parent == existing)
            return file.getFullPathName();
        missing.add (existing.getFileName());
        existing = parent;
    }
}

bool isSameOrInside (const juce::File& inner, const juce::File& outer)
{
    const auto innerPath = resolvedPath (inner);
    const auto outerPath = resolvedPath (outer);
    if (innerPath.isEmpty() || outerPath.isEmpty())
        return false;
    // The added "/" keeps /p/presets-old from counting as inside /p/presets.
    return innerPath == outerPath || innerPath.startsWith (outerPath == "/" ? outerPath : outerPath + "/");
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    struct stat first
    {
    }, second {};
    if (::stat (a.getFullPathName().toRawUTF8(), &first) != 0 || ::stat (b.getFullPathName().toRawUTF8(), &second) != 0)
        return false;
    // Inode numbers are unique only within one device, so both must match.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool isRegularFile (const juce::File& file)
{
    struct stat info
    {
    };
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

bool listFolder (
    const juce::File& folder, juce::Array<juce::File>& files, juce::Array<juce::File>& folders, int maxEntries)
{
    files.clearQuick();
    folders.clearQuick();

    int entries = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        // Counts before filtering, so pipes and broken links use up the limit too. On false the
        // arrays hold a partial, unsorted list.
        if (++entries > maxEntries)
            return false;

        const auto file = entry.getFile();
        if (entry.isDirectory())
            folders.add (file);
        else if (isRegularFile (file))
            files.add (file);
    }

    files.sort();
    folders.sort();
    return true;
}

bool replaceFileContent (const juce::File& target, const void* data, size_t size)
{
    const auto folder = target.getParentDirectory();
    const auto stem = target.getFileNameWithoutExtension() + "_temp";

    // The framework names its temporary file through the child-file lookup; name it here.
    juce::File temporary;
    for (int attempt = 0; attempt < 100 && temporary == juce::File(); ++attempt)
    {
        const auto candidate = childOf (folder,
            stem + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()) + target.getFileExtension());
        if (candidate != juce::File() && !candidate.exists())
            temporary = candidate;
    }
    if (temporary == juce::File())
        return false;

    // Its destructor removes the temporary file on the early returns below, while the target keeps
    // its old content.
    juce::TemporaryFile replacement (target, temporary);
    {
        juce::FileOutputStream out (replacement.getFile());
        if (!out.openedOk())
            return false;
        if (size > 0 && !out.write (data, size))
            return false;
        // Buffered bytes may fail only when flushed, so the status is read afterwards; the scope
        // then closes the stream before the swap.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return replacement.overwriteTargetFileWithTemporary();
}

} // namespace kol::presets::detail
