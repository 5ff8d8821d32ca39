// The user preset store: folders, the file format, listing, loading (with damaged and hostile
// files) and names that must stay inside their folder. HOME points at a temporary folder.

#include "TempHome.h"

#include "core/ParameterRegistry.h"
#include "presets/store/UserPresetStore.h"
#include "support/ParameterTreeFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using kol::presets::Kind;
using kol::presets::ParamMap;

// Compares floats by their representation, since == would take 0.0 and -0.0 for the same value.
// Copying through memcpy is the defined way to read a float's bits.
std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

// GoogleTest builds a new fixture for every test, so each one starts with an empty HOME and may
// leave files, links or locked folders for TempHome to clear away.
class Store : public ::testing::Test
{
protected:
    // Built from the fixed root rather than from dirFor, so expectations don't lean on the code
    // under test. Because the path starts with "devices/", a part such as "~root" is not read as a
    // home folder by getChildFile.
    juce::File devices (const juce::String& part) const { return home.presetRoot().getChildFile ("devices/" + part); }

    /** Writes raw bytes as a preset file and loads it into a map that starts as {"keep": 7}. */
    bool loadBytes (const void* data, size_t size, ParamMap& out)
    {
        const auto file = home.folder().getChildFile ("probe.xml");
        file.replaceWithData (data, size);
        // The starting entry lets callers tell two failures apart: a map still holding "keep" was
        // not touched, while an empty one was cleared during the load.
        out = { { "keep", 7.0f } };
        return kol::presets::load (file, out);
    }

    bool loadText (const juce::String& text, ParamMap& out)
    {
        // Passes the length in UTF-8 bytes, not characters, and without the terminating null, so
        // the file holds exactly the text.
        return loadBytes (text.toRawUTF8(), text.getNumBytesAsUTF8(), out);
    }

    kol::test::TempHome home;
};

TEST_F (Store, FoldersFollowTheKindAndTouchNothing)
{
    const auto root = home.presetRoot();
    EXPECT_EQ (kol::presets::dirFor (Kind::Device, "eq.neve1073"), root.getChildFile ("devices/eq.neve1073"));
    EXPECT_EQ (kol::presets::dirFor (Kind::Routing, ""), root.getChildFile ("routing"));
    // Only the device kind uses the part name; routing and master presets have one folder each.
    EXPECT_EQ (kol::presets::dirFor (Kind::Routing, "anything"), root.getChildFile ("routing"));
    EXPECT_EQ (kol::presets::dirFor (Kind::Master, ""), root.getChildFile ("masters"));
    // A kind outside the enumeration still gets a folder: it ends up with the masters.
    EXPECT_EQ (kol::presets::dirFor ((Kind)7, "x"), root.getChildFile ("masters"));
    // After five calls to dirFor nothing exists yet, so asking for a folder only works out a path.
    // Listing a folder that is missing gives an empty result, not an error.
    EXPECT_FALSE (home.folder().getChildFile (".config").exists());
    EXPECT_TRUE (kol::presets::list (Kind::Device, "eq.neve1073").isEmpty());
}

TEST_F (Store, RootFollowsTheUserDirsLineNotTheEnvironment)
{
    const auto elsewhere = home.folder().getChildFile ("elsewhere");
    const auto dirsFile = home.folder().getChildFile (".config/user-dirs.dirs");
    // Creating the file first also creates its .config parent, which the text written next needs.
    dirsFile.create();
    dirsFile.replaceWithText ("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_CONFIG_HOME=\"$HOME/elsewhere\"\n");

    // The named folder does not exist yet: the framework falls back to ~/.config.
    EXPECT_EQ (kol::presets::dirFor (Kind::Master, ""), home.presetRoot().getChildFile ("masters"));

    // Only the folder's existence changes here, not the settings line, so the root has to be
    // worked out again on each call; a cached root would fail the next check.
    elsewhere.createDirectory();
    EXPECT_EQ (kol::presets::dirFor (Kind::Master, ""), elsewhere.getChildFile ("Kolvarium/presets/masters"));

    dirsFile.deleteFile();
    const auto fromEnvironment = home.folder().getChildFile ("env");
    // The folder has to exist, otherwise falling back to ~/.config could be put down to a missing
    // folder instead of to the variable being ignored.
    fromEnvironment.createDirectory();
    ::setenv ("XDG_CONFIG_HOME", fromEnvironment.getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ (kol::presets::dirFor (Kind::Master, ""), home.presetRoot().getChildFile ("masters"));
    ::unsetenv ("XDG_CONFIG_HOME");
}

TEST_F (Store, DeviceFolderNamesThatAreNotOneComponentNameNoFolder)
{
    for (const char* name : { "", ".", "..", "../../x", "../devices", "/abs", "a/b", "a\\b", "x/" })
    {
        SCOPED_TRACE (name);
        const auto folder = kol::presets::dirFor (Kind::Device, name);
        // The refused name gives the null File with an empty path. The list and save calls that
        // follow must cope with it: no presets found, nothing written.
        EXPECT_EQ (folder, juce::File());
        EXPECT_TRUE (kol::presets::list (Kind::Device, name).isEmpty());
        kol::presets::save (folder, "Escape", { { "a", 1.0f } });
    }
    // The walk covers the whole temporary home, so a file that slipped in anywhere below it shows
    // up, and the message names it.
    EXPECT_TRUE (home.allFiles().isEmpty()) << home.allFiles().joinIntoString (", ");

    // A leading "~" is an ordinary character here, not somebody's home folder.
    for (const char* name : { "~", "~root", "..x", "a b" })
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (kol::presets::dirFor (Kind::Device, name), devices (name));
    }
}

TEST_F (Store, FileIsTheFrameworksDefaultXmlText)
{
    // The entries are given out of ID order on purpose. The last ID is 3 + 57 = 60 characters
    // long, which pushes its attribute past the wrap column, so v moves to the next line, aligned
    // under id after the nine characters of "  <param ". 0.3f comes out as 0.300000011920929
    // because the float is widened to a double before it is printed.
    const ParamMap values {
        { "eq.neve1073.midGainDb", 0.3f },
        { "eq.neve1073.hpfHz", 1.0f },
        { "eq.neve1073.lowGainDb", -12.5f },
        { "routing.order", 1.0e7f },
        { "zz." + juce::String::repeatedString ("x", 57), 1.0f },
    };
    // The angle brackets are dropped from the file name but kept, escaped, in the name attribute.
    kol::presets::save (kol::presets::dirFor (Kind::Device, "eq.neve1073"), "Warm <Vox>", values);

    const auto file = devices ("eq.neve1073").getChildFile ("Warm Vox.xml");
    ASSERT_TRUE (file.existsAsFile());

    // Declaration, blank line, two-space indent, CR LF, params in ID order, attributes wrapped
    // after 60 columns, doubles in the framework's text.
    const char* expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                           "\r\n"
                           "<preset name=\"Warm &lt;Vox&gt;\">\r\n"
                           "  <param id=\"eq.neve1073.hpfHz\" v=\"1.0\"/>\r\n"
                           "  <param id=\"eq.neve1073.lowGainDb\" v=\"-12.5\"/>\r\n"
                           "  <param id=\"eq.neve1073.midGainDb\" v=\"0.300000011920929\"/>\r\n"
                           "  <param id=\"routing.order\" v=\"1.0e7\"/>\r\n"
                           "  <param id=\"zz.xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"\r\n"
                           "         v=\"1.0\"/>\r\n"
                           "</preset>\r\n";
    // Compared from the raw file data so that the CR LF line ends and the blank line count too.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(), juce::String (expected));

    // Nothing but the preset is left in the folder (the temporary file is gone).
    EXPECT_EQ (devices ("eq.neve1073").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (Store, EveryParameterRoundTripsBitExactly)
{
    kol::test::ParameterTree tree ({});
    // A fixed seed makes a failing value come back on the next run.
    juce::Random random (1234);
    ParamMap saved;
    for (const auto& id : tree.ids())
    {
        auto* p = tree.get (id);
        p->setValueNotifyingHost (random.nextFloat());
        // Stores what the parameter reports after the change, not the number drawn, because a
        // stepped parameter may snap to another value.
        saved[id] = p->convertFrom0to1 (p->getValue());
    }

    // Values whose text form is the hardest to get back.
    const float awkward[] = { 0.3f, 0.1f, 1.0f, -1.0f, 1.0e-5f, 1.0e-7f, 1.0e-40f, std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 123456.789f, 999999.94f, 1.0e6f,
        16777217.0f, 2.0f / 3.0f, std::nextafter (1.0f, 2.0f), std::nextafter (0.5f, 0.0f) };
    // The list includes 1.0e-40f, a subnormal below the smallest normal float, the direct
    // neighbours of 1 and 0.5, and 16777217, which is 2^24 + 1 and already rounds to 16777216 as a
    // float.
    for (size_t i = 0; i < std::size (awkward); ++i)
        saved["zz.awkward." + juce::String (i)] = awkward[i];
    for (int i = 0; i < 2000; ++i)
    {
        // A mantissa from -1 up to but not including 1 is scaled by a power of two from -60 to 59,
        // spreading the values over many magnitudes: -0.5 with exponent 3 gives -4.
        const float mantissa = random.nextFloat() * 2.0f - 1.0f;
        saved["zz.random." + juce::String (i)] = std::ldexp (mantissa, random.nextInt ({ -60, 60 }));
    }

    const auto folder = kol::presets::dirFor (Kind::Master, "");
    kol::presets::save (folder, "All", saved);

    ParamMap loaded;
    ASSERT_TRUE (kol::presets::load (folder.getChildFile ("All.xml"), loaded));
    // Equal sizes rule out extra entries; the loop below then finds any that are missing or
    // changed.
    ASSERT_EQ (loaded.size(), saved.size());
    for (const auto& [id, value] : saved)
    {
        // Must come before the indexing on the next line, which would insert a missing ID as 0 and
        // hide the loss.
        ASSERT_EQ (loaded.count (id), 1u) << id;
        EXPECT_EQ (bitsOf (loaded[id]), bitsOf (value)) << id << " " << value;
    }
}

TEST_F (Store, ListsXmlFilesOnlyInCodePointOrder)
{
    const auto folder = devices ("comp.la2a");
    folder.createDirectory();
    for (const char* name : { "b.xml", "B.xml", "a.xml", "A.xml", ".hidden.xml", "notes.txt", "x.xml.bak" })
        folder.getChildFile (name).create();
    // A folder with the right extension must not be listed, and neither must the file inside it,
    // as listing does not descend.
    folder.getChildFile ("folder.xml").createDirectory();
    folder.getChildFile ("folder.xml/inner.xml").create();

    juce::StringArray names;
    for (const auto& file : kol::presets::list (Kind::Device, "comp.la2a"))
        names.add (file.getFileName());
    // Order by character code puts "." before capitals and capitals before small letters. A
    // case-insensitive sort would place a.xml beside A.xml instead. Hidden files are listed as
    // well.
    EXPECT_EQ (names, juce::StringArray ({ ".hidden.xml", "A.xml", "B.xml", "a.xml", "b.xml" }));
}

TEST_F (Store, LoadReadsParamsAndRejectsWhatIsNotAPreset)
{
    struct Case
    {
        const char* what;
        const char* text;
        bool loads;
        ParamMap expected; // the map afterwards; {"keep": 7} means untouched
    };
    const ParamMap untouched { { "keep", 7.0f } };
    // Failure has two forms. Text that is not a well-formed preset document leaves the map alone,
    // whereas a proper preset root with no usable param empties it and still returns false.
    // Numbers are read from the leading digits, so "12dB" gives 12 and "abc" gives 0. 1e39 fits a
    // double but exceeds the largest float, about 3.4e38, and 1e400 exceeds even a double; both
    // entries are dropped.
    const Case cases[] = {
        { "not XML", "hello", false, untouched },
        { "empty file", "", false, untouched },
        { "unclosed root", "<preset><param id=\"a\" v=\"1\"/>", false, untouched },
        { "wrong root", "<presets><param id=\"a\" v=\"1\"/></presets>", false, untouched },
        { "root in capitals", "<PRESET><param id=\"a\" v=\"1\"/></PRESET>", false, untouched },
        { "no params", "<preset name=\"x\"/>", false, {} },
        { "only other elements", "<preset><value id=\"a\" v=\"1\"/></preset>", false, {} },
        { "plain", "<preset name=\"n\"><param id=\"a\" v=\"0.25\"/><param id=\"b\" v=\"-3\"/></preset>", true,
            { { "a", 0.25f }, { "b", -3.0f } } },
        { "declaration, comments, BOM-less header",
            "<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<preset><!-- d --><param id=\"a\" v=\"2\"/></preset>", true,
            { { "a", 2.0f } } },
        { "param tag in capitals", "<preset><PARAM id=\"a\" v=\"1\"/><Param id=\"b\" v=\"2\"/></preset>", true,
            { { "a", 1.0f }, { "b", 2.0f } } },
        { "duplicates: the later wins", "<preset><param id=\"a\" v=\"1\"/><param id=\"a\" v=\"5\"/></preset>", true,
            { { "a", 5.0f } } },
        { "missing id", "<preset><param v=\"4\"/></preset>", true, { { "", 4.0f } } },
        { "missing v", "<preset><param id=\"a\"/></preset>", true, { { "a", 0.0f } } },
        { "v not a number", "<preset><param id=\"a\" v=\"abc\"/><param id=\"b\" v=\"12dB\"/></preset>", true,
            { { "a", 0.0f }, { "b", 12.0f } } },
        { "nested params are not read",
            "<preset><group><param id=\"a\" v=\"1\"/></group><param id=\"b\" v=\"2\"/></preset>", true,
            { { "b", 2.0f } } },
        { "non-finite and out-of-range values are dropped",
            "<preset><param id=\"a\" v=\"nan\"/><param id=\"b\" v=\"inf\"/><param id=\"c\" v=\"-Inf\"/>"
            "<param id=\"d\" v=\"1e39\"/><param id=\"e\" v=\"1e400\"/><param id=\"f\" v=\"3\"/></preset>",
            true, { { "f", 3.0f } } },
        { "a non-finite later value keeps the earlier one",
            "<preset><param id=\"a\" v=\"1\"/><param id=\"a\" v=\"NaN\"/></preset>", true, { { "a", 1.0f } } },
        { "only non-finite values", "<preset><param id=\"a\" v=\"nan\"/></preset>", false, {} },
        { "text after the root is not read", "<preset><param id=\"a\" v=\"1\"/></preset>trailing <junk", true,
            { { "a", 1.0f } } },
        { "entities", "<preset><param id=\"a&amp;b\" v=\"&#49;\"/></preset>", true, { { "a&b", 1.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ParamMap out;
        EXPECT_EQ (loadText (c.text, out), c.loads);
        EXPECT_EQ (out, c.expected);
    }

    // The three leading bytes are the UTF-8 byte order mark, which must be skipped before the root
    // is read. The size passed below leaves out the literal's terminating null.
    const char bom[] = "\xef\xbb\xbf<preset><param id=\"a\" v=\"1\"/></preset>";
    ParamMap out;
    EXPECT_TRUE (loadBytes (bom, sizeof bom - 1, out));
    EXPECT_EQ (out, (ParamMap { { "a", 1.0f } }));
}

TEST_F (Store, HostileFilesFailQuicklyAndChangeNothing)
{
    const auto deep = juce::String::repeatedString ("<preset>", 200000);

    juce::String huge ("<preset>");
    // Each param takes 21 bytes, so the text comes to about 4.41 million bytes. Apart from its
    // size it is a valid preset.
    huge << juce::String::repeatedString ("<param id=\"a\" v=\"1\"/>", 210000) << "</preset>";

    // The 40 nested groups are properly closed, so only their depth can get them refused. 1114112
    // is 0x110000, one past the last Unicode code point. The remaining entries break a single
    // syntax rule each, such as an unclosed param, a mismatched end tag or unquoted attributes.
    const juce::String cases[] = {
        // The framework's parser would recurse once per level and overflow the stack.
        deep,
        "<preset>" + juce::String::repeatedString ("<g>", 40) + juce::String::repeatedString ("</g>", 40) + "</preset>",
        // A document type pulls in other files and expands entities without bound.
        "<!DOCTYPE preset SYSTEM \"/dev/zero\"><preset>&x;<param id=\"a\" v=\"1\"/></preset>",
        "<!DOCTYPE preset [<!ENTITY a \"&a;&a;\">]><preset><param id=\"&a;\" v=\"1\"/></preset>",
        // A processing instruction followed by text loops the framework's parser forever.
        "<preset>x<?pi?>text<param id=\"a\" v=\"1\"/></preset>",
        // An unterminated entity name would run across the markup.
        "<preset>&<param id=\"a\" v=\"1\"/>;</preset>",
        "<preset><param id=\"a\" v=\"&#1114112;\"/></preset>",
        "<preset><param id=\"a\" v=\"1\"></preset>",
        "<preset><param id=\"a\" v=\"1\"/></presets>",
        "<preset><param id=a v=1/></preset>",
        "< preset><param id=\"a\" v=\"1\"/></preset>",
        // Over the size limit, although well-formed.
        huge,
    };

    for (const auto& text : cases)
    {
        // Cuts the label short, as some of these texts run to millions of characters.
        SCOPED_TRACE (text.substring (0, 80));
        ParamMap out;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        EXPECT_FALSE (loadText (text, out));
        EXPECT_EQ (out, (ParamMap { { "keep", 7.0f } }));
        // The time includes writing the probe file, so the bound is generous; it is there to catch
        // slow parsing, not to measure it.
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 2000.0);
    }

    // Random bytes around a valid skeleton never crash.
    juce::Random random (99);
    for (int round = 0; round < 300; ++round)
    {
        // Rebuilt every round so that damage does not pile up and the bytes stay close to a valid
        // preset.
        juce::MemoryBlock bytes;
        const juce::String skeleton ("<preset><param id=\"a\" v=\"1\"/></preset>");
        bytes.append (skeleton.toRawUTF8(), skeleton.getNumBytesAsUTF8());
        for (int i = 0; i < 4; ++i)
            static_cast<char*> (bytes.getData())[random.nextInt ((int)bytes.getSize())] = (char)random.nextInt (256);
        ParamMap out;
        // The result is ignored on purpose: some changes leave a loadable file, for instance
        // another letter in the ID. Positions may repeat, so a round can alter fewer than four
        // bytes.
        loadBytes (bytes.getData(), bytes.getSize(), out);
    }
}

TEST_F (Store, OnlyRegularFilesAreRead)
{
    const auto folder = home.folder();
    // One map serves all four refusals, and the check at the end shows that none of them touched
    // it.
    ParamMap out { { "keep", 7.0f } };

    EXPECT_FALSE (kol::presets::load (folder.getChildFile ("missing.xml"), out));
    EXPECT_FALSE (kol::presets::load (folder, out));

    const auto zero = folder.getChildFile ("zero.xml");
    // The link's target never reaches an end of file, so reading it until the end would not
    // finish. The type that counts is the target's, not the link's.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (zero, false));
    EXPECT_FALSE (kol::presets::load (zero, out));

    const auto pipe = folder.getChildFile ("pipe.xml");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // Loading has to turn it down without waiting.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE (kol::presets::load (pipe, out));

    EXPECT_EQ (out, (ParamMap { { "keep", 7.0f } }));
}

TEST_F (Store, NamesAreLegalisedAndStayInTheirFolder)
{
    const auto folder = kol::presets::dirFor (Kind::Device, "comp.la2a");
    const juce::String longAscii = juce::String::repeatedString ("x", 300);
    // Each character takes three bytes in UTF-8, so even the 128 characters that the ASCII name is
    // cut to would need 384 bytes, more than a file name may have.
    const juce::String longWide = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe9\x9f\xb3"), 300);

    struct Case
    {
        juce::String typed;
        juce::String fileName;
    };
    // Separators and other forbidden characters are removed, not replaced, so "../../x" becomes
    // the single component "....x". Dots stay, which is harmless once ".xml" follows: ".." gives
    // "...xml". A name made up of forbidden characters only leaves just the extension.
    const Case cases[] = {
        { "a/b:c?d", "abcd.xml" },
        { "../../x", "....x.xml" },
        { "/abs", "abs.xml" },
        { "..", "...xml" },
        { ".", "..xml" },
        { "~root", "~root.xml" },
        { "\"#@,;:<>*^|?\\/", ".xml" },
        { juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x99\xab"),
            juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x99\xab.xml") },
        { longAscii, juce::String::repeatedString ("x", 128) + ".xml" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        kol::presets::save (folder, c.typed, { { "comp.la2a.gainDb", 2.0f } });
        // Not getChildFile, which reads a leading "~" as a home folder.
        const juce::File file (devices ("comp.la2a").getFullPathName() + "/" + c.fileName);
        ASSERT_TRUE (file.existsAsFile());
        // The attribute keeps the name as it was typed, with its forbidden characters and, for the
        // long one, all 300 characters.
        EXPECT_EQ (juce::XmlDocument::parse (file)->getStringAttribute ("name"), c.typed);
        // Removed so that each case stands alone and the listing after the loop finds only the
        // wide name.
        file.deleteFile();
    }

    // A name of wide characters is cut to what the file system can hold, and still saved.
    kol::presets::save (folder, longWide, { { "comp.la2a.gainDb", 2.0f } });
    const auto files = kol::presets::list (Kind::Device, "comp.la2a");
    ASSERT_EQ (files.size(), 1);
    // The stem must be a prefix of the typed name, which also shows that the cut fell between
    // characters and not inside one.
    EXPECT_TRUE (longWide.startsWith (files[0].getFileNameWithoutExtension()));
    // 255 bytes is the usual limit for one file name on Linux file systems, and the extension
    // counts towards it.
    EXPECT_LE (files[0].getFileName().getNumBytesAsUTF8(), 255u);
    ParamMap out;
    EXPECT_TRUE (kol::presets::load (files[0], out));
    // With the last saved file gone, whatever the walk below still finds is a stray.
    files[0].deleteFile();

    // Nothing was ever written outside the part's folder.
    for (const auto& path : home.allFiles())
        EXPECT_TRUE (path.startsWith (".config/Kolvarium/presets/devices/comp.la2a/")) << path;
}

TEST_F (Store, SameFileNameReplacesAndEmptyMapWritesAnUnloadableFile)
{
    const auto folder = kol::presets::dirFor (Kind::Routing, "");
    kol::presets::save (folder, "a:b", { { "routing.order", 1.0f } });
    // Both names legalise to "ab.xml", so the second save replaces the first, including its values
    // and its name attribute.
    kol::presets::save (folder, "ab", { { "routing.order", 2.0f } });

    const auto files = kol::presets::list (Kind::Routing, "");
    ASSERT_EQ (files.size(), 1);
    ParamMap out;
    ASSERT_TRUE (kol::presets::load (files[0], out));
    EXPECT_EQ (out, (ParamMap { { "routing.order", 2.0f } }));
    EXPECT_EQ (juce::XmlDocument::parse (files[0])->getStringAttribute ("name"), "ab");

    kol::presets::save (folder, "Empty", {});
    const auto empty = folder.getChildFile ("Empty.xml");
    ASSERT_TRUE (empty.existsAsFile());
    // The map still holds routing.order from the load above, so finding it empty afterwards shows
    // that this failed load cleared it.
    EXPECT_FALSE (kol::presets::load (empty, out));
    EXPECT_TRUE (out.empty());

    EXPECT_TRUE (empty.deleteFile());
    EXPECT_EQ (kol::presets::list (Kind::Routing, "").size(), 1);
}

TEST_F (Store, FailedWriteKeepsTheOlderFileAndLeavesNoTemporary)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";

    const auto folder = kol::presets::dirFor (Kind::Master, "");
    kol::presets::save (folder, "Old", { { "a", 1.0f } });
    // Locks the folder itself, not the files in it. Old.xml stays writable, so writing it in place
    // would succeed and change the value to 2; a save that first needs a new entry in the folder
    // fails and leaves the old file whole.
    ASSERT_TRUE (folder.setReadOnly (true, false));

    kol::presets::save (folder, "Old", { { "a", 2.0f } });
    // The subfolder cannot be created either, because that too needs write access to the locked
    // parent.
    kol::presets::save (folder.getChildFile ("sub"), "New", { { "a", 2.0f } });
    folder.setReadOnly (false, false);

    ParamMap out;
    ASSERT_TRUE (kol::presets::load (folder.getChildFile ("Old.xml"), out));
    EXPECT_EQ (out, (ParamMap { { "a", 1.0f } }));
    // The one entry is Old.xml: neither a temporary file nor the subfolder was left behind.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (Store, WritesThatCannotSucceedLeaveNoTrace)
{
    // A folder that cannot be created: its parent is a file.
    const auto blocker = home.folder().getChildFile ("blocker");
    blocker.replaceWithText ("x");
    kol::presets::save (blocker.getChildFile ("sub"), "New", { { "a", 1.0f } });
    EXPECT_EQ (home.allFiles(), juce::StringArray ({ "blocker" }));

    // A target that cannot be replaced: a folder of that name with something in it.
    const auto folder = kol::presets::dirFor (Kind::Master, "");
    // Creating the inner file also creates Busy.xml as a folder. A file cannot be renamed over a
    // folder that has something in it, so this save fails at its last step, after the data could
    // be written.
    folder.getChildFile ("Busy.xml/inside").create();
    kol::presets::save (folder, "Busy", { { "a", 1.0f } });
    // The only entry is the Busy.xml folder, so the temporary file was removed after the failed
    // replacement.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_TRUE (folder.getChildFile ("Busy.xml/inside").existsAsFile());
}

} // namespace
