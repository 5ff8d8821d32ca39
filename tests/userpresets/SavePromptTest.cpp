// The save prompts under a display: the dialog, what each kind saves and where, the cases that
// save nothing, and a prompt outliving the plug-in window.

#include "MenuProbe.h"
#include "PromptProbe.h"
#include "TempHome.h"
#include "TestRack.h"

#include "presets/DevicePresets.h"
#include "presets/menu/DevicePresetMouse.h"
#include "presets/prompts/SavePrompts.h"
#include "presets/store/UserPresetStore.h"

#include <gtest/gtest.h>

namespace
{

using kol::presets::Kind;
using kol::presets::ParamMap;
using kol::test::answerPrompt;
using kol::test::openPrompt;

struct PlainEditor : juce::AudioProcessorEditor
{
    explicit PlainEditor (juce::AudioProcessor& p)
        : AudioProcessorEditor (p)
    {
        // JUCE expects an editor to have a size by the time its constructor ends.
        setSize (300, 200);
    }
    void paint (juce::Graphics&) override { }
};

juce::AudioProcessorEditor* makePlainEditor (KolvariumProcessor& p)
{
    // The caller owns the editor, and the last test deletes it itself.
    return new PlainEditor (p);
}

/** The map's entries whose IDs begin with one of the prefixes. */
ParamMap under (const ParamMap& values, const juce::StringArray& prefixes)
{
    // Builds the expected contents of a preset. Callers end a prefix with a dot, as in
    // "comp.la2a.", so that a longer device name beginning the same way does not match. An ID that
    // matches several prefixes is still entered once.
    ParamMap result;
    for (const auto& [id, value] : values)
        for (const auto& prefix : prefixes)
            if (id.startsWith (prefix))
                result[id] = value;
    return result;
}

class SavePrompt : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { kol::test::tolerateXErrors(); }

    // Runs before the members are destroyed, so a prompt left open is cancelled while the rack and
    // the temporary home still exist. exitModalState delivers its result through the message
    // queue, hence the pumping afterwards.
    void TearDown() override
    {
        // A failed test must not leave a prompt for the next one.
        if (auto* prompt = openPrompt())
            prompt->exitModalState (0);
        kol::test::pumpMessages();
    }

    /** The only preset file of a folder, loaded; fails when there is not exactly one. */
    ParamMap onlyPresetIn (Kind kind, const juce::String& name, juce::String* fileName = nullptr)
    {
        // The size is checked before files[0] is used. When the count is wrong the test fails but
        // continues with an empty map.
        const auto files = kol::presets::list (kind, name);
        EXPECT_EQ (files.size(), 1);
        ParamMap values;
        if (files.size() == 1)
        {
            EXPECT_TRUE (kol::presets::load (files[0], values));
            if (fileName != nullptr)
                *fileName = files[0].getFileName();
        }
        return values;
    }

    // Declared before the rack, so the temporary home is in place before the processor is created
    // and is removed only after the processor has gone.
    kol::test::TempHome home;
    kol::test::TestRack rack { makePlainEditor };
};

TEST_F (SavePrompt, DialogAsksForANameWithSaveAndCancel)
{
    // The three ways to open a prompt share one dialog and differ only in the title.
    const std::pair<std::function<void()>, const char*> prompts[] = {
        { [this] { promptSavePreset (rack.processor, Kind::Master, {}, {}); }, "Save Preset" },
        { [this] { promptSaveBundle (rack.processor, "neve1073", { "preamp.neve1073" }); }, "Save Device Preset" },
        { [this] { promptSaveFilter (rack.processor, "filter.neve1073"); }, "Save Filter Preset" },
    };

    for (const auto& [open, title] : prompts)
    {
        SCOPED_TRACE (title);
        open();
        auto* prompt = openPrompt();
        ASSERT_NE (prompt, nullptr);
        EXPECT_EQ (prompt->getName(), juce::String (title));
        // The window describes itself as its title and message.
        EXPECT_EQ (prompt->getDescription(), juce::String (title) + ". Preset name:");
        EXPECT_NE (kol::test::promptButton (*prompt, "Save"), nullptr);
        EXPECT_NE (kol::test::promptButton (*prompt, "Cancel"), nullptr);
        auto* field = prompt->getTextEditor ("name");
        ASSERT_NE (field, nullptr);
        EXPECT_TRUE (field->isEmpty());
        // Zero means that the typed name is shown as plain text.
        EXPECT_EQ (field->getPasswordCharacter(), 0u);
        // Closes this prompt before the next round, because openPrompt looks at whichever
        // component is modal at that moment.
        answerPrompt ("", "Cancel");
    }
}

TEST_F (SavePrompt, DeviceSaveHoldsThePartsParametersUnderTheTrimmedName)
{
    // Sets values first, so that the saved preset has to come from the current state of the rack.
    rack.setPlain ("comp.la2a.gainDb", 7.5f);
    rack.setPlain ("comp.la2a.mode", 1.0f);
    promptSavePreset (rack.processor, Kind::Device, "comp.la2a", {});
    answerPrompt ("Vocal", "Save");
    EXPECT_EQ (onlyPresetIn (Kind::Device, "comp.la2a"), under (rack.allValues(), { "comp.la2a." }));

    promptSavePreset (rack.processor, Kind::Device, "eq.neve1073", {});
    // Spaces and the tab around the name must disappear from the file name as well as from the
    // name stored in the file, while the space inside it stays.
    answerPrompt ("  Warm Vox \t", "Save");
    juce::String fileName;
    EXPECT_EQ (onlyPresetIn (Kind::Device, "eq.neve1073", &fileName), under (rack.allValues(), { "eq.neve1073." }));
    EXPECT_EQ (fileName, "Warm Vox.xml");
    const auto xml = juce::XmlDocument::parse (kol::presets::list (Kind::Device, "eq.neve1073")[0]);
    EXPECT_EQ (xml->getStringAttribute ("name"), "Warm Vox");
}

TEST_F (SavePrompt, CancelEscapeAndBlankNamesSaveNothingAndCallNothing)
{
    int calls = 0;
    // Counts calls of the callback over all the attempts below, so one check afterwards covers the
    // four that must save nothing.
    const auto open = [&] { promptSavePreset (rack.processor, Kind::Master, {}, [&] { ++calls; }); };

    open();
    answerPrompt ("", "Save");
    open();
    answerPrompt (" \t ", "Save");
    open();
    answerPrompt ("Named", "Cancel");
    open();
    kol::test::answerPromptWithKey ("Named", juce::KeyPress::escapeKey);

    EXPECT_EQ (calls, 0);
    // Looks at the whole home and not just the masters folder, so a file saved under an empty name
    // elsewhere would be noticed.
    EXPECT_TRUE (home.allFiles().isEmpty()) << home.allFiles().joinIntoString (", ");

    open();
    // The counterpart to the attempts above: the same prompt does save and call back when it is
    // confirmed, so the zero before it means something.
    kol::test::answerPromptWithKey ("By Return", juce::KeyPress::returnKey);
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (kol::presets::list (Kind::Master, "").size(), 1);
}

TEST_F (SavePrompt, MasterSavesEveryParameterBeforeCallingOnSavedAndRoutingOnlyRouting)
{
    rack.setPlain ("routing.compModel", 5.0f);
    rack.setPlain ("comp.la2a.gainDb", -3.0f);

    // Starts at -1 to tell three cases apart: the callback never ran (-1), it ran before the file
    // was there (0), or it ran after (1).
    int listedWhenCalled = -1;
    promptSavePreset (
        rack.processor, Kind::Master, {}, [&] { listedWhenCalled = kol::presets::list (Kind::Master, "").size(); });
    answerPrompt ("All", "Save");
    EXPECT_EQ (listedWhenCalled, 1);
    // A master preset is compared with all values of the rack, including those the test never set.
    EXPECT_EQ (onlyPresetIn (Kind::Master, ""), rack.allValues());

    bool called = false;
    promptSavePreset (rack.processor, Kind::Routing, {}, [&] { called = true; });
    answerPrompt ("Path", "Save");
    EXPECT_TRUE (called);
    const auto routing = onlyPresetIn (Kind::Routing, "");
    EXPECT_EQ (routing, under (rack.allValues(), { "routing." }));
    // Without this, two empty maps would also pass the comparison above.
    EXPECT_FALSE (routing.empty());
}

TEST_F (SavePrompt, FailedWriteStillCallsOnSaved)
{
    const auto masters = kol::presets::dirFor (Kind::Master, "");
    masters.getParentDirectory().createDirectory();
    // A plain file takes the place of the masters folder, so no preset can be written below it.
    masters.replaceWithText ("a file where the folder should be");

    bool called = false;
    promptSavePreset (rack.processor, Kind::Master, {}, [&] { called = true; });
    answerPrompt ("Lost", "Save");
    // The callback tells that the prompt was confirmed, not that the write succeeded, so code in
    // it must not rely on a new file being there.
    EXPECT_TRUE (called);
    EXPECT_TRUE (masters.existsAsFile());
}

TEST_F (SavePrompt, BundleSavesTheUnionOfItsPartsInTheBundleFolder)
{
    rack.setPlain ("eq.ssl9kj.hpfHz", 120.0f);
    // The parts come from the program's own bundle table, and the name ssl9kj turns into the
    // folder name device.ssl9kj.
    promptSaveBundle (rack.processor, "ssl9kj", kol::presets::bundleParts().at ("ssl9kj"));
    answerPrompt ("Strip", "Save");
    // Only an equaliser value was changed, yet all parameters of the preamp, equaliser and
    // compressor are expected in the file.
    EXPECT_EQ (onlyPresetIn (Kind::Device, "device.ssl9kj"),
        under (rack.allValues(), { "preamp.ssl9kj.", "eq.ssl9kj.", "comp.ssl9kj." }));
}

TEST_F (SavePrompt, FilterSavesItsEqualiserIdsInTheFilterFolder)
{
    rack.setPlain ("eq.neve1081.hpfHz", 3.0f);
    rack.setPlain ("eq.neve1081.lpfKhz", 2.0f);
    promptSaveFilter (rack.processor, "filter.neve1081");
    answerPrompt ("Band", "Save");
    // A filter has no parameters of its own: the folder is named after filter.neve1081, but the
    // IDs inside belong to eq.neve1081. The exact map shows that the other parameters of that
    // equaliser stay out.
    EXPECT_EQ (onlyPresetIn (Kind::Device, "filter.neve1081"),
        (ParamMap { { "eq.neve1081.hpfHz", 3.0f }, { "eq.neve1081.lpfKhz", 2.0f } }));

    // The filter parts are exactly the keys of the factory filter table.
    juce::StringArray parts, tableKeys;
    for (const auto& entry : kol::presets::filterParamIds())
        parts.add (entry.first);
    for (const auto& entry : kol::presets::filterPresets())
        tableKeys.add (entry.first);
    // The comparison includes order, so a filter that is listed in only one of the two tables
    // fails here.
    EXPECT_EQ (parts, tableKeys);
}

TEST_F (SavePrompt, MenuSaveItemsOpenThePromptOfTheFirstPartAndOfTheBundle)
{
    DevicePresetMouse mouse;
    mouse.deviceName = "Neve 1073";
    // The order matters: the filter comes first, so the plain save item has to open the filter
    // prompt.
    mouse.parts = { { "filter.neve1073", "Filter" }, { "preamp.neve1073", "Preamp" } };
    auto menu = mouse.buildMenu (rack.processor);

    kol::test::findItem (menu, { "Save current settings..." })->action();
    ASSERT_NE (openPrompt(), nullptr);
    EXPECT_EQ (openPrompt()->getName(), "Save Filter Preset");
    answerPrompt ("First", "Save");
    EXPECT_EQ (onlyPresetIn (Kind::Device, "filter.neve1073"), under (rack.allValues(), { "eq.neve1073.hpfHz" }));

    kol::test::findItem (menu, { "DEVICE  -  ALL PARTS", "Save device preset (all parts)..." })->action();
    ASSERT_NE (openPrompt(), nullptr);
    EXPECT_EQ (openPrompt()->getName(), "Save Device Preset");
    answerPrompt ("Whole", "Save");
    // The mouse lists only the filter and the preamp, but the bundle holds the whole equaliser, so
    // its contents do not depend on the parts listed here.
    EXPECT_EQ (onlyPresetIn (Kind::Device, "device.neve1073"),
        under (rack.allValues(), { "preamp.neve1073.", "eq.neve1073." }));

    // With an ordinary part first, the same menu item opens the general preset prompt.
    mouse.parts = { { "preamp.neve1073", "Preamp" } };
    // The temporary menu lives until the end of this statement, so the item found in it is still
    // valid when its action runs.
    kol::test::findItem (mouse.buildMenu (rack.processor), { "Save current settings..." })->action();
    ASSERT_NE (openPrompt(), nullptr);
    EXPECT_EQ (openPrompt()->getName(), "Save Preset");
    answerPrompt ("Drive", "Save");
    EXPECT_EQ (onlyPresetIn (Kind::Device, "preamp.neve1073"), under (rack.allValues(), { "preamp.neve1073." }));
}

TEST_F (SavePrompt, PromptClosesAsCancelledWhenThePluginWindowGoes)
{
    // A rack of its own on the heap, so that it can be destroyed in the middle of the test while
    // the fixture's rack lives on.
    auto doomed = std::make_unique<kol::test::TestRack> (makePlainEditor);
    int calls = 0;

    // The window closes while the prompt waits for a name.
    auto* editor = doomed->processor.createEditorIfNeeded();
    ASSERT_NE (editor, nullptr);
    promptSavePreset (doomed->processor, Kind::Master, {}, [&] { ++calls; });
    openPrompt()->getTextEditor ("name")->setText ("Orphan");
    delete editor;
    // Closing happens through the message loop, so the prompt can only be expected to be gone
    // after it has run.
    kol::test::pumpMessages (50);
    EXPECT_EQ (openPrompt(), nullptr);

    // "Save" was pressed, but the window and the processor are gone before the answer arrives.
    editor = doomed->processor.createEditorIfNeeded();
    promptSaveBundle (doomed->processor, "neve1073", { "preamp.neve1073" });
    openPrompt()->getTextEditor ("name")->setText ("Orphan");
    // The result is set here, but its callback waits in the message queue. The editor and the
    // processor are destroyed before the pumping below delivers it, so the callback must not use
    // either of them.
    openPrompt()->exitModalState (1);
    // The editor goes before its processor, as JUCE requires.
    delete editor;
    doomed.reset();
    kol::test::pumpMessages (50);

    EXPECT_EQ (openPrompt(), nullptr);
    EXPECT_EQ (calls, 0);
    // The bundle prompt was given no callback, so the call count covers only the first case.
    // Finding no files at all covers both.
    EXPECT_TRUE (home.allFiles().isEmpty()) << home.allFiles().joinIntoString (", ");
}

} // namespace
