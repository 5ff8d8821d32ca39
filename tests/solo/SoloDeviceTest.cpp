#include "solo/SoloDevice.h"
#include "core/ParameterRegistry.h"
#include "solo/KolSoloEditor.h"
#include "solo/KolSoloProcessor.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

using kol::ChainStage;

struct ExpectedDevice
{
    const char* name;
    std::vector<kol::solo::ModuleSpec> modules;
    std::vector<const char*> modelIds; // what the created modules report, in order
};

// The device list as the product defines it; model indices are those of the rack's routing
// choices.
const std::vector<ExpectedDevice>& expectedDevices()
{
    using S = ChainStage;
    static const std::vector<ExpectedDevice> devices = {
        { "Neve 1073", { { S::preamp, 0 }, { S::eq, 2 } }, { "preamp.neve1073", "eq.neve1073" } },
        { "API 312", { { S::preamp, 1 } }, { "preamp.api312" } },
        { "API 550A", { { S::eq, 1 } }, { "eq.api550a" } },
        { "Trident A-Range", { { S::eq, 3 } }, { "eq.arange" } },
        { "SSL 9000 J", { { S::preamp, 3 }, { S::eq, 4 }, { S::comp, 7 } },
            { "preamp.ssl9kj", "eq.ssl9kj", "comp.ssl9kj" } },
        { "Neve 1081", { { S::eq, 5 } }, { "eq.neve1081" } },
        { "Studer 017", { { S::eq, 7 } }, { "eq.studer017" } },
        { "Pultec EQP-1A", { { S::eq, 0 } }, { "eq.pultec" } },
        { "SSL 4000 G", { { S::comp, 0 } }, { "comp.sslg" } },
        { "Neve 2254", { { S::comp, 1 } }, { "comp.neve2254" } },
        { "Neve 33609", { { S::comp, 3 } }, { "comp.neve33609" } },
        { "Fairchild 670", { { S::comp, 4 } }, { "comp.fairchild670" } },
        { "LA-2A", { { S::comp, 5 } }, { "comp.la2a" } },
        { "UREI 1176LN", { { S::comp, 6 } }, { "comp.urei1176" } },
        { "Studer A80", { { S::tape, 0 } }, { "tape.a80" } },
        { "Ampex ATR-102", { { S::tape, 2 } }, { "tape.atr102" } },
        { "Aphex 204", { { S::exciter, 0 } }, { "exciter.aphex204" } },
        { "Neve 2264A", { { S::limiter, 1 } }, { "limiter.neve2264" } },
        { "Altec 436C", { { S::limiter, 2 } }, { "limiter.altec436c" } },
        { "dbx 160", { { S::limiter, 3 } }, { "limiter.dbx160" } },
        { "dbx 160X", { { S::limiter, 4 } }, { "limiter.dbx160x" } },
        { "Pye 4060", { { S::limiter, 5 } }, { "limiter.pye4060" } },
        { "Pultec HLF-3C", { { S::filter, 4 } }, { "filter.hlf3c" } },
        { "UREI 565", { { S::filter, 5 } }, { "filter.urei565" } },
    };
    return devices;
}

TEST (SoloDevice, IndexIsClampedIntoTheTable)
{
    EXPECT_STREQ (kol::solo::device (-1).name, "Neve 1073");
    EXPECT_STREQ (kol::solo::device (-1000).name, "Neve 1073");
    EXPECT_STREQ (kol::solo::device (24).name, "UREI 565");
    EXPECT_STREQ (kol::solo::device (1 << 30).name, "UREI 565");
    EXPECT_EQ (&kol::solo::device (-1), &kol::solo::device (0));
    EXPECT_EQ (&kol::solo::device (99), &kol::solo::device (23));
    EXPECT_EQ (kol::solo::moduleSpecs (-5).size(), kol::solo::moduleSpecs (0).size());
}

TEST (SoloDevice, RowsNamesCodesAndSpecialValues)
{
    ASSERT_EQ ((int)expectedDevices().size(), kol::solo::numDevices);
    for (int i = 0; i < kol::solo::numDevices; ++i)
    {
        const auto& row = kol::solo::device (i);
        EXPECT_STREQ (row.name, expectedDevices()[(size_t)i].name) << i;
        EXPECT_EQ (juce::String (row.code), "Kz" + juce::String (i + 1).paddedLeft ('0', 2)) << i;
        EXPECT_FALSE (juce::String (row.layoutPrefixes).containsChar (' ')) << i;
        EXPECT_EQ (row.panelCount, i == 4 ? 3 : 1) << i;
    }
    // The Neve 1081's window ratio is the float just below 0.2, not the float nearest to it.
    EXPECT_EQ (kol::solo::device (5).aspect, std::nextafter (0.2f, 0.0f));
    EXPECT_EQ (kol::solo::device (16).aspect, 10.86f);
}

TEST (SoloDevice, ModuleListPerIndex)
{
    for (int i = 0; i < kol::solo::numDevices; ++i)
    {
        const auto& expected = expectedDevices()[(size_t)i];
        const auto& specs = kol::solo::moduleSpecs (i);
        ASSERT_EQ (specs.size(), expected.modules.size()) << expected.name;
        for (size_t m = 0; m < specs.size(); ++m)
        {
            EXPECT_EQ (specs[m].stage, expected.modules[m].stage) << expected.name << " module " << m;
            EXPECT_EQ (specs[m].model, expected.modules[m].model) << expected.name << " module " << m;
        }

        // Module classes that are built in must be the device's, in the device's order; the
        // model IDs are also the device's parameter prefixes.
        KolSoloProcessor processor (i);
        const auto& modules = processor.deviceModules();
        EXPECT_LE (modules.size(), expected.modelIds.size()) << expected.name;
        size_t next = 0;
        for (const auto& module : modules)
        {
            while (next < expected.modelIds.size() && module->modelId() != expected.modelIds[next])
                ++next;
            EXPECT_LT (next, expected.modelIds.size()) << expected.name << ": unexpected " << module->modelId();
            EXPECT_EQ (module->apvts, &processor.apvts) << expected.name;
            ++next;
        }
        EXPECT_EQ (kol::solo::layoutPrefixesOf (kol::solo::device (i)),
            juce::StringArray (expected.modelIds.data(), (int)expected.modelIds.size()))
            << expected.name;
    }
}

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

        EXPECT_EQ (params.size(), registryRowsStartingWith (prefixes)) << processor.getName();
        for (auto* p : params)
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            ASSERT_NE (ranged, nullptr);
            bool matches = false;
            for (const auto& prefix : prefixes)
                matches = matches || ranged->getParameterID().startsWith (prefix);
            EXPECT_TRUE (matches) << processor.getName() << ": " << ranged->getParameterID();
        }
    }
}

TEST (SoloDevice, Dbx160AlsoPublishesTheDbx160xRowsButNotTheReverse)
{
    KolSoloProcessor dbx160 (19), dbx160x (20);
    EXPECT_EQ (dbx160.getParameters().size(), 12);
    EXPECT_EQ (dbx160x.getParameters().size(), 7);
    EXPECT_NE (dbx160.apvts.getParameter ("limiter.dbx160x.threshold"), nullptr);
    EXPECT_EQ (dbx160x.apvts.getParameter ("limiter.dbx160.threshold"), nullptr);
}

// Meaningful as the module classes are built in: the devices' meters and delays as designed.
TEST (SoloDevice, OnlyDynamicsMeterAndOnlyTapesAndTheExciterDelay)
{
    const std::set<int> dynamics { 4, 8, 9, 10, 11, 12, 13, 17, 18, 19, 20, 21 };
    const std::set<int> delaying { 14, 15, 16 };
    for (int i = 0; i < kol::solo::numDevices; ++i)
    {
        KolSoloProcessor processor (i);
        const int reportedBeforeActivation = processor.getLatencySamples();
        processor.prepareToPlay (48000.0, 512);
        const auto& modules = processor.deviceModules();
        const bool complete = modules.size() == kol::solo::moduleSpecs (i).size();

        int meters = 0, latency = 0;
        for (const auto& module : modules)
        {
            meters += module->grMeter() != nullptr ? 1 : 0;
            latency += module->latencySamples();
        }
        EXPECT_EQ (meters, complete && dynamics.count (i) > 0 ? 1 : 0) << processor.getName();
        if (i == 4 && meters == 1)
        {
            EXPECT_NE (modules.back()->grMeter(), nullptr) << "the SSL 9000 J meters its dynamics";
        }

        EXPECT_EQ (processor.getLatencySamples(), latency) << processor.getName();
        EXPECT_EQ (reportedBeforeActivation, latency) << processor.getName() << ": a host may ask before it activates";
        if (delaying.count (i) == 0)
        {
            EXPECT_EQ (latency, 0) << processor.getName();
        }
        else if (complete)
        {
            EXPECT_GT (latency, 0) << processor.getName();
        }
    }
}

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
