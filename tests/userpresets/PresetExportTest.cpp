// Exporting the user preset tree: the copy itself, an existing export folder, destinations in
// the tree (also through links) refused, link cycles in the tree, and nothing else touched.

#include "FolderSnapshot.h"
#include "TempHome.h"

#include "presets/store/PresetExport.h"

#include <gtest/gtest.h>

namespace
{

using kol::presets::ExportResult;

// Each test starts with one preset in each of the three folders masters, routing and devices, and
// an empty folder to export into. Both sit in one temporary home, so a snapshot of home.folder()
// shows a change to either side.
class Export : public ::testing::Test
{
protected:
    Export()
    {
        put ("masters/Loud.xml", "<preset><param id=\"input.trim\" v=\"2\"/></preset>");
        put ("routing/Swap.xml", "<preset><param id=\"routing.order\" v=\"5\"/></preset>");
        put ("devices/comp.la2a/Soft.xml", "<preset><param id=\"comp.la2a.gainDb\" v=\"1\"/></preset>");
        destination.createDirectory();
    }

    void put (const juce::String& path, const juce::String& text)
    {
        const auto file = home.presetRoot().getChildFile (path);
        // replaceWithText does not create missing folders, so devices/comp.la2a has to exist
        // before the file is written.
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }

    // Must stay declared before destination, whose initialiser calls home.folder(). Members are
    // initialised in order of declaration, and the constructor body then uses both.
    kol::test::TempHome home;
    juce::File destination = home.folder().getChildFile ("backup");
};

TEST_F (Export, CopiesTheWholeTreeAndKeepsOtherFilesThere)
{
    // Stands in for an earlier export: Loud.xml also exists in the preset tree and must be
    // overwritten, while Mine.xml exists only here and must survive.
    const auto target = destination.getChildFile ("Kolvarium-presets");
    target.getChildFile ("masters").createDirectory();
    target.getChildFile ("masters/Loud.xml").replaceWithText ("old");
    target.getChildFile ("masters/Mine.xml").replaceWithText ("keep");

    // Taken after the old export folder is in place, so only what exportPresets itself does counts
    // as a change.
    const auto before = kol::test::snapshotOf (home.folder());
    EXPECT_EQ (kol::presets::exportPresets (destination), ExportResult::exported);

    EXPECT_EQ (kol::test::snapshotOf (target.getChildFile ("masters")).at ("Loud.xml"),
        kol::test::snapshotOf (home.presetRoot().getChildFile ("masters")).at ("Loud.xml"));
    EXPECT_EQ (target.getChildFile ("masters/Mine.xml").loadFileAsString(), "keep");
    // The masters folder and Mine.xml are missing from this list on purpose: both were there
    // before and stay unchanged. No path of the preset tree appears either, so the source is only
    // read.
    EXPECT_EQ (kol::test::changedEntries (before, kol::test::snapshotOf (home.folder())),
        juce::StringArray ({ "backup/Kolvarium-presets/devices", "backup/Kolvarium-presets/devices/comp.la2a",
            "backup/Kolvarium-presets/devices/comp.la2a/Soft.xml", "backup/Kolvarium-presets/masters/Loud.xml",
            "backup/Kolvarium-presets/routing", "backup/Kolvarium-presets/routing/Swap.xml" }));
}

TEST_F (Export, DestinationsInsideThePresetTreeAreRefused)
{
    const auto root = home.presetRoot();
    // The first argument is what the link points to, the second is the link itself: into-tree lies
    // outside the tree but leads to its devices folder.
    kol::test::makeLink (root.getChildFile ("devices"), home.folder().getChildFile ("into-tree"));
    const auto trap = home.folder().getChildFile ("trap");
    trap.createDirectory();
    // The trap folder is an ordinary folder outside the tree. Only the export folder that would be
    // used inside it leads back to the preset root, so checking the chosen folder alone would not
    // be enough.
    kol::test::makeLink (root, trap.getChildFile ("Kolvarium-presets"));

    // Covers the root, folders in it, a path that does not exist yet, a link into the tree and the
    // trap. The missing path must be refused without its parents being made, which the snapshot
    // comparison after the loop confirms.
    const juce::File refused[] = { root, root.getChildFile ("masters"), root.getChildFile ("devices/comp.la2a"),
        root.getChildFile ("not/yet/there"), home.folder().getChildFile ("into-tree"), trap };

    const auto before = kol::test::snapshotOf (home.folder());
    for (const auto& folder : refused)
        EXPECT_EQ (kol::presets::exportPresets (folder), ExportResult::insidePresetTree) << folder.getFullPathName();
    EXPECT_EQ (kol::test::changedEntries (before, kol::test::snapshotOf (home.folder())), juce::StringArray());

    // The folder that holds the tree is outside it.
    EXPECT_EQ (kol::presets::exportPresets (root.getParentDirectory()), ExportResult::exported);
    EXPECT_TRUE (root.getParentDirectory().getChildFile ("Kolvarium-presets/masters/Loud.xml").existsAsFile());
}

TEST_F (Export, LinksInTheTreeAreCopiedOnceAndNeverIntoTheCopy)
{
    const auto root = home.presetRoot();
    // Following this link would bring the copy back to the preset root again and again.
    kol::test::makeLink (root, root.getChildFile ("masters/loop"));
    // The link leads to the destination, which holds the growing copy while the export runs.
    // Descending into that would copy the copy.
    kol::test::makeLink (destination, root.getChildFile ("devices/out"));
    const auto shared = home.folder().getChildFile ("shared");
    // create() also makes the missing shared folder, so the link below has something to point to.
    shared.getChildFile ("Linked.xml").create();
    kol::test::makeLink (shared, root.getChildFile ("routing/linked"));

    ASSERT_EQ (kol::presets::exportPresets (destination), ExportResult::exported);

    // The snapshot is reduced to lines such as "masters dir", by cutting each description at its
    // first space. The test is about which entries exist, not their contents.
    const auto copied = kol::test::snapshotOf (destination.getChildFile ("Kolvarium-presets"));
    juce::StringArray paths;
    for (const auto& [path, what] : copied)
        paths.add (path + " " + what.upToFirstOccurrenceOf (" ", false, false));
    // masters/loop is absent because the root is already being copied. devices/out appears as an
    // empty folder, since the export folder inside it is left out. routing/linked leads to a
    // folder not yet visited, so its file is copied.
    EXPECT_EQ (paths,
        juce::StringArray ({ "devices dir", "devices/comp.la2a dir", "devices/comp.la2a/Soft.xml file",
            "devices/out dir", "masters dir", "masters/Loud.xml file", "routing dir", "routing/Swap.xml file",
            "routing/linked dir", "routing/linked/Linked.xml file" }));
}

TEST_F (Export, WithoutAPresetTreeNothingHappens)
{
    // Removed before the snapshot, so the comparison would show an export folder made for nothing.
    home.presetRoot().deleteRecursively();
    const auto before = kol::test::snapshotOf (home.folder());
    EXPECT_EQ (kol::presets::exportPresets (destination), ExportResult::nothingToExport);
    EXPECT_EQ (kol::test::changedEntries (before, kol::test::snapshotOf (home.folder())), juce::StringArray());
}

TEST_F (Export, AFolderThatCannotBeMadeStopsTheCopy)
{
    // A file where the export folder would go.
    destination.getChildFile ("Kolvarium-presets").replaceWithText ("in the way");
    // The export folder cannot be created over a file of the same name, so the result is failed
    // and the file must keep its text.
    EXPECT_EQ (kol::presets::exportPresets (destination), ExportResult::failed);
    EXPECT_EQ (destination.getChildFile ("Kolvarium-presets").loadFileAsString(), "in the way");
}

} // namespace
