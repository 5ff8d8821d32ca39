/*
 * Builds the rack window's popup menus and carries out what is chosen in them. Master and settings
 * items carry their own actions, while routing and LED-style items return an id that a separate
 * function interprets. Menus, prompts and file dialogs finish after the call that opened them, so
 * actions that use the window hold a copy of the host and a safe pointer, and check the pointer
 * before following the host's references. The preset lists are written back into the window
 * through the host, and routing ids are positions in such a list.
 */
#include "editor/RackMenus.h"

#include "core/ParamMap.h"
#include "core/rack/KolvariumProcessor.h"
#include "presets/DevicePresets.h"
#include "presets/RackPresets.h"
#include "presets/prompts/SavePrompts.h"
#include "presets/store/PresetExport.h"
#include "presets/store/PresetImport.h"
#include "presets/store/UserPresetStore.h"

namespace kol::menus
{

namespace
{

using presets::FactoryPreset;
using presets::Kind;

// A preset's era must match one of these strings exactly to appear by decade; the order here is
// the order of the submenus.
const char* const eras[] = { "1950s", "1960s", "1970s", "1980s", "1990s", "2000s", "2010s", "2020s" };

/** An item action that runs only while the window is open: the host's references point into it. */
std::function<void()> whileOpen (const RackMenuHost& host, std::function<void (const RackMenuHost&)> action)
{
    // The copied host still refers to the window's own members, so it dangles once the window is
    // gone. The safe pointer turns null at that moment and is tested before the action runs.
    juce::Component::SafePointer<juce::Component> window (&host.window);
    return [host, window, action = std::move (action)]
    {
        if (window != nullptr)
            action (host);
    };
}

juce::PopupMenu::Options optionsFor (const RackMenuHost& host, juce::Component& target)
{
    // The parent keeps the menu inside the window, and the target decides where it opens.
    return juce::PopupMenu::Options().withParentComponent (&host.window).withTargetComponent (&target);
}

void showMessage (const RackMenuHost& host, const juce::String& title, const juce::String& text)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, title, text, "OK", &host.window);
}

/** Applies a user preset file's values; false when the file does not load. */
bool applyUserPreset (KolvariumProcessor& processor, const juce::File& file)
{
    // Values are read into a local map first, so a file that fails to load leaves the processor's
    // parameters untouched.
    presets::ParamMap values;
    if (!presets::load (file, values))
        return false;
    state::applyParamMap (processor.apvtsRef(), values, false);
    return true;
}

void refreshUserRoutingFiles (const RackMenuHost& host)
{
    // The host is const, but its reference members can still be assigned through, so this replaces
    // the window's own list. routingChosen later looks up user items by their position in it.
    host.userRoutingFiles = presets::list (Kind::Routing, {});
}

// Adds one factory preset whose action captures only its index and looks the preset up again when
// chosen. The id it stores is index + 2, the numbering masterPresetMenu writes to masterPresetIds,
// so preset 0 is id 2.
void addFactoryMaster (juce::PopupMenu& menu, const RackMenuHost& host, int index)
{
    const auto& preset = presets::masters()[(size_t)index];
    menu.addItem (preset.name,
        whileOpen (host,
            [index] (const RackMenuHost& h)
            {
                const auto& chosen = presets::masters()[(size_t)index];
                h.processor.applyEntries (chosen.entries, true);
                (h.processor.abActive.load() ? h.presetIdB : h.presetIdA) = index + 2;
                // Both slots' ids are copied to the processor after the active one has changed,
                // and the button is synced last so that it can read the new values.
                h.processor.uiPresetIdA.exchange (h.presetIdA);
                h.processor.uiPresetIdB.exchange (h.presetIdB);
                if (h.syncPresetButton)
                    h.syncPresetButton();
            }));
}

juce::PopupMenu byDecade (const RackMenuHost& host)
{
    const auto& masters = presets::masters();
    juce::PopupMenu decades;
    for (const auto* era : eras)
    {
        juce::PopupMenu ofEra;
        // A preset without an era is skipped here and is reachable through byGenre alone.
        for (size_t k = 0; k < masters.size(); ++k)
            if (masters[k].era != nullptr && juce::String (masters[k].era) == era)
                addFactoryMaster (ofEra, host, (int)k);
        if (ofEra.getNumItems() > 0)
            decades.addSubMenu (era, ofEra);
    }
    return decades;
}

juce::PopupMenu byGenre (const RackMenuHost& host)
{
    const auto& masters = presets::masters();
    juce::StringArray genres;
    // A null category counts as an empty one, here and in the comparison below. The two must
    // agree, or such presets would drop out of the menu.
    for (const auto& preset : masters)
        genres.addIfNotAlreadyThere (preset.category != nullptr ? preset.category : "");

    juce::PopupMenu byCategory;
    for (const auto& genre : genres)
    {
        juce::PopupMenu ofGenre;
        for (size_t k = 0; k < masters.size(); ++k)
            if (juce::String (masters[k].category != nullptr ? masters[k].category : "") == genre)
                addFactoryMaster (ofGenre, host, (int)k);
        // No check for an empty submenu is needed, unlike in byDecade, because each genre was
        // taken from at least one preset.
        byCategory.addSubMenu (genre, ofGenre);
    }
    return byCategory;
}

/** Deletes a user preset file at once; for routing and master presets the window's lists follow. */
void addDeleteItems (juce::PopupMenu& menu, const RackMenuHost& host, Kind kind, const juce::String& name,
    const juce::String& label, bool refreshesWindow)
{
    for (const auto& file : presets::list (kind, name))
    {
        // With the label "masters", a file Warm.xml is listed as "masters/Warm".
        const auto text = label + "/" + file.getFileNameWithoutExtension();
        if (!refreshesWindow)
        {
            // This action captures only the file and touches no member of the window, so it does
            // without whileOpen.
            menu.addItem (text, [file] { file.deleteFile(); });
            continue;
        }
        menu.addItem (text,
            whileOpen (host,
                [file] (const RackMenuHost& h)
                {
                    // The file has to go before the lists are rebuilt, or it would still be found
                    // and listed.
                    file.deleteFile();
                    if (h.rebuildPresetBox)
                        h.rebuildPresetBox();
                    refreshUserRoutingFiles (h);
                }));
    }
}

} // namespace

//==============================================================================
juce::PopupMenu masterPresetMenu (const RackMenuHost& host)
{
    const auto& masters = presets::masters();
    // Cleared first, because the window's vector survives from one menu to the next and would
    // otherwise collect duplicates.
    host.masterPresetIds.clear();
    for (size_t k = 0; k < masters.size(); ++k)
        host.masterPresetIds.push_back ((int)k + 2);

    juce::PopupMenu menu;
    menu.addSubMenu ("BY DECADE", byDecade (host));
    menu.addSubMenu ("BY GENRE", byGenre (host));

    host.userMasterFiles = presets::list (Kind::Master, {});
    if (!host.userMasterFiles.isEmpty())
    {
        juce::PopupMenu mine;
        for (const auto& file : host.userMasterFiles)
            mine.addItem (file.getFileNameWithoutExtension(),
                whileOpen (host,
                    [file] (const RackMenuHost& h)
                    {
                        // The button takes the file's name only after the values were applied; the
                        // preset ids of the A/B slots stay as they are.
                        if (applyUserPreset (h.processor, file))
                            h.presetButton.setButtonText (file.getFileNameWithoutExtension());
                    }));
        menu.addSubMenu ("MY PRESETS", mine);
    }

    menu.addSeparator();
    menu.addItem ("Save current as master preset...",
        whileOpen (host,
            [] (const RackMenuHost& h)
            {
                // The prompt's callback runs later than this action, when whileOpen's check no
                // longer covers it, so it needs a safe pointer of its own.
                juce::Component::SafePointer<juce::Component> window (&h.window);
                promptSavePreset (h.processor, Kind::Master, {},
                    [h, window]
                    {
                        if (window != nullptr && h.rebuildPresetBox)
                            h.rebuildPresetBox();
                    });
            }));
    return menu;
}

juce::PopupMenu routingMenu (const RackMenuHost& host)
{
    juce::PopupMenu menu;
    const auto& factory = presets::routing();
    for (size_t k = 0; k < factory.size(); ++k)
        menu.addItem (firstFactoryRoutingId + (int)k, factory[k].name);

    // Refreshed before the items are added, so that id 5000 + k stands for entry k of the list
    // routingChosen will read. The last id a file can get is 5000 + 4998 = 9998.
    refreshUserRoutingFiles (host);
    if (!host.userRoutingFiles.isEmpty())
    {
        menu.addSeparator();
        menu.addSectionHeader ("MY PRESETS");
        // Ids from 5000 up stop below the save item's: files beyond are not listed.
        const int shown = std::min (host.userRoutingFiles.size(), maxUserRoutingItems);
        for (int k = 0; k < shown; ++k)
            menu.addItem (firstUserRoutingId + k, host.userRoutingFiles[k].getFileNameWithoutExtension());
    }

    menu.addSeparator();
    menu.addItem (saveRoutingId, "Save path preset...");
    return menu;
}

// Maps an id back to its preset by subtracting the start of its range: 5003 is user file 3. Keep
// the ranges in step with routingMenu.
void routingChosen (const RackMenuHost& host, int itemId)
{
    const auto& factory = presets::routing();
    if (itemId >= firstFactoryRoutingId && itemId < firstFactoryRoutingId + (int)factory.size())
    {
        host.processor.applyEntries (factory[(size_t)(itemId - firstFactoryRoutingId)].entries, false);
    }
    else if (itemId >= firstUserRoutingId && itemId < saveRoutingId)
    {
        const int position = itemId - firstUserRoutingId;
        // The position is checked against the list as it is now, which may have been refreshed
        // since the menu was built; an id past its end does nothing.
        if (position < host.userRoutingFiles.size())
            applyUserPreset (host.processor, host.userRoutingFiles[position]);
    }
    else if (itemId == saveRoutingId)
    {
        // No callback is needed after saving, since routingMenu reads the files again each time it
        // is built.
        promptSavePreset (host.processor, Kind::Routing, {}, {});
    }
}

juce::PopupMenu settingsMenu (const RackMenuHost& host)
{
    juce::PopupMenu menu;
    menu.addItem ("Import user presets...",
        whileOpen (host,
            [] (const RackMenuHost& h)
            {
                // launchAsync returns at once and the chooser must stay alive until its callback,
                // so the window owns it rather than this lambda.
                h.importChooser = std::make_unique<juce::FileChooser> (
                    "Import user presets", juce::File(), "*.xml", true, false, &h.window);
                juce::Component::SafePointer<juce::Component> window (&h.window);
                h.importChooser->launchAsync (juce::FileBrowserComponent::openMode
                        | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::canSelectDirectories
                        | juce::FileBrowserComponent::canSelectMultipleItems,
                    [h, window] (const juce::FileChooser& chooser)
                    {
                        // Cancelling gives an empty array, which is still passed on to
                        // importChosen.
                        if (window != nullptr)
                            importChosen (h, chooser.getResults());
                    });
            }));

    menu.addItem ("Export user presets...",
        whileOpen (host,
            [] (const RackMenuHost& h)
            {
                h.exportChooser = std::make_unique<juce::FileChooser> (
                    "Export user presets to folder", juce::File(), juce::String(), true, false, &h.window);
                juce::Component::SafePointer<juce::Component> window (&h.window);
                h.exportChooser->launchAsync (
                    juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                    [h, window] (const juce::FileChooser& chooser)
                    {
                        if (window != nullptr)
                            exportChosen (h, chooser.getResult());
                    });
            }));

    // Routing and master deletions refresh the window's lists; device deletions, gathered per
    // device prefix, do not.
    juce::PopupMenu deletions;
    addDeleteItems (deletions, host, Kind::Routing, {}, "routing", true);
    addDeleteItems (deletions, host, Kind::Master, {}, "masters", true);
    for (const auto& [prefix, factory] : presets::devices())
    {
        juce::ignoreUnused (factory);
        addDeleteItems (deletions, host, Kind::Device, prefix, "devices/" + prefix, false);
    }
    if (deletions.getNumItems() > 0)
        menu.addSubMenu ("Delete user preset", deletions);
    return menu;
}

void importChosen (const RackMenuHost& host, const juce::Array<juce::File>& chosen)
{
    const presets::ImportLimits limits;
    // The same limits go to the import and to the description of what was skipped, so the message
    // matches the rules that were applied.
    const auto report = presets::importPresets (chosen, limits);

    // The lists are refreshed whether or not something was skipped, since other files may have
    // been imported.
    if (host.rebuildPresetBox)
        host.rebuildPresetBox();
    refreshUserRoutingFiles (host);

    const auto skipped = presets::describeSkipped (report, limits);
    if (skipped.isNotEmpty())
        showMessage (host, "Import user presets", skipped);
}

void exportChosen (const RackMenuHost& host, const juce::File& folder)
{
    if (folder == juce::File())
        return;

    if (presets::exportPresets (folder) == presets::ExportResult::insidePresetTree)
        showMessage (host, "Export user presets",
            "The presets were not exported: the chosen folder lies inside the preset folder itself. "
            "Choose a folder outside it.");
}

//==============================================================================
void showMasterPresetMenu (const RackMenuHost& host, juce::Component& target)
{
    // No result callback is passed because the items of this menu act by themselves.
    masterPresetMenu (host).showMenuAsync (optionsFor (host, target));
}

void showRoutingMenu (const RackMenuHost& host, juce::Component& target)
{
    juce::Component::SafePointer<juce::Component> window (&host.window);
    // Routing items have ids but no actions, so the choice arrives in this callback, which makes
    // the window check that whileOpen makes elsewhere.
    routingMenu (host).showMenuAsync (optionsFor (host, target),
        [host, window] (int itemId)
        {
            if (window != nullptr)
                routingChosen (host, itemId);
        });
}

void showSettingsMenu (const RackMenuHost& host, juce::Component& target)
{
    settingsMenu (host).showMenuAsync (optionsFor (host, target));
}

//==============================================================================
juce::PopupMenu ledStyleMenu (int ledStyle)
{
    juce::PopupMenu menu;
    // Ids are the style plus one, because a dismissed menu reports 0: style 1 is id 2, and
    // ledStyleChosen subtracts the one again.
    menu.addItem (1, "Round LEDs (70s)", true, ledStyle == 0);
    menu.addItem (2, "Square LEDs (80s)", true, ledStyle == 1);
    return menu;
}

void ledStyleChosen (KolvariumProcessor& processor, juce::Component& window, int itemId)
{
    if (itemId <= 0)
        return;
    processor.uiLedStyle.exchange (itemId - 1);
    window.repaint();
}

void showLedStyleMenu (KolvariumProcessor& processor, juce::Component& window, juce::Point<int> screenPosition)
{
    juce::Component::SafePointer<juce::Component> safeWindow (&window);
    // withTargetComponent sets the target area to the whole window's bounds, so the 1 x 1 area has
    // to be set after it for the menu to open at the given point.
    ledStyleMenu (processor.uiLedStyle.load())
        .showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&window)
                            .withParentComponent (&window)
                            .withTargetScreenArea ({ screenPosition.x, screenPosition.y, 1, 1 }),
            [&processor, safeWindow] (int itemId)
            {
                // The processor is captured by reference and used only once the window is known to
                // exist, so it must live at least as long as the window.
                if (safeWindow != nullptr)
                    ledStyleChosen (processor, *safeWindow, itemId);
            });
}

} // namespace kol::menus
