#pragma once

#include "presets/FactoryPreset.h"

#include <juce_core/juce_core.h>

#include <map>

namespace kol::presets
{

/** Plain parameter values by parameter ID, ordered by ID: what a user preset file holds. */
using ParamMap = std::map<juce::String, float>;

/** The folder of a kind's user presets (Device: "devices"/name; Routing: "routing"; anything
    else: "masters") under "Kolvarium"/"presets" in the user's application-data folder. For a
    Device name that is not a single folder name (empty, a separator, "." or "..") the result is
    the invalid juce::File. Touches nothing on disk. */
juce::File dirFor (Kind kind, const juce::String& name);

/** The "*.xml" files directly inside dirFor (kind, name), sorted by path; empty when the folder
    is invalid or missing. Nothing is parsed. */
juce::Array<juce::File> list (Kind kind, const juce::String& name);

/** Reads a preset file into out (cleared first). Returns false, leaving out untouched, when the
    file cannot be read, is too large, is not a plain XML document or its root is not "preset";
    returns false with out empty when no "param" child holds a finite value. */
bool load (const juce::File& file, ParamMap& out);

/** Reads a preset document already in memory into out, as load does with a file's text. */
bool loadFromText (const juce::String& text, ParamMap& out);

/** Writes values as folder/<legal name>.xml through a temporary file that then replaces the
    target, creating the folder as needed. Does nothing for an invalid folder; failures are
    silent. */
void save (const juce::File& folder, const juce::String& name, const ParamMap& values);

/** The file name (without ".xml") under which save files a preset name: the framework's legal
    file name, shortened further when its UTF-8 form would not fit the file system's name limit. */
juce::String presetFileNameFor (const juce::String& name);

} // namespace kol::presets
