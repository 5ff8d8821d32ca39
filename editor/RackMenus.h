#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class KolvariumProcessor;

namespace kol::menus
{

/** What the rack window's menus read and change of the window: references to its members and
    its two preset-button callbacks. Built from the window's own members, it lives no longer
    than the window; a menu item or dialog that acts after the window has closed does nothing. */
struct RackMenuHost
{
    KolvariumProcessor& processor;
    juce::Component& window; ///< parent of every menu and message
    juce::Button& presetButton; ///< shows the name of a user master preset when one is chosen
    int& presetIdA; ///< master-preset id shown for A/B slot A
    int& presetIdB; ///< master-preset id shown for A/B slot B
    std::vector<int>& masterPresetIds;
    juce::Array<juce::File>& userMasterFiles;
    juce::Array<juce::File>& userRoutingFiles;
    std::unique_ptr<juce::FileChooser>& importChooser;
    std::unique_ptr<juce::FileChooser>& exportChooser;
    std::function<void()> syncPresetButton;
    std::function<void()> rebuildPresetBox;
};

/** Routing-menu item ids: factory routing preset k is k + 2; user routing preset k is 5000 + k,
    for at most 4999 of them, below the id of "Save path preset...". */
constexpr int firstFactoryRoutingId = 2;
constexpr int firstUserRoutingId = 5000;
constexpr int saveRoutingId = 9999;
constexpr int maxUserRoutingItems = saveRoutingId - firstUserRoutingId;

/** The master-preset menu: factory presets "BY DECADE" and "BY GENRE", the user's master presets,
    "Save current as master preset...". Refreshes masterPresetIds and userMasterFiles. */
juce::PopupMenu masterPresetMenu (const RackMenuHost& host);

/** The routing menu with its item ids: factory and user routing presets and "Save path
    preset...". Refreshes userRoutingFiles. */
juce::PopupMenu routingMenu (const RackMenuHost& host);

/** What choosing a routing-menu item does; 0 (dismissed) and unknown ids do nothing. */
void routingChosen (const RackMenuHost& host, int itemId);

/** The settings menu: import, export and the user preset files to delete. */
juce::PopupMenu settingsMenu (const RackMenuHost& host);

/** Imports the chosen files and folders into the preset tree, refreshes the window's preset
    lists and tells the user what was left out. */
void importChosen (const RackMenuHost& host, const juce::Array<juce::File>& chosen);

/** Exports the preset tree into the chosen folder; an empty folder (cancelled) does nothing. */
void exportChosen (const RackMenuHost& host, const juce::File& folder);

/** Builds and shows each menu asynchronously inside the window, opening at the target, and
    returns at once; the chosen item acts later on the message thread. */
void showMasterPresetMenu (const RackMenuHost& host, juce::Component& target);
void showRoutingMenu (const RackMenuHost& host, juce::Component& target);
void showSettingsMenu (const RackMenuHost& host, juce::Component& target);

/** The footer's LED-style menu: "Round LEDs (70s)" id 1, "Square LEDs (80s)" id 2, the current
    style ticked. */
juce::PopupMenu ledStyleMenu (int ledStyle);

/** Stores a chosen LED style (id − 1) in the processor and repaints the window; 0 does nothing. */
void ledStyleChosen (KolvariumProcessor& processor, juce::Component& window, int itemId);

/** Shows the LED-style menu inside the window at a point in screen coordinates. */
void showLedStyleMenu (KolvariumProcessor& processor, juce::Component& window, juce::Point<int> screenPosition);

} // namespace kol::menus
