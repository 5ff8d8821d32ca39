// Applying factory presets through the KolProcessor::applyEntries contract. The stand-in
// processor implements the contract over the full registry; any other KolProcessor is put
// through the same checks by adding its factory to the instantiation at the end.

#include "PresetTestSupport.h"

#include "core/KolProcessor.h"
#include "core/ParameterRegistry.h"
#include "core/rack/KolvariumProcessor.h"
#include "presets/DevicePresets.h"
#include "presets/RackPresets.h"
#include "support/SilentProcessor.h"
#include "support/StubModels.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{

using kol::presets::Entry;
using kol::presets::FactoryPreset;
using kol::test::presetNamed;

/** A processor with every registry parameter and the documented applyEntries behaviour:
    optional reset to defaults, entries in order, unknown IDs skipped, values clamped. */
class ContractProcessor : public kol::test::SilentProcessor<KolProcessor>
{
public:
    ContractProcessor()
        : tree (*this, nullptr, "ContractParams", kol::createParameterLayoutFor ({}))
    {
    }

    juce::AudioProcessorValueTreeState& apvtsRef() override { return tree; }

    void applyEntries (const std::vector<Entry>& entries, bool resetFirst) override
    {
        if (resetFirst)
            for (auto* p : getParameters())
                p->setValueNotifyingHost (p->getDefaultValue());

        for (const auto& e : entries)
            if (auto* p = tree.getParameter (e.id))
                p->setValueNotifyingHost (p->convertTo0to1 (p->getNormalisableRange().getRange().clipValue (e.value)));
    }

private:
    juce::AudioProcessorValueTreeState tree;
};

using Values = std::map<juce::String, float>;

/** Makes the processor under test; the presets must behave the same on every KolProcessor. */
using ProcessorFactory = std::unique_ptr<KolProcessor> (*)();

std::unique_ptr<KolProcessor> makeContractProcessor()
{
    return std::make_unique<ContractProcessor>();
}

class ApplyPresets : public ::testing::TestWithParam<ProcessorFactory>
{
protected:
    /** Every parameter moved away from its default, so that both "unchanged" and "reset"
        are visible. */
    void scramble()
    {
        for (auto* p : processor.getParameters())
        {
            const float d = p->getDefaultValue();
            p->setValueNotifyingHost (d < 0.5f ? 0.8f : 0.2f);
        }
    }

    /** Every parameter's plain value: its current one, or its default. */
    Values values (bool defaultsInstead = false)
    {
        Values v;
        for (auto* p : processor.getParameters())
            if (auto* r = dynamic_cast<juce::RangedAudioParameter*> (p))
                v[r->getParameterID()] = r->convertFrom0to1 (defaultsInstead ? r->getDefaultValue() : r->getValue());
        return v;
    }

    /** The value a parameter takes for a preset value: clamped, snapped to its step. */
    float expectedPlain (const Entry& e)
    {
        auto* p = processor.apvtsRef().getParameter (e.id);
        return p->convertFrom0to1 (p->convertTo0to1 (p->getNormalisableRange().getRange().clipValue (e.value)));
    }

    /** Applies a preset and checks: listed parameters hold the preset's values, every other
        parameter holds its value from before (or its default when resetting). */
    void applyAndCheck (const FactoryPreset& preset, bool reset)
    {
        scramble();
        const auto before = values (reset);
        processor.applyEntries (preset.entries, reset);
        auto after = values();

        for (const auto& e : preset.entries)
        {
            EXPECT_NEAR (after[e.id], expectedPlain (e), 1.0e-4f) << preset.name << ": " << e.id;
            after.erase (e.id);
        }
        for (const auto& [id, value] : after)
            EXPECT_NEAR (value, before.at (id), 1.0e-4f) << preset.name << " touched " << id;
    }

    std::unique_ptr<KolProcessor> owned = GetParam()();
    KolProcessor& processor = *owned;
};

TEST_P (ApplyPresets, DevicePresetsChangeOnlyTheirListedParameters)
{
    for (const auto* table : { &kol::presets::devices(), &kol::presets::bundles(), &kol::presets::filterPresets() })
        for (const auto& [key, list] : *table)
            for (const auto& preset : list)
                applyAndCheck (preset, false);
}

TEST_P (ApplyPresets, TransformerKissSetsDriveAndAutoGainOnly)
{
    scramble();
    processor.apvtsRef().getParameter ("preamp.neve1073.autoGain")->setValueNotifyingHost (0.0f);
    auto before = values();

    processor.applyEntries (
        presetNamed (kol::presets::devices(), "preamp.neve1073", "[DRIVE DEMO] Transformer Kiss").entries, false);
    auto after = values();

    EXPECT_FLOAT_EQ (after["preamp.neve1073.drive"], 10.0f);
    EXPECT_FLOAT_EQ (after["preamp.neve1073.autoGain"], 1.0f);
    for (const char* id : { "preamp.neve1073.drive", "preamp.neve1073.autoGain" })
    {
        before.erase (id);
        after.erase (id);
    }
    EXPECT_EQ (after, before);
}

TEST_P (ApplyPresets, ExciterPresetWithoutBypassKeepsABypassedExciterBypassed)
{
    auto* bypass = processor.apvtsRef().getParameter ("exciter.aphex204.bypass");
    bypass->setValueNotifyingHost (1.0f);
    processor.applyEntries (presetNamed (kol::presets::devices(), "exciter.aphex204", "Sum Shine").entries, false);

    EXPECT_EQ (bypass->getValue(), 1.0f);
    EXPECT_FLOAT_EQ (processor.apvtsRef().getRawParameterValue ("exciter.aphex204.tuneHz")->load(), 6000.0f);

    processor.applyEntries (presetNamed (kol::presets::devices(), "exciter.aphex204", "Subtle Shine").entries, false);
    EXPECT_EQ (bypass->getValue(), 0.0f);
}

TEST_P (ApplyPresets, MasterPresetsResetEverythingFirst)
{
    for (const auto& preset : kol::presets::masters())
        applyAndCheck (preset, true);

    // "Dual Mono Chain": the stereo mode and two compressor settings, every model back at its default.
    scramble();
    processor.applyEntries (presetNamed (kol::presets::masters(), "Dual Mono Chain").entries, true);
    auto* tree = &processor.apvtsRef();
    EXPECT_FLOAT_EQ (tree->getRawParameterValue ("routing.stereoMode")->load(), 1.0f);
    EXPECT_FLOAT_EQ (tree->getRawParameterValue ("comp.sslg.threshold")->load(), -3.0f);
    EXPECT_FLOAT_EQ (tree->getRawParameterValue ("comp.sslg.release")->load(), 4.0f);
    for (const char* id : { "routing.preampModel", "routing.eqModel", "routing.compModel", "routing.tapeModel",
             "routing.exciterModel", "routing.limiterModel", "routing.filterModel" })
        EXPECT_FLOAT_EQ (tree->getRawParameterValue (id)->load(), kol::findParameter (id)->defaultValue) << id;
}

TEST_P (ApplyPresets, RoutingPresetsLeaveModuleSettingsAlone)
{
    for (const auto& preset : kol::presets::routing())
        applyAndCheck (preset, false);

    // "Tape First, Then Sweeten" keeps the stereo mode and the filter and limiter models.
    scramble();
    const auto before = values();
    processor.applyEntries (presetNamed (kol::presets::routing(), "Tape First, Then Sweeten").entries, false);
    auto after = values();
    EXPECT_FLOAT_EQ (after["routing.order"], 72.0f);
    for (const char* id : { "routing.stereoMode", "routing.filterModel", "routing.limiterModel" })
        EXPECT_FLOAT_EQ (after[id], before.at (id)) << id;

    // "Comp -> EQ (NY Style)" keeps the preamp, tape and exciter models.
    scramble();
    const auto nyBefore = values();
    processor.applyEntries (presetNamed (kol::presets::routing(), "Comp -> EQ (NY Style)").entries, false);
    auto nyAfter = values();
    for (const char* id : { "routing.preampModel", "routing.tapeModel", "routing.exciterModel" })
        EXPECT_FLOAT_EQ (nyAfter[id], nyBefore.at (id)) << id;
}

std::unique_ptr<KolProcessor> makeRack()
{
    static kol::test::StubModelFactory models;
    return std::make_unique<KolvariumProcessor> (kol::RackParts { models, nullptr });
}

INSTANTIATE_TEST_SUITE_P (Contract, ApplyPresets, ::testing::Values (&makeContractProcessor));
INSTANTIATE_TEST_SUITE_P (Rack, ApplyPresets, ::testing::Values (&makeRack));

} // namespace
