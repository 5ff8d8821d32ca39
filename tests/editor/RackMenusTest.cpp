// The rack window's menus, built without showing them: their items, ids and sub-menus, and
// what choosing an item does to the processor, the window's preset ids and its preset lists.

#include "WindowMembers.h"
#include "userpresets/MenuProbe.h"

#include "presets/RackPresets.h"
#include "presets/store/UserPresetStore.h"

#include <gtest/gtest.h>

namespace
{

using kol::menus::RackMenuHost;
using kol::presets::Kind;
using kol::test::findItem;
using kol::test::itemTextsAt;
using kol::test::outlineOf;

// Checks the rack window's menus without opening them. Each test builds a menu from the host, then
// either runs an item's action through choose or passes an id to the matching chosen function, as
// a shown menu would on its result. The effects are read back from state the host shares with the
// fixture: the rack's parameter values, the preset ids of slots A and B, the file lists, the
// button text and the syncs and rebuilds counters. Both counters add up within a test, so expected
// counts include earlier steps.
class RackMenus : public ::testing::Test, protected kol::test::WindowMembers
{
protected:
    // A failed ASSERT here returns from this helper only, so the calling test runs on and may
    // report further failures after the first. It suits items that carry their own action; routing
    // and LED style choices go by id instead.
    void choose (const juce::PopupMenu& menu, const juce::StringArray& path)
    {
        const auto* item = findItem (menu, path);
        ASSERT_NE (item, nullptr) << path.joinIntoString (" / ");
        ASSERT_TRUE (item->action != nullptr) << path.joinIntoString (" / ");
        item->action();
    }

    /** Top-level items of a menu as (id, text). */
    static std::vector<std::pair<int, juce::String>> idsOf (const juce::PopupMenu& menu)
    {
        // Separators and section headers are left out, so positions in the result count real items
        // only and differ from line numbers in outlineOf. The iterator stays on the top level: a
        // sub-menu appears as one item and its contents are not visited.
        std::vector<std::pair<int, juce::String>> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (!it.getItem().isSeparator && !it.getItem().isSectionHeader)
                items.emplace_back (it.getItem().itemID, it.getItem().text);
        return items;
    }

    void saveUser (Kind kind, const juce::String& part, const juce::String& name, kol::presets::ParamMap values)
    {
        kol::presets::save (kol::presets::dirFor (kind, part), name, std::move (values));
    }
};

TEST_F (RackMenus, MasterMenuListsFactoryPresetsByDecadeAndByGenre)
{
    const auto& masters = kol::presets::masters();
    const auto menu = kol::menus::masterPresetMenu (host);

    // Lines that start with a space belong to sub-menus, so dropping them leaves the top level
    // alone.
    juce::StringArray top;
    for (const auto& line : outlineOf (menu))
        if (!line.startsWith (" "))
            top.add (line);
    EXPECT_EQ (top, juce::StringArray ({ "> BY DECADE", "> BY GENRE", "-", "Save current as master preset..." }));

    // Ids: factory master k is k + 2.
    ASSERT_EQ (masterPresetIds.size(), masters.size());
    for (size_t k = 0; k < masters.size(); ++k)
        EXPECT_EQ (masterPresetIds[k], (int)k + 2);

    // Decades in calendar order, each listing its presets in table order; none without an era.
    juce::StringArray decades, genres;
    // Counts the presets matched to any decade, for the check below that some of the table has no
    // era.
    int withEra = 0;
    for (const auto* era : { "1950s", "1960s", "1970s", "1980s", "1990s", "2000s", "2010s", "2020s" })
    {
        juce::StringArray names;
        for (const auto& preset : masters)
            if (preset.era != nullptr && juce::String (preset.era) == era)
                names.add (preset.name);
        if (!names.isEmpty())
            decades.add (era);
        withEra += names.size();
        EXPECT_EQ (itemTextsAt (menu, { "BY DECADE", era }), names) << era;
    }
    EXPECT_EQ (itemTextsAt (menu, { "BY DECADE" }), decades);
    // Must be strictly less: if each preset had an era, the decade checks would pass without
    // showing that presets lacking one are left out.
    ASSERT_LT (withEra, (int)masters.size()) << "the table has presets without an era";

    // Keeps the order in which categories first appear in the table, which is the order the genre
    // menu must follow.
    for (const auto& preset : masters)
        genres.addIfNotAlreadyThere (preset.category);
    EXPECT_EQ (itemTextsAt (menu, { "BY GENRE" }), genres);
    // Summing the genre sub-menus shows that presets without an era can still be reached, since
    // the total must equal the whole table.
    int listed = 0;
    for (const auto& genre : genres)
        listed += itemTextsAt (menu, { "BY GENRE", genre }).size();
    EXPECT_EQ (listed, (int)masters.size());
}

TEST_F (RackMenus, FactoryMasterResetsEverythingAndSetsTheLiveSlotsId)
{
    const auto& masters = kol::presets::masters();
    // A preset from the middle of the table gives an id unlike the first one's. With 40 masters,
    // say, k is 20 and the id 22, while masters[0] has id 2.
    const size_t k = masters.size() / 2;
    const auto& preset = masters[k];

    rack.setPlain ("comp.la2a.peakReduction", 77.0f);
    // The expected values are built in the order a factory master must work: everything to its
    // default first, then the preset's entries on top. Swapping the two loops would wipe out the
    // entries.
    auto expected = rack.allValues();
    for (auto* p : rack.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            expected[ranged->getParameterID()] = ranged->convertFrom0to1 (ranged->getDefaultValue());
    // Going to 0..1 and back snaps and limits the value as the parameter itself does; with a step
    // of 1, an entry of 42.4 is expected as 42. Entries with an id the processor lacks are
    // skipped.
    for (const auto& entry : preset.entries)
        if (auto* p = rack.processor.apvts.getParameter (entry.id))
            expected[entry.id] = p->convertFrom0to1 (p->convertTo0to1 (entry.value));

    choose (kol::menus::masterPresetMenu (host), { "BY GENRE", preset.category, preset.name });
    EXPECT_EQ (rack.allValues(), expected);
    EXPECT_EQ (presetIdA, (int)k + 2);
    EXPECT_EQ (presetIdB, 1);
    EXPECT_EQ (rack.processor.uiPresetIdA.load(), (int)k + 2);
    EXPECT_EQ (rack.processor.uiPresetIdB.load(), 1);
    EXPECT_EQ (syncs, 1);

    // With B live the choice goes to B; A keeps its id.
    rack.processor.abActive = true;
    choose (kol::menus::masterPresetMenu (host), { "BY GENRE", masters[0].category, masters[0].name });
    EXPECT_EQ (presetIdA, (int)k + 2);
    EXPECT_EQ (presetIdB, 2);
    EXPECT_EQ (rack.processor.uiPresetIdA.load(), (int)k + 2);
    EXPECT_EQ (rack.processor.uiPresetIdB.load(), 2);
    EXPECT_EQ (syncs, 2);
}

TEST_F (RackMenus, UserMasterPresetsApplyTheirValuesAndNameTheButton)
{
    saveUser (Kind::Master, {}, "Warm", { { "comp.la2a.peakReduction", 42.0f }, { "input.trim", -3.0f } });
    // Cut-off XML that cannot be parsed. The file is still listed, so reading its contents must
    // wait until it is chosen.
    kol::presets::dirFor (Kind::Master, {}).getChildFile ("Broken.xml").replaceWithText ("<preset");
    const auto menu = kol::menus::masterPresetMenu (host);

    EXPECT_EQ (itemTextsAt (menu, { "MY PRESETS" }), juce::StringArray ({ "Broken", "Warm" }));
    EXPECT_EQ (userMasterFiles.size(), 2);

    rack.setPlain ("comp.sslg.threshold", -7.0f);
    auto expected = rack.allValues();
    // The unreadable preset must leave both the values and the button text as they were.
    choose (menu, { "MY PRESETS", "Broken" });
    EXPECT_EQ (rack.allValues(), expected);
    EXPECT_EQ (presetButton.getButtonText(), "");

    choose (menu, { "MY PRESETS", "Warm" });
    // Only the two saved values change. The threshold of -7 set earlier stays, as a user master
    // does not reset the rest the way a factory master does.
    expected["comp.la2a.peakReduction"] = 42.0f;
    expected["input.trim"] = -3.0f;
    EXPECT_EQ (rack.allValues(), expected);
    EXPECT_EQ (presetButton.getButtonText(), "Warm");
    // A user master has no factory id, so slot A stays at 1 and no sync is asked for.
    EXPECT_EQ (presetIdA, 1);
    EXPECT_EQ (syncs, 0);
}

TEST_F (RackMenus, RoutingMenuIdsAndWhatEachDoes)
{
    const auto& factory = kol::presets::routing();
    auto items = idsOf (kol::menus::routingMenu (host));
    ASSERT_EQ (items.size(), factory.size() + 1);
    for (size_t k = 0; k < factory.size(); ++k)
        EXPECT_EQ (items[k], std::make_pair ((int)k + 2, juce::String (factory[k].name)));
    EXPECT_EQ (items.back(), std::make_pair (9999, juce::String ("Save path preset...")));
    EXPECT_EQ (outlineOf (kol::menus::routingMenu (host)).size(), (int)factory.size() + 2); // one separator

    saveUser (Kind::Routing, {}, "Mine", { { "routing.eqModel", 4.0f }, { "routing.order", 11.0f } });
    saveUser (Kind::Routing, {}, "Odd", { { "routing.compModel", 3.0f } });
    const auto menu = kol::menus::routingMenu (host);
    const auto lines = outlineOf (menu);
    // The outline counts the separator and the header, so the user presets start two lines after
    // the factory ones here, but directly after them in idsOf.
    EXPECT_EQ (lines[(int)factory.size()], "-");
    EXPECT_EQ (lines[(int)factory.size() + 1], "# MY PRESETS");
    items = idsOf (menu);
    EXPECT_EQ (items[factory.size()], std::make_pair (5000, juce::String ("Mine")));
    EXPECT_EQ (items[factory.size() + 1], std::make_pair (5001, juce::String ("Odd")));

    // A factory routing preset leaves parameters it does not name alone.
    rack.setPlain ("comp.la2a.peakReduction", 66.0f);
    auto expected = rack.allValues();
    for (const auto& entry : factory[3].entries)
        expected[entry.id] = entry.value;
    // Ids are offset by 2, so 5 picks factory[3].
    kol::menus::routingChosen (host, 3 + 2);
    EXPECT_EQ (rack.allValues(), expected);

    kol::menus::routingChosen (host, 5000);
    expected["routing.eqModel"] = 4.0f;
    expected["routing.order"] = 11.0f;
    EXPECT_EQ (rack.allValues(), expected);

    // Dismissed, unknown and stale ids change nothing.
    for (int id : { 0, 1, 19, 4999, 5002, 9998, -4 })
        kol::menus::routingChosen (host, id);
    // Of these ids, 5002 is one past the two user files, 4999 is just below their range, and 19
    // means index 17, which is unknown only while the factory table has at most 17 presets.
    EXPECT_EQ (rack.allValues(), expected);
}

TEST_F (RackMenus, ManyUserRoutingPresetsStopBelowTheSaveItem)
{
    const auto folder = kol::presets::dirFor (Kind::Routing, {});
    folder.createDirectory();
    // User ids start at 5000, so 5001 files would run up to 10000 and collide with the save item
    // at 9999. Padding the names to five digits makes name order equal number order.
    for (int i = 0; i < 5001; ++i)
        folder.getChildFile (juce::String (i).paddedLeft ('0', 5) + ".xml")
            .replaceWithText ("<preset><param id=\"routing.order\" v=\"" + juce::String (i % 120) + "\"/></preset>");

    const auto items = idsOf (kol::menus::routingMenu (host));
    const auto factoryCount = kol::presets::routing().size();
    // Ids 5000 to 9998 leave room for 4999 user presets; the last 1 is the save item.
    ASSERT_EQ (items.size(), factoryCount + 4999 + 1);
    EXPECT_EQ (items[factoryCount + 4998], std::make_pair (9998, juce::String ("04998")));
    EXPECT_EQ (items.back(), std::make_pair (9999, juce::String ("Save path preset...")));

    int saves = 0;
    for (const auto& [id, text] : items)
        saves += id == 9999 ? 1 : 0;
    EXPECT_EQ (saves, 1);

    // Id 9998 is file 04998, whose order was written as 4998 % 120 = 78, so this shows that the
    // last listed id still opens its own file.
    kol::menus::routingChosen (host, 9998);
    EXPECT_EQ (rack.plain ("routing.order"), float (4998 % 120));
}

TEST_F (RackMenus, UserRoutingPresetValuesThatAreNotNumbersNeverReachAParameter)
{
    const auto folder = kol::presets::dirFor (Kind::Routing, {});
    folder.createDirectory();
    folder.getChildFile ("odd.xml").replaceWithText (
        "<preset><param id=\"routing.order\" v=\"nan\"/><param id=\"routing.compModel\" v=\"3\"/></preset>");
    kol::menus::routingMenu (host);

    // Read beforehand because NaN equals nothing, itself included: had it reached the parameter,
    // the comparison below would fail. The compModel check shows that the valid entry beside it is
    // still applied.
    const float order = rack.plain ("routing.order");
    kol::menus::routingChosen (host, 5000);
    EXPECT_EQ (rack.plain ("routing.order"), order);
    EXPECT_EQ (rack.plain ("routing.compModel"), 3.0f);
}

TEST_F (RackMenus, SettingsMenuOffersImportExportAndTheDeletableFiles)
{
    // With no user presets saved there is no delete sub-menu at all.
    EXPECT_EQ (outlineOf (kol::menus::settingsMenu (host)),
        juce::StringArray ({ "Import user presets...", "Export user presets..." }));

    saveUser (Kind::Routing, {}, "Path", { { "routing.order", 2.0f } });
    saveUser (Kind::Master, {}, "Whole", { { "input.trim", 1.0f } });
    saveUser (Kind::Device, "comp.la2a", "Soft", { { "comp.la2a.gainDb", 1.0f } });
    saveUser (Kind::Device, "device.neve1073", "Bundle", { { "eq.neve1073.hpfHz", 1.0f } });
    saveUser (Kind::Device, "filter.neve1073", "Cut", { { "eq.neve1073.hpfHz", 2.0f } });

    const auto menu = kol::menus::settingsMenu (host);
    // The presets saved under device.neve1073 and filter.neve1073 are not offered for deletion;
    // the one under comp.la2a is.
    EXPECT_EQ (itemTextsAt (menu, { "Delete user preset" }),
        juce::StringArray ({ "routing/Path", "masters/Whole", "devices/comp.la2a/Soft" }));

    choose (menu, { "Delete user preset", "routing/Path" });
    EXPECT_FALSE (kol::presets::dirFor (Kind::Routing, {}).getChildFile ("Path.xml").exists());
    EXPECT_EQ (rebuilds, 1);
    EXPECT_TRUE (userRoutingFiles.isEmpty());

    choose (menu, { "Delete user preset", "devices/comp.la2a/Soft" });
    EXPECT_TRUE (kol::presets::list (Kind::Device, "comp.la2a").isEmpty());
    // Deleting a device preset asks for no rebuild, so the count stays at 1; routing and master
    // deletions each add one.
    EXPECT_EQ (rebuilds, 1);

    choose (menu, { "Delete user preset", "masters/Whole" });
    EXPECT_TRUE (kol::presets::list (Kind::Master, {}).isEmpty());
    EXPECT_EQ (rebuilds, 2);
}

TEST_F (RackMenus, ImportRefreshesTheWindowsListsAndExportIntoTheTreeCopiesNothing)
{
    const auto incoming = home.folder().getChildFile ("incoming");
    incoming.createDirectory();
    incoming.getChildFile ("Path.xml").replaceWithText ("<preset><param id=\"routing.order\" v=\"9\"/></preset>");

    kol::menus::importChosen (host, { incoming });
    EXPECT_EQ (rebuilds, 1);
    ASSERT_EQ (userRoutingFiles.size(), 1);
    EXPECT_EQ (userRoutingFiles[0].getFileName(), "Path.xml");

    // A cancelled chooser still refreshes and copies nothing.
    kol::menus::importChosen (host, {});
    EXPECT_EQ (rebuilds, 2);
    kol::menus::exportChosen (host, {});
    EXPECT_FALSE (home.folder().getChildFile ("Kolvarium-presets").exists());
}

TEST_F (RackMenus, ItemsDoNothingOnceTheWindowHasClosed)
{
    auto closing = std::make_unique<juce::Component>();
    RackMenuHost closingHost { rack.processor, *closing, presetButton, presetIdA, presetIdB, masterPresetIds,
        userMasterFiles, userRoutingFiles, importChooser, exportChooser, [this] { ++syncs; }, [this] { ++rebuilds; } };
    const auto& preset = kol::presets::masters().front();
    const auto menu = kol::menus::masterPresetMenu (closingHost);
    // The menu was built while the component lived and now outlives it. From here closingHost
    // holds a dangling reference, so it must not be used again; the item's action has to notice
    // the deletion by itself.
    closing.reset();

    const auto before = rack.allValues();
    choose (menu, { "BY GENRE", preset.category, preset.name });
    EXPECT_EQ (rack.allValues(), before);
    EXPECT_EQ (presetIdA, 1);
    EXPECT_EQ (syncs, 0);
}

TEST_F (RackMenus, LedStyleMenuIdsTickTheCurrentStyle)
{
    for (int style : { 0, 1 })
    {
        const auto menu = kol::menus::ledStyleMenu (style);
        std::vector<std::tuple<int, juce::String, bool>> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.emplace_back (it.getItem().itemID, it.getItem().text, it.getItem().isTicked);
        EXPECT_EQ (items,
            (std::vector<std::tuple<int, juce::String, bool>> {
                { 1, "Round LEDs (70s)", style == 0 }, { 2, "Square LEDs (80s)", style == 1 } }));
    }

    kol::menus::ledStyleChosen (rack.processor, window, 2);
    EXPECT_EQ (rack.processor.uiLedStyle.load(), 1);
    // Id 0 is a dismissed menu. It is sent while the style is 1, so that wrongly taking it for
    // style 0 would show. Real choices store the id less one.
    kol::menus::ledStyleChosen (rack.processor, window, 0);
    EXPECT_EQ (rack.processor.uiLedStyle.load(), 1);
    kol::menus::ledStyleChosen (rack.processor, window, 1);
    EXPECT_EQ (rack.processor.uiLedStyle.load(), 0);
}

} // namespace
