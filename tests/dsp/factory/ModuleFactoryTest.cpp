// The rack's model factory against the model table: every model builds the module of its model
// ID, "Empty" and unknown indices or IDs build none, and each module offers the reading the
// table says the meters take from it.

#include "dsp/ModuleFactory.h"
#include "dsp/filters/StepFilterModule.h"
#include "dsp/filters/UreiFilterModule.h"

#include <gtest/gtest.h>

namespace
{

TEST (ModuleFactory, EveryModelBuildsTheModuleOfItsModelIdAndEmptyBuildsNone)
{
    for (const auto stage : kol::chainStages)
        for (const auto& model : kol::modelsOf (stage))
        {
            SCOPED_TRACE (juce::String (int (stage)) + "/" + juce::String (model.index) + " " + model.label);
            auto module = kol::dspModelFactory().create (stage, model.index);
            if (model.isEmpty())
            {
                EXPECT_EQ (module, nullptr);
                continue;
            }
            ASSERT_NE (module, nullptr);
            EXPECT_EQ (module->modelId(), juce::String (model.modelId));
            EXPECT_EQ (kol::createModule (model.modelId)->modelId(), juce::String (model.modelId));

            // The meters take a gain reduction from the dynamics, a level from the SSL 9000 J EQ
            // and the API 312, and nothing from the rest.
            const bool gainReduction
                = model.meterSource != kol::noMeterSource && !kol::isLevelSource (model.meterSource);
            EXPECT_EQ (module->grMeter() != nullptr, gainReduction);
            EXPECT_EQ (dynamic_cast<kol::LevelReadingSource*> (module.get()) != nullptr,
                kol::isLevelSource (model.meterSource));
        }
}

TEST (ModuleFactory, IndicesOutsideTheTableAndUnknownIdsBuildNothing)
{
    for (const auto stage : kol::chainStages)
        for (int outside : { -1, int (kol::modelsOf (stage).count), 1000 })
            EXPECT_EQ (kol::dspModelFactory().create (stage, outside), nullptr) << int (stage) << " " << outside;

    for (const char* id : { "", "eq", "eq.", "filter.clean", "eq.neve1073.hpfHz", "limiter.dbx160xx", "EQ.PULTEC" })
        EXPECT_EQ (kol::createModule (id), nullptr) << id;
}

TEST (ModuleFactory, SteppedFiltersRunOnTheConfigurationOfTheirModelId)
{
    for (const char* id : { "filter.neve1073", "filter.neve1081", "filter.hlf3c" })
    {
        auto module = kol::createModule (id);
        EXPECT_NE (dynamic_cast<kol::StepFilterModule*> (module.get()), nullptr) << id;
        EXPECT_EQ (module->modelId(), id);
    }
    // The UREI 565 has a configuration row but a module of its own.
    EXPECT_NE (dynamic_cast<kol::UreiFilterModule*> (kol::createModule ("filter.urei565").get()), nullptr);
}

} // namespace
