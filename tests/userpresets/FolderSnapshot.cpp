/*
 * Turns a folder tree into a map from relative path to a short description, so a test can take one
 * before and one after an action and compare them. File content is reduced to size and hash, which
 * keeps differences cheap to compare and leaves timestamps and permissions out. Links are
 * described by their target and never entered.
 */
#include "FolderSnapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kol::test
{

namespace
{
// Uses lstat, which examines the entry itself and not what a link points to. A failed call counts
// as not regular, so such an entry is not read.
bool isRegular (const juce::File& file)
{
    struct stat info
    {
    };
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}
} // namespace

std::map<juce::String, juce::String> snapshotOf (const juce::File& folder)
{
    std::map<juce::String, juce::String> entries;
    for (const auto& entry : juce::RangedDirectoryIterator (
             folder, true, "*", juce::File::findFilesAndDirectories, juce::File::FollowSymlinks::no))
    {
        const auto file = entry.getFile();
        const auto path = file.getRelativePathFrom (folder);
        // Tested before isDirectory, which would follow the link and report a linked folder as
        // "dir".
        if (file.isSymbolicLink())
            entries[path] = "link " + file.getNativeLinkedTarget();
        else if (file.isDirectory())
            entries[path] = "dir";
        else if (!isRegular (file))
            entries[path] = "other"; // a pipe: reading it would wait for a writer
        else
        {
            juce::MemoryBlock content;
            file.loadFileAsData (content);
            juce::uint64 hash = 14695981039346656037ull; // FNV-1a
            for (size_t i = 0; i < content.getSize(); ++i)
                hash = (hash ^ (juce::uint8)content[i]) * 1099511628211ull;
            entries[path] = "file " + juce::String ((juce::int64)content.getSize()) + " "
                + juce::String::toHexString ((juce::int64)hash);
        }
    }
    return entries;
}

juce::StringArray changedEntries (
    const std::map<juce::String, juce::String>& before, const std::map<juce::String, juce::String>& after)
{
    juce::StringArray changed;
    for (const auto& [path, what] : after)
    {
        const auto found = before.find (path);
        if (found == before.end() || found->second != what)
            changed.add (path);
    }
    // The first loop sees only paths that still exist, so removed ones need a pass of their own.
    for (const auto& [path, what] : before)
        if (after.count (path) == 0)
            changed.add (path + " (removed)");
    changed.sort (false);
    return changed;
}

void makeLink (const juce::File& target, const juce::File& link)
{
    // The target need not exist, but a name already taken at link makes the call fail.
    ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0)
        << link.getFullPathName();
}

} // namespace kol::test
