/*
 * Checks the table of solo devices against what is built from it: the processors, their modules,
 * their parameters, their latency and the opening size of their windows. Most tests walk the whole
 * table by index, and a row's layout prefixes link it to the rack's model table and to the
 * parameter registry. Some tests name devices by a fixed index, so moving a row means changing
 * those numbers as well.
 */
#include "solo/SoloDevice.h"
#include "core/ModelTable.h"
#include "core/ParameterRegistry.h"
#include "solo/KolSoloEditor.h"
#include "solo/KolSoloProcessor.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

/** The model of the model table whose model ID is the prefix, or null. */
const kol::StageModel* modelWithId (const juce::String& prefix)
{
    for (const auto stage : kol::chainStages)
        for (const auto& model : kol::modelsOf (stage))
            if (!model.isEmpty() && prefix == model.modelId)
                return &model;
    return nullptr;
}

// Keeps the order of the modules, so comparing two lists checks count, order and identity at once.
juce::StringArray modelIdsOf (const std::vector<std::unique_ptr<kol::Module>>& modules)
{
    juce::StringArray ids;
    for (const auto& module : modules)
        ids.add (module->modelId());
    return ids;
}

// Indexes below 0 lead to row 0 and those above 23 to row 23, for the table and for createModules
// alike.
TEST (SoloDevice, IndexIsClampedIntoTheTable)
{
    EXPECT_STREQ (kol::solo::device (-1).name, "Neve 1073");
    EXPECT_STREQ (kol::solo::device (-1000).name, "Neve 1073");
    EXPECT_STREQ (kol::solo::device (24).name, "UREI 565");
    EXPECT_STREQ (kol::solo::device (1 << 30).name, "UREI 565");
    // Compares addresses, so it must be the very same row and not one with equal contents.
    EXPECT_EQ (&kol::solo::device (-1), &kol::solo::device (0));
    EXPECT_EQ (&kol::solo::device (99), &kol::solo::device (23));
    // Each call hands over modules of its own, so the lists are compared by model ID rather than
    // by pointer.
    EXPECT_EQ (modelIdsOf (kol::solo::createModules (-5)), modelIdsOf (kol::solo::createModules (0)));
    EXPECT_EQ (modelIdsOf (kol::solo::createModules (24)), modelIdsOf (kol::solo::createModules (23)));
}

TEST (SoloDevice, RowsNameTheProcessorsAndCountTheirCodesAndPanels)
{
    std::set<juce::String> names;
    for (int i = 0; i < kol::solo::numDevices; ++i)
    {
        const auto& row = kol::solo::device (i);
        // The bundles are named after the same column ("KOL " + name; HostedSolo loads them).
        EXPECT_EQ (KolSoloProcessor (i).getName(), juce::String (row.name)) << i;
        // The insertion reports false for a name already seen, which makes this the check for
        // duplicates.
        EXPECT_TRUE (names.insert (row.name).second) << row.name;
        // Codes count from 1 with two digits: index 0 gives Kz01 and index 23 gives Kz24.
        EXPECT_EQ (juce::String (row.code), "Kz" + juce::String (i + 1).paddedLeft ('0', 2)) << i;
        EXPECT_FALSE (juce::String (row.layoutPrefixes).containsChar (' ')) << i;
        EXPECT_EQ (row.panelCount, juce::String (row.name) == "SSL 9000 J" ? 3 : 1) << row.name;
    }
    // The Neve 1081's window ratio is the float just below 0.2, not the float nearest to it.
    EXPECT_EQ (kol::solo::device (5).aspect, std::nextafter (0.2f, 0.0f));
    // Compared exactly, like the ratio above, because the opening size is worked out from it and a
    // small difference can shift a pixel.
    EXPECT_EQ (kol::solo::device (16).aspect, 10.86f);
}

TEST (SoloDevice, EveryDeviceRunsTheRackModulesOfItsPrefixesInOrder)
{
    for (int i = 0; i < kol::solo::numDevices; ++i)
    {
        KolSoloProcessor processor (i);
        const auto prefixes = kol::solo::layoutPrefixesOf (kol::solo::device (i));
        SCOPED_TRACE (processor.getName());

        // One module per prefix, in the prefixes' order, each the module the rack builds for the
        // model of that ID, and each reading this processor's parameters.
        EXPECT_EQ (modelIdsOf (processor.deviceModules()), prefixes);
        for (const auto& prefix : prefixes)
            EXPECT_NE (modelWithId (prefix), nullptr) << prefix << " is no model of the rack";
        for (const auto& module : processor.deviceModules())
            EXPECT_EQ (module->apvts, &processor.apvts) << module->modelId();
    }

    // Device 22 is the stepped filter on the HLF-3C configuration.
    EXPECT_EQ (modelIdsOf (kol::solo::createModules (22)), juce::StringArray ("filter.hlf3c"));
}

// Counts a row once even when several prefixes fit it. The match is on plain text without a dot at
// the end, so "limiter.dbx160" also takes in "limiter.dbx160x.threshold".
int registryRowsStartingWith (const juce::StringArray& prefixes)
{
    int count = 0;
    for (const auto& row : kol::allParameters())
        for (const auto& prefix : prefixes)
            if (juce::String (row.id).startsWith (prefix))
            {
                ++count;
                break;
            }
    return count;
}

TEST (SoloDevice, ParametersAreTheDevicesPrefixedRows)
{
    for (int i = 0; i < kol::solo::numDevices; ++i)
    {
        KolSoloProcessor processor (i);
        const auto prefixes = kol::solo::layoutPrefixesOf (kol::solo::device (i));
        const auto& params = processor.getParameters();

        // Each prefix publishes at least its own on/off switch.
        for (const auto& prefix : prefixes)
            EXPECT_NE (processor.apvts.getParameter (prefix + ".bypass"), nullptr) << prefix;

        // The count rules out missing rows and the loop below rules out foreign ones; it takes
        // both to show that the sets agree.
        EXPECT_EQ (params.size(), registryRowsStartingWith (prefixes)) << processor.getName();
        for (auto* p : params)
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            // Ends the test on a parameter of another type, since the pointer is used right after.
            ASSERT_NE (ranged, nullptr);
            bool matches = false;
            for (const auto& prefix : prefixes)
                matches = matches || ranged->getParameterID().startsWith (prefix);
            EXPECT_TRUE (matches) << processor.getName() << ": " << ranged->getParameterID();
        }
    }
}

// A result of matching by prefix: the longer ID begins with the shorter one, so device 19 has its
// own 5 rows plus the 7 of device 20, which makes 12, while device 20 has only its 7.
TEST (SoloDevice, Dbx160AlsoPublishesTheDbx160xRowsButNotTheReverse)
{
    KolSoloProcessor dbx160 (19), dbx160x (20);
    EXPECT_EQ (dbx160.getParameters().size(), 12);
    EXPECT_EQ (dbx160x.getParameters().size(), 7);
    EXPECT_NE (dbx160.apvts.getParameter ("limiter.dbx160x.threshold"), nullptr);
    EXPECT_EQ (dbx160x.apvts.getParameter ("limiter.dbx160.threshold"), nullptr);
}

TEST (SoloDevice, OnlyDynamicsMeterAndOnlyTapesAndTheExciterDelay)
{
    for (int i = 0; i < kol::solo::numDevices; ++i)
    {
        // As the entry point does after a host's processing setup, before activation.
        KolSoloProcessor processor (i);
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.processingSetUp();
        // Read before prepareToPlay, so that it can be compared below with the latency after
        // activation.
        const int reportedBeforeActivation = processor.getLatencySamples();
        processor.prepareToPlay (48000.0, 512);
        SCOPED_TRACE (processor.getName());

        int meters = 0, latency = 0;
        for (const auto& module : processor.deviceModules())
        {
            const juce::String id (module->modelId());
            // The family at the start of the model ID decides what is expected: compressors and
            // limiters must have a gain reduction meter, and other modules must have none.
            const bool dynamics = id.startsWith ("comp.") || id.startsWith ("limiter.");
            EXPECT_EQ (module->grMeter() != nullptr, dynamics) << id;
            if (id.startsWith ("tape.") || id.startsWith ("exciter."))
                EXPECT_GT (module->latencySamples(), 0) << id;
            else
                EXPECT_EQ (module->latencySamples(), 0) << id;
            meters += module->grMeter() != nullptr ? 1 : 0;
            latency += module->latencySamples();
        }
        EXPECT_LE (meters, 1);
        // The modules' delays add up, so the processor must report their sum.
        EXPECT_EQ (processor.getLatencySamples(), latency);
        EXPECT_EQ (reportedBeforeActivation, latency) << "a host may ask before it activates";
    }
    // The SSL 9000 J meters its dynamics, the last of its three modules.
    EXPECT_NE (KolSoloProcessor (4).deviceModules().back()->grMeter(), nullptr);
}

// The size follows from the aspect, width divided by height. Device 16 has 10.86: 1400 / 10.86 is
// about 128.9, and the expected 128 shows that the fraction is dropped. The cases range from tall
// windows 300 wide through a square of 700 to wide ones of 1400.
TEST (SoloDevice, EditorOpeningSizes)
{
    struct Case
    {
        int index;
        int width;
        int height;
    };
    const Case cases[] = {
        { 0, 300, 1369 },
        { 1, 300, 1050 },
        { 4, 694, 759 },
        { 7, 1400, 386 },
        { 9, 700, 700 },
        { 21, 380, 760 },
        { 16, 1400, 128 },
    };
    for (const auto& c : cases)
    {
        const auto bounds = kol::solo::editorOpeningBounds (kol::solo::device (c.index).aspect);
        EXPECT_EQ (bounds.getWidth(), c.width) << c.index;
        EXPECT_EQ (bounds.getHeight(), c.height) << c.index;
    }
}

} // namespace
