/*
 * Pins the model lists of the chain stages, because a stored choice index has meaning only while
 * the table keeps its order. A hand-written copy of the lists is compared with the model table and
 * with the routing parameter rows, so an index, a model ID and a displayed label have to agree.
 * The remaining checks cover lookups past the ends of a stage, the link from models to meter
 * readings, and the comparison that recognises one device in different stages.
 */
#include "core/ModelTable.h"
#include "core/ParameterRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{

using kol::ChainStage;

// Projects and presets store a model as its choice index: these are the models they name.
// "-" is "Empty".
struct SavedModels
{
    ChainStage stage;
    const char* parameterId;
    // The position in this list is the saved index: in the preamp list 1 is "preamp.api312" and 2
    // is Empty. Inserting or reordering entries would change what a saved index selects, while
    // appending leaves the earlier ones alone.
    std::vector<const char*> modelIds;
};

const SavedModels savedModels[] = {
    { ChainStage::filter, "routing.filterModel",
        { "-", "filter.ssl9kj", "filter.neve1073", "filter.neve1081", "filter.hlf3c", "filter.urei565" } },
    { ChainStage::preamp, "routing.preampModel", { "preamp.neve1073", "preamp.api312", "-", "preamp.ssl9kj" } },
    { ChainStage::eq, "routing.eqModel",
        { "eq.pultec", "eq.api550a", "eq.neve1073", "eq.arange", "eq.ssl9kj", "eq.neve1081", "-", "eq.studer017" } },
    { ChainStage::comp, "routing.compModel",
        { "comp.sslg", "comp.neve2254", "-", "comp.neve33609", "comp.fairchild670", "comp.la2a", "comp.urei1176",
            "comp.ssl9kj" } },
    { ChainStage::tape, "routing.tapeModel", { "tape.a80", "-", "tape.atr102" } },
    { ChainStage::exciter, "routing.exciterModel", { "exciter.aphex204", "-" } },
    { ChainStage::limiter, "routing.limiterModel",
        { "-", "limiter.neve2264", "limiter.altec436c", "limiter.dbx160", "limiter.dbx160x", "limiter.pye4060" } },
};

TEST (ModelTable, SavedIndicesKeepTheirModelsAndTheRoutingChoicesShowTheirLabels)
{
    for (const auto& saved : savedModels)
    {
        SCOPED_TRACE (saved.parameterId);
        const juce::StringArray ids (saved.modelIds.data(), int (saved.modelIds.size()));
        const auto models = kol::modelsOf (saved.stage);
        ASSERT_EQ (models.count, size_t (ids.size()));

        const auto* row = kol::findParameter (saved.parameterId);
        ASSERT_NE (row, nullptr);
        // This has to stop the test on a mismatch, since the loop below reads row->choices up to
        // ids.size().
        ASSERT_EQ (row->numChoices, ids.size());
        EXPECT_EQ (row->maxValue, float (ids.size() - 1));

        for (int i = 0; i < ids.size(); ++i)
        {
            const auto* model = kol::findModel (saved.stage, i);
            ASSERT_NE (model, nullptr) << i;
            EXPECT_EQ (model->index, i);
            EXPECT_EQ (model->isEmpty(), ids[i] == "-") << i;
            EXPECT_EQ (juce::String (model->isEmpty() ? "-" : model->modelId), ids[i]);
            EXPECT_STREQ (row->choices[i], model->label) << i;
            if (model->isEmpty())
            {
                EXPECT_STREQ (model->label, "Empty");
            }
        }
    }
}

TEST (ModelTable, IndicesOutsideAStageFindNoModel)
{
    for (const auto stage : kol::chainStages)
    {
        // The count is one past the last valid index, so -1 and count are the nearest misses on
        // either side. For the eight EQ models, 7 finds a model and 8 finds none.
        const int count = int (kol::modelsOf (stage).count);
        EXPECT_EQ (kol::findModel (stage, -1), nullptr);
        EXPECT_EQ (kol::findModel (stage, count), nullptr);
        EXPECT_EQ (kol::findModel (stage, 1 << 30), nullptr);
        EXPECT_NE (kol::findModel (stage, count - 1), nullptr);
    }
}

TEST (ModelTable, EachMeterSourceHasExactlyOneModel)
{
    // A multiset keeps repeats, so a source claimed by two models shows up as a count of 2.
    std::multiset<int> sources;
    for (const auto stage : kol::chainStages)
        for (const auto& model : kol::modelsOf (stage))
            if (model.meterSource != kol::noMeterSource)
            {
                EXPECT_FALSE (model.isEmpty()) << model.label;
                sources.insert (model.meterSource);
            }

    for (int k = 0; k < kol::ModuleGraph::numMeterSources; ++k)
        EXPECT_EQ (sources.count (k), 1u) << k;
    // With each source in range counted once, an equal total also rules out a source number
    // outside that range.
    EXPECT_EQ (sources.size(), size_t (kol::ModuleGraph::numMeterSources));

    // The readings the meters name: the twelve dynamics models, the SSL 9000 J EQ, the API 312.
    EXPECT_EQ (kol::findModel (ChainStage::comp, 5)->meterSource, kol::ModuleGraph::la2aComp);
    EXPECT_EQ (kol::findModel (ChainStage::eq, 4)->meterSource, kol::ModuleGraph::ssl9kjEq);
    EXPECT_EQ (kol::findModel (ChainStage::preamp, 1)->meterSource, kol::ModuleGraph::api312Preamp);
    // A model that is not Empty may still have no meter source.
    EXPECT_EQ (kol::findModel (ChainStage::preamp, 0)->meterSource, kol::noMeterSource);
}

TEST (ModelTable, SameDeviceComparesTheModelAfterItsFamily)
{
    // The three indices give "filter.neve1073", "eq.neve1073" and "preamp.neve1073", which differ
    // only in the family before the first dot.
    const auto& filter = *kol::findModel (ChainStage::filter, 2); // Neve 1073
    EXPECT_TRUE (kol::sameDevice (filter, *kol::findModel (ChainStage::eq, 2)));
    EXPECT_TRUE (kol::sameDevice (filter, *kol::findModel (ChainStage::preamp, 0)));
    EXPECT_FALSE (kol::sameDevice (filter, *kol::findModel (ChainStage::eq, 5))); // Neve 1081
    // These are "dbx160" and "dbx160x": one name begins with the other, so the whole name has to
    // be compared.
    EXPECT_FALSE (kol::sameDevice (*kol::findModel (ChainStage::limiter, 3), *kol::findModel (ChainStage::limiter, 4)));

    const auto& empty = *kol::findModel (ChainStage::filter, 0);
    // Both sides are Empty here, and two empty slots do not count as the same device.
    EXPECT_FALSE (kol::sameDevice (empty, *kol::findModel (ChainStage::eq, 6)));
    EXPECT_FALSE (kol::sameDevice (empty, filter));
}

} // namespace
