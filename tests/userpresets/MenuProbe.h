#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kol::test
{

/** The menu as text lines, one per item, sub-menu items indented by two spaces: "# text" for a
    section header, "-" for a separator, "> text" for a sub-menu, the item's text otherwise. */
juce::StringArray outlineOf (const juce::PopupMenu& menu);

/** The item reached by following sub-menu texts down to the item's text; null when missing. */
const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::StringArray& path);

/** The texts of the items of the sub-menu at path (all levels below it excluded). */
juce::StringArray itemTextsAt (const juce::PopupMenu& menu, const juce::StringArray& path);

} // namespace kol::test
