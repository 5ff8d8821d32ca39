/*
 * Reads a built PopupMenu without showing it, either as a full text outline or by walking down a
 * path of item texts. Both walks go through JUCE's item iterator one level at a time and enter
 * sub-menus themselves. Returned item pointers refer into the menu, so it must outlive them.
 */
#include "MenuProbe.h"

namespace kol::test
{

namespace
{

// Depth-first: a sub-menu's lines directly follow its own title line.
void outline (const juce::PopupMenu& menu, const juce::String& indent, juce::StringArray& lines)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            lines.add (indent + "# " + item.text);
        else if (item.isSeparator)
            lines.add (indent + "-");
        else if (item.subMenu != nullptr)
        {
            lines.add (indent + "> " + item.text);
            outline (*item.subMenu, indent + "  ", lines);
        }
        else
            lines.add (indent + item.text);
    }
}

// The first match wins when texts repeat on one level.
const juce::PopupMenu::Item* find (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (!it.getItem().isSeparator && !it.getItem().isSectionHeader && it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}

} // namespace

juce::StringArray outlineOf (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    outline (menu, {}, lines);
    return lines;
}

const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::StringArray& path)
{
    const juce::PopupMenu* level = &menu;
    const juce::PopupMenu::Item* item = nullptr;
    for (const auto& text : path)
    {
        // A leaf leaves level null, so a path that continues past it gives null.
        if (level == nullptr || (item = find (*level, text)) == nullptr)
            return nullptr;
        level = item->subMenu.get();
    }
    return item;
}

juce::StringArray itemTextsAt (const juce::PopupMenu& menu, const juce::StringArray& path)
{
    juce::StringArray texts;
    const auto* item = findItem (menu, path);
    // A leaf or a missing path gives an empty list. Section headers are kept; only separators are
    // dropped.
    if (item != nullptr && item->subMenu != nullptr)
        for (juce::PopupMenu::MenuItemIterator it (*item->subMenu); it.next();)
            if (!it.getItem().isSeparator)
                texts.add (it.getItem().text);
    return texts;
}

} // namespace kol::test
