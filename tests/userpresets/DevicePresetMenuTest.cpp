// The device-preset menu, built without showing it: its sections for one-part and multi-part
// devices, the bundle rule, user presets with their delete items, and what choosing an item does.

#include "MenuProbe.h"
#include "TempHome.h"
#include "TestRack.h"

#include "presets/DevicePresets.h"
#include "presets/menu/DevicePresetMouse.h"
#include "presets/store/UserPresetStore.h"

#include <gtest/gtest.h>

namespace
{

using kol::presets::Kind;
using kol::test::findItem;
using kol::test::itemTextsAt;
using kol::test::outlineOf;

// The caller owns the listener, not the menu. Some tests let it die as soon as buildMenu returns
// and then choose an item, so item actions have to work without it.
std::unique_ptr<DevicePresetMouse> deviceMenu (
    const juce::String& name, std::vector<std::pair<juce::String, juce::String>> parts)
{
    auto mouse = std::make_unique<DevicePresetMouse>();
    mouse->deviceName = name;
    mouse->parts = std::move (parts);
    return mouse;
}

/** The names of a key's factory presets in one category ("Mastering") or in all others. */
juce::StringArray namesOf (const std::vector<kol::presets::FactoryPreset>& presets, bool mastering)
{
    juce::StringArray names;
    // Table order is kept, because the tests compare these names with the menu in sequence.
    for (const auto& preset : presets)
        if ((juce::String (preset.category) == "Mastering") == mastering)
            names.add (preset.name);
    return names;
}

/** The lines of the outline that are not inside a sub-menu. */
juce::StringArray topLevel (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    for (const auto& line : outlineOf (menu))
        if (!line.startsWith (" "))
            lines.add (line);
    return lines;
}

// Runs the item's action directly, so its effect can be checked on the next line without a message
// loop. A failed ASSERT leaves only this helper: the calling test goes on, and its later
// expectations may fail too.
void choose (const juce::PopupMenu& menu, const juce::StringArray& path)
{
    const auto* item = findItem (menu, path);
    ASSERT_NE (item, nullptr) << path.joinIntoString (" / ");
    ASSERT_TRUE (item->action != nullptr);
    item->action();
}

// Gives each test its own home and rack, so presets saved and parameters set in one test are not
// carried into the next through these members.
class DeviceMenu : public ::testing::Test
{
protected:
    // Writes through the real store into the part's device folder. A test that saves after
    // building a menu builds it again to see the new entry.
    void saveUserPreset (const juce::String& part, const juce::String& name, kol::presets::ParamMap values)
    {
        kol::presets::save (kol::presets::dirFor (Kind::Device, part), name, values);
    }

    // Declared before rack, so it is constructed first and destroyed last: the rack lives entirely
    // within the temporary home.
    kol::test::TempHome home;
    kol::test::TestRack rack;
};

TEST_F (DeviceMenu, OnePartDeviceListsItsFactoryPresetsByCategory)
{
    const auto menu = deviceMenu ("LA-2A", { { "comp.la2a", "Comp" } })->buildMenu (rack.processor);
    const auto& presets = kol::presets::devices().at ("comp.la2a");

    // Names come from the preset table, so adding a preset does not break the test. What is fixed
    // is the layout: MASTERING comes first, then CHANNEL, which takes every category other than
    // "Mastering".
    juce::StringArray expected { "# LA-2A PRESETS", "> COMP", "  > MASTERING" };
    for (const auto& name : namesOf (presets, true))
        expected.add ("    " + name);
    expected.add ("  > CHANNEL");
    for (const auto& name : namesOf (presets, false))
        expected.add ("    " + name);
    expected.addArray ({ "-", "Save current settings..." });

    EXPECT_EQ (outlineOf (menu), expected);
}

// Compares the whole parameter map, so a write to any unrelated parameter fails the test too.
TEST_F (DeviceMenu, FactoryPresetChangesOnlyItsOwnParameters)
{
    rack.setPlain ("comp.la2a.bypass", 1.0f);
    rack.setPlain ("comp.la2a.gainDb", 10.0f);
    rack.setPlain ("comp.sslg.threshold", -7.0f);
    // Taken after the three settings above, so it holds bypass at 1 and the other compressor's
    // threshold at -7. Only the three values replaced below may differ after the choice; gainDb,
    // for one, goes from 10 to 3.
    auto before = rack.allValues();

    const auto menu = deviceMenu ("LA-2A", { { "comp.la2a", "Comp" } })->buildMenu (rack.processor);
    choose (menu, { "COMP", "CHANNEL", "Limit Mode" });

    before["comp.la2a.peakReduction"] = 55.0f;
    before["comp.la2a.mode"] = 1.0f;
    before["comp.la2a.gainDb"] = 3.0f;
    EXPECT_EQ (rack.allValues(), before);
}

TEST_F (DeviceMenu, UserPresetsOfOnePartAreListedAppliedAndDeleted)
{
    saveUserPreset ("comp.la2a", "Vocal", { { "comp.la2a.peakReduction", 42.0f }, { "comp.la2a.mode", 1.0f } });
    saveUserPreset ("comp.la2a", "bass", { { "comp.la2a.gainDb", -4.5f } });
    // Cut off inside a tag, so it cannot be parsed as XML. It is still listed by its file name,
    // can be deleted like the others, and changes no parameter when chosen.
    kol::presets::dirFor (Kind::Device, "comp.la2a").getChildFile ("Broken.xml").replaceWithText ("<preset><param");

    const auto mouse = deviceMenu ("LA-2A", { { "comp.la2a", "Comp" } });
    const auto menu = mouse->buildMenu (rack.processor);

    EXPECT_EQ (topLevel (menu),
        juce::StringArray (
            { "# LA-2A PRESETS", "> COMP", "> MY PRESETS", "> Delete user preset", "-", "Save current settings..." }));
    // Upper case sorts before lower case, which puts "Vocal" ahead of "bass".
    const juce::StringArray files { "Broken", "Vocal", "bass" };
    EXPECT_EQ (itemTextsAt (menu, { "MY PRESETS" }), files);
    EXPECT_EQ (itemTextsAt (menu, { "Delete user preset" }), files);

    // Neither Broken nor Vocal sets gainDb, so the 10 must survive both choices below.
    rack.setPlain ("comp.la2a.gainDb", 10.0f);
    auto expected = rack.allValues();
    choose (menu, { "MY PRESETS", "Broken" });
    EXPECT_EQ (rack.allValues(), expected);

    choose (menu, { "MY PRESETS", "Vocal" });
    expected["comp.la2a.peakReduction"] = 42.0f;
    expected["comp.la2a.mode"] = 1.0f;
    EXPECT_EQ (rack.allValues(), expected);

    choose (menu, { "Delete user preset", "Vocal" });
    // The listener is asked for a new menu, since the one already built keeps its items after the
    // file is gone. The next two choices rely on those stale items.
    EXPECT_EQ (
        itemTextsAt (mouse->buildMenu (rack.processor), { "MY PRESETS" }), juce::StringArray ({ "Broken", "bass" }));

    // Deleting it again, or loading the deleted file, does nothing.
    choose (menu, { "Delete user preset", "Vocal" });
    choose (menu, { "MY PRESETS", "Vocal" });
    EXPECT_EQ (rack.allValues(), expected);
}

// Several parts add a bundle menu on top, fed by the device's own key, and replace the single
// part's flat user list with one labelled by part.
TEST_F (DeviceMenu, MultiPartDeviceHasTheBundleAndOneMenuPerPart)
{
    const auto mouse = deviceMenu (
        "Neve 1073", { { "preamp.neve1073", "Preamp" }, { "eq.neve1073", "EQ" }, { "filter.neve1073", "Filter" } });
    auto menu = mouse->buildMenu (rack.processor);

    EXPECT_EQ (topLevel (menu),
        juce::StringArray ({ "# NEVE 1073 PRESETS", "> DEVICE  -  ALL PARTS", "-", "> PREAMP", "> EQ", "> FILTER", "-",
            "Save current settings..." }));

    juce::StringArray bundleItems;
    for (const auto& preset : kol::presets::bundles().at ("device.neve1073"))
        bundleItems.add (preset.name);
    // The save entry comes last, so the later insert at size - 1 lands just before it, after the
    // factory bundles.
    bundleItems.add ("Save device preset (all parts)...");
    EXPECT_EQ (itemTextsAt (menu, { "DEVICE  -  ALL PARTS" }), bundleItems);

    // The filter part lists the stepped-filter table, not the device table.
    const auto& filter = kol::presets::filterPresets().at ("filter.neve1073");
    EXPECT_EQ (itemTextsAt (menu, { "FILTER", "MASTERING" }), namesOf (filter, true));
    EXPECT_EQ (itemTextsAt (menu, { "FILTER", "CHANNEL" }), namesOf (filter, false));

    saveUserPreset ("preamp.neve1073", "Hot", { { "preamp.neve1073.drive", 77.0f } });
    // This filter preset stores an eq parameter: the preset's part decides where it is listed, not
    // which parameter prefix it may write.
    saveUserPreset ("filter.neve1073", "Cut", { { "eq.neve1073.hpfHz", 3.0f } });
    saveUserPreset ("device.neve1073", "Whole", { { "preamp.neve1073.drive", 33.0f }, { "eq.neve1073.hpfHz", 1.0f } });
    menu = mouse->buildMenu (rack.processor);

    // Bundle user presets appear only in the bundle menu, marked, without a delete item.
    bundleItems.insert (bundleItems.size() - 1, "Whole  *");
    EXPECT_EQ (itemTextsAt (menu, { "DEVICE  -  ALL PARTS" }), bundleItems);
    // With several parts each user preset carries its part's label, in part order; a one-part
    // device shows the bare name.
    EXPECT_EQ (itemTextsAt (menu, { "MY PRESETS" }), juce::StringArray ({ "Preamp: Hot", "Filter: Cut" }));
    EXPECT_EQ (itemTextsAt (menu, { "Delete user preset" }), juce::StringArray ({ "Preamp: Hot", "Filter: Cut" }));

    choose (menu, { "DEVICE  -  ALL PARTS", "Vocal" });
    EXPECT_EQ (rack.plain ("preamp.neve1073.drive"), 20.0f);
    EXPECT_EQ (rack.plain ("eq.neve1073.midGainDb"), 3.0f);

    choose (menu, { "DEVICE  -  ALL PARTS", "Whole  *" });
    // Whole stores drive and hpfHz only. Drive goes from the factory bundle's 20 to 33, while
    // midGainDb keeps the 3 that bundle set.
    EXPECT_EQ (rack.plain ("preamp.neve1073.drive"), 33.0f);
    EXPECT_EQ (rack.plain ("eq.neve1073.hpfHz"), 1.0f);
    EXPECT_EQ (rack.plain ("eq.neve1073.midGainDb"), 3.0f);

    choose (menu, { "MY PRESETS", "Filter: Cut" });
    EXPECT_EQ (rack.plain ("eq.neve1073.hpfHz"), 3.0f);
}

// Counts are written out here instead of being read from the tables, so adding or removing a
// preset for this device means updating them.
TEST_F (DeviceMenu, SslStripOffersItsBundleAndFilterTable)
{
    const auto menu = deviceMenu ("SSL 9000 J",
        { { "preamp.ssl9kj", "Input" }, { "eq.ssl9kj", "EQ" }, { "comp.ssl9kj", "Dynamics" },
            { "filter.ssl9kj", "Filter" } })
                          ->buildMenu (rack.processor);
    EXPECT_EQ (topLevel (menu),
        juce::StringArray ({ "# SSL 9000 J PRESETS", "> DEVICE  -  ALL PARTS", "-", "> INPUT", "> EQ", "> DYNAMICS",
            "> FILTER", "-", "Save current settings..." }));
    // The bundle menu's closing save entry is counted along with the presets.
    EXPECT_EQ (itemTextsAt (menu, { "DEVICE  -  ALL PARTS" }).size(), 20);
    EXPECT_EQ (itemTextsAt (menu, { "FILTER", "MASTERING" }).size(), 8);
    EXPECT_EQ (itemTextsAt (menu, { "FILTER", "CHANNEL" }).size(), 14);
}

// Without factory presets the part gets no sub-menu of its own, not even an empty one, but saving
// stays available.
TEST_F (DeviceMenu, PartWithoutFactoryPresetsKeepsItsUserPresetsAndSave)
{
    const auto mouse = deviceMenu ("Clean Filter", { { "filter.clean", "Filter" } });
    EXPECT_EQ (outlineOf (mouse->buildMenu (rack.processor)),
        juce::StringArray ({ "# CLEAN FILTER PRESETS", "-", "Save current settings..." }));

    // One saved file is enough to bring in both user menus, above the separator.
    saveUserPreset ("filter.clean", "Low", { { "filter.clean.hpfHz", 40.0f } });
    EXPECT_EQ (outlineOf (mouse->buildMenu (rack.processor)),
        juce::StringArray ({ "# CLEAN FILTER PRESETS", "> MY PRESETS", "  Low", "> Delete user preset", "  Low", "-",
            "Save current settings..." }));
}

// Letter case does not matter and the EQ-only name shares its device's bundle, yet the name has to
// start right: "The Neve 1073" gives no key. "SSL 4000 G" shows that the maker alone is not
// enough.
TEST (DevicePresetBundle, KeyFollowsTheDeviceName)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Neve 1073", "neve1073" },
        { "Neve 1073 EQ", "neve1073" },
        { "NEVE 1073", "neve1073" },
        { "neve 1073 eq", "neve1073" },
        { "SSL 9000 J", "ssl9kj" },
        { "ssl 9000 j", "ssl9kj" },
        { "Console 9000", "ssl9kj" },
        { "API 312", "" },
        { "SSL 4000 G", "" },
        { "The Neve 1073", "" },
        { "", "" },
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ (DevicePresetMouse::bundleKeyFor (name), juce::String (key)) << name;
}

} // namespace
