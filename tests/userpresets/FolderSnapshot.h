#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace kol::test
{

/** Every entry below a folder by relative path, links not followed: "dir", "link <target>" or
    "file <size> <content hash>". Two snapshots are equal when nothing below changed. */
std::map<juce::String, juce::String> snapshotOf (const juce::File& folder);

/** The entries of after that are missing from before or differ from it, by relative path. */
juce::StringArray changedEntries (
    const std::map<juce::String, juce::String>& before, const std::map<juce::String, juce::String>& after);

/** Makes a symbolic link at link pointing to target; fails the test when it cannot. */
void makeLink (const juce::File& target, const juce::File& link);

} // namespace kol::test
