/*
 * Turns a right-button release on a device faceplate into a preset menu and carries out the item
 * picked. The mouse handler finds the processor through the enclosing editor, lets one listener
 * answer each release, then builds the menu from the factory tables and the user's preset files.
 * The menu is shown asynchronously, so item actions run after the building code has returned. They
 * therefore hold copies of files and keys, pointers into long-lived tables, and a reference to the
 * processor. Saving is handed on to the name prompts.
 */
#include "presets/menu/DevicePresetMouse.h"

#include "core/ParamMap.h"
#include "presets/DevicePresets.h"
#include "presets/prompts/SavePrompts.h"
#include "presets/store/UserPresetStore.h"

// Zero stands for no release handled yet. It is a plain static without a lock because the
// listeners run on the message thread.
juce::int64 DevicePresetMouse::lastShown = 0;

namespace
{

using kol::presets::FactoryPreset;
using kol::presets::Kind;

bool isFilterPart (const juce::String& prefix)
{
    // Membership of the filter table decides, not the spelling of the prefix. A prefix missing
    // from that table is looked up and saved as an ordinary device part.
    return kol::presets::filterPresets().count (prefix) > 0;
}

/** A part's factory presets: the filter table for stepped-filter parts, the device table
    otherwise; null when the table does not hold the prefix. */
const std::vector<FactoryPreset>* factoryPresetsOf (const juce::String& prefix)
{
    // A filter part is by definition in the filter table, so null can only come from the device
    // table.
    const auto& table = isFilterPart (prefix) ? kol::presets::filterPresets() : kol::presets::devices();
    const auto found = table.find (prefix);
    return found != table.end() ? &found->second : nullptr;
}

/** The entries live in a table built once for the library's lifetime, so the item keeps a
    pointer to them. */
void addFactoryItem (juce::PopupMenu& menu, KolProcessor& processor, const FactoryPreset& preset)
{
    const auto* entries = &preset.entries;
    menu.addItem (preset.name, [&processor, entries] { processor.applyEntries (*entries, false); });
}

void addUserPresetItem (
    juce::PopupMenu& menu, KolProcessor& processor, const juce::File& file, const juce::String& text)
{
    // The file is captured by value because the caller's list is gone by the time the item is
    // picked. It is read at that moment, and if loading fails the parameters are left as they are.
    menu.addItem (text,
        [&processor, file]
        {
            kol::presets::ParamMap values;
            if (kol::presets::load (file, values))
                kol::state::applyParamMap (processor.apvtsRef(), values, false);
        });
}

/** "MASTERING" holds the presets filed exactly so, "CHANNEL" every other; empty groups are left out. */
juce::PopupMenu categoryMenus (KolProcessor& processor, const std::vector<FactoryPreset>& presets)
{
    juce::PopupMenu mastering, channel;
    int masteringItems = 0, channelItems = 0;

    for (const auto& preset : presets)
    {
        // Making a String compares the text, where two raw character pointers would compare
        // addresses. The match is case-sensitive, so "mastering" would land under CHANNEL.
        const bool isMastering = juce::String (preset.category) == "Mastering";
        addFactoryItem (isMastering ? mastering : channel, processor, preset);
        ++(isMastering ? masteringItems : channelItems);
    }

    // Submenus are attached after they are filled, because addSubMenu takes the menu by value and
    // later items would not show up in it.
    juce::PopupMenu partMenu;
    if (masteringItems > 0)
        partMenu.addSubMenu ("MASTERING", mastering);
    if (channelItems > 0)
        partMenu.addSubMenu ("CHANNEL", channel);
    return partMenu;
}

} // namespace

// "Neve 1073 EQ" gives "neve1073", "SSL 9000 J" gives "ssl9kj" and "Neve 1081" gives an empty key,
// which leaves out the bundle section. The key must match one in bundleParts, and "device." plus
// the key names the bundle's folder.
juce::String DevicePresetMouse::bundleKeyFor (const juce::String& name)
{
    if (name.startsWithIgnoreCase ("Neve 1073"))
        return "neve1073";
    if (name.containsIgnoreCase ("9000"))
        return "ssl9kj";
    return {};
}

void DevicePresetMouse::mouseUp (const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown() || event.eventComponent == nullptr)
        return;

    auto* editor = event.eventComponent->findParentComponentOfClass<juce::AudioProcessorEditor>();
    if (editor == nullptr)
        return;

    auto* processor = dynamic_cast<KolProcessor*> (editor->getAudioProcessor());
    if (processor == nullptr || parts.empty())
        return;

    // Several listeners on one faceplate all receive the same release; only the first opens a menu.
    const auto eventTime = event.eventTime.toMilliseconds();
    if (eventTime == lastShown)
        return;
    // Set after the checks above, so a listener without parts does not use up the release for the
    // next one.
    lastShown = eventTime;

    buildMenu (*processor)
        .showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (event.eventComponent)
                            .withParentComponent (event.eventComponent->getTopLevelComponent()));
}

juce::PopupMenu DevicePresetMouse::buildMenu (KolProcessor& processor) const
{
    juce::PopupMenu menu;
    menu.addSectionHeader (deviceName.toUpperCase() + " PRESETS");

    const auto bundleKey = bundleKeyFor (deviceName);
    if (bundleKey.isNotEmpty())
    {
        addBundleMenu (menu, processor, bundleKey);
        menu.addSeparator();
    }

    for (const auto& [prefix, label] : parts)
        if (const auto* presets = factoryPresetsOf (prefix))
            menu.addSubMenu (label.toUpperCase(), categoryMenus (processor, *presets));

    addUserPresetMenus (menu, processor);

    menu.addSeparator();
    // mouseUp turns away an empty part list, but buildMenu can be called directly, and front() on
    // an empty vector is undefined.
    const auto firstPrefix = parts.empty() ? juce::String() : parts.front().first;
    menu.addItem ("Save current settings...",
        [&processor, firstPrefix]
        {
            // Filter parameters are stored under "eq." IDs, so a search by the part's own prefix
            // would miss them; they are saved through an explicit ID list.
            if (isFilterPart (firstPrefix))
                promptSaveFilter (processor, firstPrefix);
            else
                promptSavePreset (processor, Kind::Device, firstPrefix, {});
        });
    return menu;
}

void DevicePresetMouse::addBundleMenu (juce::PopupMenu& menu, KolProcessor& processor, const juce::String& key) const
{
    // One name serves the factory bundles, the user's files and promptSaveBundle, for example
    // "device.neve1073". A change here alone would hide bundles already saved.
    const auto folderName = "device." + key;
    juce::PopupMenu bundle;

    const auto& bundles = kol::presets::bundles();
    if (const auto found = bundles.find (folderName); found != bundles.end())
        for (const auto& preset : found->second)
            addFactoryItem (bundle, processor, preset);

    const auto files = kol::presets::list (Kind::Device, folderName);
    if (!files.isEmpty())
    {
        bundle.addSeparator();
        for (const auto& file : files)
            addUserPresetItem (bundle, processor, file, file.getFileNameWithoutExtension() + "  *");
    }

    bundle.addSeparator();
    bundle.addItem ("Save device preset (all parts)...",
        [&processor, key]
        {
            const auto& table = kol::presets::bundleParts();
            if (const auto found = table.find (key); found != table.end())
                promptSaveBundle (processor, key, found->second);
        });

    menu.addSubMenu ("DEVICE  -  ALL PARTS", bundle);
}

void DevicePresetMouse::addUserPresetMenus (juce::PopupMenu& menu, KolProcessor& processor) const
{
    juce::PopupMenu mine, deletions;
    int count = 0;

    for (const auto& [prefix, label] : parts)
    {
        for (const auto& file : kol::presets::list (Kind::Device, prefix))
        {
            // With several parts the label tells equal file names apart: "Warm" in the EQ part
            // reads "EQ: Warm", but plain "Warm" when the device has one part.
            const auto text = (parts.size() > 1 ? label + ": " : juce::String()) + file.getFileNameWithoutExtension();
            addUserPresetItem (mine, processor, file, text);
            deletions.addItem (text, [file] { file.deleteFile(); });
            ++count;
        }
    }

    // Both submenus gain one item per file, so a single count decides for both.
    if (count > 0)
    {
        menu.addSubMenu ("MY PRESETS", mine);
        menu.addSubMenu ("Delete user preset", deletions);
    }
}
