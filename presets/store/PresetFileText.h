#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// A preset file is outside input: it may come from another machine, be damaged, huge, or not
// a file at all. These checks run before the framework's XML parser sees the text, because
// that parser recurses once per nesting level, pulls in files named by a document type
// declaration and loops forever on a processing instruction followed by text inside an
// element.

namespace kol::presets::detail
{

/** Largest preset file that is read at all; a file of every parameter is a few dozen kilobytes. */
constexpr juce::int64 maxPresetFileBytes = 4 * 1024 * 1024;

/** Deepest element nesting a preset document may have (a real one has two levels). */
constexpr int maxPresetElementDepth = 32;

/** The bytes of a regular file of at most maxPresetFileBytes, or nothing when the file is
    missing, not a regular file, unreadable or too large. */
std::optional<juce::MemoryBlock> readPresetBytes (const juce::File& file);

/** The text of preset file bytes (UTF-8, or UTF-16 with a byte-order mark). */
juce::String presetTextOf (const juce::MemoryBlock& bytes);

/** The text of a regular file of at most maxPresetFileBytes (UTF-8 or UTF-16 with a byte-order
    mark), or nothing when the file is missing, not a regular file, unreadable or too large. */
std::optional<juce::String> readPresetText (const juce::File& file);

/** True when the text, up to the end of its root element, is well-formed XML without a document
    type declaration, without processing instructions inside elements and nested at most
    maxPresetElementDepth deep, so the framework's parser reads it in bounded time and stack. */
bool isPlainXmlDocument (const juce::String& text);

} // namespace kol::presets::detail
