// Importing user preset files: where the classifier files each kind of preset, hostile files
// and parameter IDs that try to name a folder outside the preset tree, link cycles, the limits
// on what one import reads, and that nothing outside the preset tree changes.

#include "FolderSnapshot.h"
#include "TempHome.h"

#include "presets/store/PresetImport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

using kol::presets::ImportLimits;
using kol::presets::ImportReport;
using kol::presets::ParamMap;

/** A preset document with these values, written as the store writes them. */
juce::String presetText (const ParamMap& values)
{
    // Gives one param element per entry, with the ID in "id" and the value in "v". The map {
    // "routing.order", 7 } becomes a preset element with a single such child.
    juce::XmlElement root ("preset");
    for (const auto& [id, value] : values)
    {
        auto* param = root.createNewChildElement ("param");
        param->setAttribute ("id", id);
        param->setAttribute ("v", (double)value);
    }
    return root.toString();
}

// The preset tree starts out missing, and the files to import lie in a folder of the same
// temporary home. Comparing snapshots of that home therefore shows what an import creates, and
// also any change to the source files.
class Import : public ::testing::Test
{
protected:
    juce::File write (const juce::String& relativePath, const juce::String& text)
    {
        // Not getChildFile: it reads a name beginning with "~" as another user's home.
        const juce::File file (incoming.getFullPathName() + "/" + relativePath);
        // The tests write to nested paths such as sub/deeper/nested.xml, and replaceWithText would
        // not create those folders.
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    juce::File writePreset (const juce::String& relativePath, const ParamMap& values)
    {
        return write (relativePath, presetText (values));
    }

    /** Paths below the preset root that the import created or changed. */
    juce::StringArray changedInHome (const std::map<juce::String, juce::String>& before) const
    {
        // The snapshot covers the whole temporary home and not just the preset tree, so a file
        // written beside the tree shows up too.
        return kol::test::changedEntries (before, kol::test::snapshotOf (home.folder()));
    }

    kol::test::TempHome home;
    juce::File incoming = home.folder().getChildFile ("incoming");
    // Both IDs are routing parameters, so a file with these values belongs in the routing folder.
    const ParamMap routingValues { { "routing.eqModel", 3.0f }, { "routing.order", 7.0f } };
};

/** Where the classifier files a preset, relative to the preset root ("" = refused). */
struct Classified
{
    const char* what;
    ParamMap values;
    const char* folder;
};

// Calls the classifier directly, without files, so each rule can be seen on its own.
TEST_F (Import, ClassifierFilesByTheParameterPrefixesOfTheRegistryOnly)
{
    // The prefix is the ID without its last part: eq.pultec.lowBoost gives eq.pultec, and so
    // devices/eq.pultec. Known IDs under a single prefix go to that device, routing alone goes to
    // routing, and mixed prefixes go to masters as long as one ID is known. Without any known ID
    // the preset is refused, even when the prefix reads "routing".
    const Classified cases[] = {
        { "routing only", { { "routing.eqModel", 1 }, { "routing.order", 4 } }, "routing" },
        { "one device", { { "eq.pultec.lowBoost", 2 }, { "eq.pultec.highBoost", 3 } }, "devices/eq.pultec" },
        { "one prefix that begins another", { { "limiter.dbx160x.ratio", 4 } }, "devices/limiter.dbx160x" },
        { "a device bundle", { { "preamp.neve1073.drive", 20 }, { "eq.neve1073.hpfHz", 1 } }, "masters" },
        { "routing and a device", { { "routing.order", 1 }, { "eq.pultec.lowBoost", 1 } }, "masters" },
        { "one known, one unknown of the same prefix", { { "eq.pultec.lowBoost", 1 }, { "eq.pultec.gone", 1 } },
            "devices/eq.pultec" },
        // Prefixes that would name a folder outside the tree: no such device, never a folder.
        { "climbing prefix", { { "../../../../escaped.a", 1 }, { "../../../../escaped.b", 1 } }, "" },
        { "absolute prefix", { { "/tmp/escaped.a", 1 }, { "/tmp/escaped.b", 1 } }, "" },
        { "home prefix", { { "~/escaped.a", 1 }, { "~/escaped.b", 1 } }, "" },
        { "leading dot", { { ".hidden.a", 1 }, { ".hidden.b", 1 } }, "" },
        { "empty prefix", { { ".a", 1 } }, "" },
        { "prefix with a separator", { { "eq/../..pultec.a", 1 } }, "" },
        { "routing-looking but unknown", { { "routing.nothing", 1 } }, "" },
        { "hostile prefix beside a rack parameter", { { "../../../../escaped.a", 1 }, { "eq.pultec.lowBoost", 1 } },
            "masters" },
        { "nothing", {}, "" },
    };

    const auto root = home.presetRoot();
    for (const auto& c : cases)
    {
        // A refused preset is expected as a default File, because a path resolved against the root
        // could not express "no folder".
        const auto folder = kol::presets::importFolderFor (c.values);
        if (juce::String (c.folder).isEmpty())
            EXPECT_EQ (folder, juce::File()) << c.what;
        else
            EXPECT_EQ (folder, root.getChildFile (c.folder)) << c.what;
    }
}

TEST_F (Import, HostileFilesWriteNothingOutsideThePresetTree)
{
    // The files from here to mixed.xml are the seven that must be imported. They include a nested
    // one and names beginning with "~" or a dot, which have to be treated as plain file names.
    writePreset ("routing.xml", routingValues);
    writePreset ("pultec.xml", { { "eq.pultec.lowBoost", 4.0f }, { "eq.pultec.bandwidth", 6.0f } });
    writePreset ("bundle.xml", { { "preamp.neve1073.drive", 20.0f }, { "eq.neve1073.midGainDb", 3.0f } });
    writePreset ("sub/deeper/nested.xml", { { "comp.la2a.peakReduction", 40.0f } });
    writePreset ("~home.xml", routingValues);
    writePreset (".dotted.xml", { { "comp.la2a.gainDb", 2.0f } });
    // One known parameter is enough to import the file, but the second prefix makes it a mix, so
    // it goes to masters and the climbing prefix never becomes part of a path.
    writePreset ("mixed.xml", { { "../../../../../escaped.a", 1.0f }, { "eq.pultec.lowBoost", 1.0f } });

    // Escapes would land beside the preset tree, inside the temporary home, where they show.
    const auto escapeTo = [this] (const char* name) { return home.folder().getChildFile (name).getFullPathName(); };
    writePreset ("climbing.xml", { { "../../../../../escaped.a", 1.0f }, { "../../../../../escaped.b", 1.0f } });
    // JUCE's getChildFile takes a path that begins with a slash as absolute and drops the folder
    // it is called on, so such a prefix must never reach it.
    writePreset ("absolute.xml", { { escapeTo ("absolute") + ".a", 1.0f }, { escapeTo ("absolute") + ".b", 1.0f } });
    writePreset ("tilde.xml", { { "~/tilde.a", 1.0f }, { "~/tilde.b", 1.0f } });
    writePreset ("hidden.xml", { { ".hidden.a", 1.0f }, { ".hidden.b", 1.0f } });
    write ("notxml.xml", "this is not a preset");
    write ("notpreset.xml", "<something><param id=\"routing.order\" v=\"1\"/></something>");
    // 300000 comments of 16 characters make about 4.8 MB of well-formed XML with the right root
    // element, so its size is what sets it apart from the two files above.
    write ("huge.xml", "<preset>" + juce::String::repeatedString ("<!-- padding -->", 300000) + "</preset>");
    // A valid preset without the .xml extension. When a folder is scanned it is passed over and
    // appears in neither count below.
    write ("ignored.txt", presetText (routingValues));
    // Opening a pipe for reading waits until something opens it for writing, so an import that
    // tried to read this entry would hang. The assertion makes sure the pipe really exists.
    ASSERT_EQ (::mkfifo (incoming.getChildFile ("pipe.xml").getFullPathName().toRawUTF8(), 0600), 0);

    // Taken after all the source files are written, so they do not appear among the changes.
    const auto before = kol::test::snapshotOf (home.folder());
    const auto report = kol::presets::importPresets ({ incoming });

    // Joined into one string with line breaks, so that a mismatch is reported as a readable
    // difference between lines. The list has to be complete: any further path in the home would
    // fail the test.
    EXPECT_EQ (changedInHome (before).joinIntoString ("\n"),
        juce::StringArray (
            { ".config", ".config/Kolvarium", ".config/Kolvarium/presets", ".config/Kolvarium/presets/devices",
                ".config/Kolvarium/presets/devices/comp.la2a",
                ".config/Kolvarium/presets/devices/comp.la2a/.dotted.xml",
                ".config/Kolvarium/presets/devices/comp.la2a/nested.xml", ".config/Kolvarium/presets/devices/eq.pultec",
                ".config/Kolvarium/presets/devices/eq.pultec/pultec.xml", ".config/Kolvarium/presets/masters",
                ".config/Kolvarium/presets/masters/bundle.xml", ".config/Kolvarium/presets/masters/mixed.xml",
                ".config/Kolvarium/presets/routing", ".config/Kolvarium/presets/routing/routing.xml",
                ".config/Kolvarium/presets/routing/~home.xml" })
            .joinIntoString ("\n"));

    // routing, pultec, bundle, nested, ~home, .dotted and mixed.
    EXPECT_EQ (report.imported, 7);
    // Four hostile prefixes, not XML, another root, too large; the pipe is not a file at all.
    EXPECT_EQ (report.notPresets, 7);
    EXPECT_EQ (report.notRead, 0);
    EXPECT_FALSE (report.scanCut);

    // The copies are the files as they were.
    EXPECT_EQ (home.presetRoot().getChildFile ("routing/routing.xml").loadFileAsString(),
        incoming.getChildFile ("routing.xml").loadFileAsString());
}

TEST_F (Import, ValuesThatAreNotNumbersNeverComeThrough)
{
    // Two of the three values are not finite numbers. The remaining one is enough for the file to
    // count as a preset and to be filed under routing.
    write ("odd.xml",
        "<preset><param id=\"routing.order\" v=\"nan\"/><param id=\"routing.eqModel\" v=\"inf\"/>"
        "<param id=\"routing.compModel\" v=\"2\"/></preset>");
    EXPECT_EQ (kol::presets::importPresets ({ incoming.getChildFile ("odd.xml") }).imported, 1);

    ParamMap loaded;
    // Read back through load, since what matters is the values the rest of the program would
    // receive from the imported file.
    ASSERT_TRUE (kol::presets::load (home.presetRoot().getChildFile ("routing/odd.xml"), loaded));
    EXPECT_EQ (loaded, (ParamMap { { "routing.compModel", 2.0f } }));

    // Only values that are not numbers: nothing to import.
    write ("none.xml", "<preset><param id=\"routing.order\" v=\"nan\"/></preset>");
    const auto report = kol::presets::importPresets ({ incoming.getChildFile ("none.xml") });
    EXPECT_EQ (report.imported, 0);
    // With its only value dropped the file has no parameters left, so it counts as not being a
    // preset and not as unread.
    EXPECT_EQ (report.notPresets, 1);
}

TEST_F (Import, LinkCyclesAreFollowedOnceAndEveryFileImportedOnce)
{
    writePreset ("a.xml", routingValues);
    writePreset ("inner/b.xml", { { "eq.pultec.lowBoost", 1.0f } });
    // The three links give a.xml and b.xml several paths each: inner/up leads back to the start,
    // sideways is a second way into inner, and again.xml is a second name for a.xml.
    kol::test::makeLink (incoming, incoming.getChildFile ("inner/up"));
    kol::test::makeLink (incoming.getChildFile ("inner"), incoming.getChildFile ("sideways"));
    kol::test::makeLink (incoming.getChildFile ("a.xml"), incoming.getChildFile ("again.xml"));

    ImportReport report;
    // The inner folder is also passed as a start of its own, so it is reached twice even without
    // the links.
    const auto files = kol::presets::collectImportFiles ({ incoming, incoming.getChildFile ("inner") }, {}, report);
    EXPECT_EQ (files.size(), 2);
    // Paths that lead to a file already collected are not reported as skipped, so the user is not
    // told about them.
    EXPECT_FALSE (report.skippedAny());

    EXPECT_EQ (kol::presets::importPresets ({ incoming }).imported, 2);
    // The copy carries the name a.xml, not that of the link again.xml.
    EXPECT_TRUE (home.presetRoot().getChildFile ("routing/a.xml").existsAsFile());
    EXPECT_TRUE (home.presetRoot().getChildFile ("devices/eq.pultec/b.xml").existsAsFile());
}

TEST_F (Import, LimitsCapWhatOneImportReadsAndTheUserIsTold)
{
    // Six files of equal length and content, so the expected counts follow from the limits alone,
    // whichever files are read first.
    for (int i = 0; i < 6; ++i)
        writePreset ("many/p" + juce::String (i) + ".xml", routingValues);

    ImportLimits files;
    files.maxFiles = 4;
    // Of six files four are read and two are left: imported and notRead add up to everything that
    // was found.
    auto report = kol::presets::importPresets ({ incoming }, files);
    EXPECT_EQ (report.imported, 4);
    EXPECT_EQ (report.notRead, 2);
    EXPECT_EQ (kol::presets::list (kol::presets::Kind::Routing, {}).size(), 4);
    auto told = kol::presets::describeSkipped (report, files);
    EXPECT_TRUE (told.contains ("4 presets were imported.")) << told;
    EXPECT_TRUE (told.contains ("at most 4 files")) << told;
    EXPECT_TRUE (told.contains ("2 more files were not read.")) << told;

    ImportLimits bytes;
    // Room for three of the six equally long files, so three are imported and three are counted as
    // not read.
    bytes.maxBytes = 3 * (juce::int64)presetText (routingValues).getNumBytesAsUTF8();
    report = kol::presets::importPresets ({ incoming }, bytes);
    EXPECT_EQ (report.imported, 3);
    EXPECT_EQ (report.notRead, 3);

    ImportLimits entries;
    // The scan meets seven entries, the folder "many" and its six files, so a limit of four stops
    // it early. Only the flag and the message are checked here, since the number of files found
    // depends on what counts as an entry.
    entries.maxEntries = 4;
    report = kol::presets::importPresets ({ incoming }, entries);
    EXPECT_TRUE (report.scanCut);
    told = kol::presets::describeSkipped (report, entries);
    EXPECT_TRUE (told.contains ("stopped after 4 folder entries")) << told;

    write ("junk.xml", "junk");
    // Exactly one rejected file, so the singular wording of the message is checked.
    report = kol::presets::importPresets ({ incoming.getChildFile ("junk.xml") });
    told = kol::presets::describeSkipped (report);
    EXPECT_TRUE (told.contains ("1 file was left out: it is not a Kolvarium preset.")) << told;

    // A clean import has nothing to tell.
    EXPECT_EQ (kol::presets::describeSkipped (kol::presets::importPresets ({ incoming.getChildFile ("many") })), "");
}

TEST_F (Import, ChosenFilesContributeThemselvesAndReplaceNamesakesSilently)
{
    // A file chosen by itself is taken whatever its extension, unlike a .txt file met while
    // scanning a folder.
    const auto chosen = writePreset ("Take.txt", routingValues);
    kol::presets::importPresets ({ chosen });
    const auto copy = home.presetRoot().getChildFile ("routing/Take.txt");
    EXPECT_TRUE (copy.existsAsFile());

    writePreset ("Take.txt", { { "routing.order", 99.0f } });
    kol::presets::importPresets ({ chosen });
    ParamMap loaded;
    ASSERT_TRUE (kol::presets::load (copy, loaded));
    // The first import also held routing.eqModel. Its absence shows that the second file replaced
    // the first and was not merged with it.
    EXPECT_EQ (loaded, (ParamMap { { "routing.order", 99.0f } }));

    // A file imported from its own place is left as it is.
    const auto before = kol::test::snapshotOf (home.folder());
    // The same file is given directly and again through the preset root. It counts once as
    // imported, yet the snapshot comparison below shows that it was not touched.
    EXPECT_EQ (kol::presets::importPresets ({ copy, home.presetRoot() }).imported, 1);
    EXPECT_EQ (changedInHome (before), juce::StringArray());

    // Nothing chosen, or gone by now: nothing happens.
    EXPECT_EQ (kol::presets::importPresets ({}).imported, 0);
    EXPECT_EQ (kol::presets::importPresets ({ incoming.getChildFile ("gone.xml") }).imported, 0);
    EXPECT_EQ (changedInHome (before), juce::StringArray());
}

} // namespace
