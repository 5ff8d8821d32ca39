/*
 * Holds the step filter table against the parameter registry: a filter looks up its frequency by
 * the parameter's choice index, so both lists need the same length and order. Rows are tied to
 * their parameters by ID, either one given in the row or one derived from the row's name.
 */
#include "core/StepFilterConfig.h"
#include "core/ParameterRegistry.h"

#include <gtest/gtest.h>

namespace
{

// An ID given in the row wins; otherwise "hlf3c" with highPass set becomes "filter.hlf3c.hpf".
juce::String stepParameter (const kol::StepFilterConfig& row, bool highPass)
{
    const char* explicitId = highPass ? row.hpfParamId : row.lpfParamId;
    if (explicitId != nullptr)
        return explicitId;
    return juce::String ("filter.") + row.id + (highPass ? ".hpf" : ".lpf");
}

TEST (StepFilterConfigs, FourRowsInOrderBuiltOnce)
{
    const auto& table = kol::stepFilterConfigs();
    ASSERT_EQ (table.size(), 4u);
    EXPECT_EQ (&table, &kol::stepFilterConfigs());
    EXPECT_STREQ (table[0].id, "neve1073");
    EXPECT_STREQ (table[1].id, "neve1081");
    EXPECT_STREQ (table[2].id, "hlf3c");
    EXPECT_STREQ (table[3].id, "urei565");
    EXPECT_TRUE (table[0].lpfSteps.empty());
    EXPECT_TRUE (table[3].continuous);
    EXPECT_EQ (stepParameter (table[2], true), "filter.hlf3c.hpf");
    EXPECT_EQ (stepParameter (table[2], false), "filter.hlf3c.lpf");
}

TEST (StepFilterConfigs, StepListsMatchTheirStepParameters)
{
    for (const auto& row : kol::stepFilterConfigs())
    {
        // A continuous row has no switch positions to compare.
        if (row.continuous)
            continue;

        for (bool highPass : { true, false })
        {
            const auto& steps = highPass ? row.hpfSteps : row.lpfSteps;
            // An empty list means no stepped filter on that side, as with the low-pass of
            // "neve1073".
            if (steps.empty())
                continue;

            const auto id = stepParameter (row, highPass);
            SCOPED_TRACE (id);
            const auto* param = kol::findParameter (id);
            ASSERT_NE (param, nullptr);
            ASSERT_EQ (param->numChoices, int (steps.size()));
            // Position 0 is the off position and holds 0, which is why the label check below
            // starts at 1.
            EXPECT_STREQ (param->choices[0], "OFF");
            EXPECT_EQ (steps[0], 0.0f);

            // Each label names its step's frequency ("1.5k" = 1500).
            for (size_t i = 1; i < steps.size(); ++i)
            {
                juce::String label (param->choices[i]);
                const float hz = label.endsWithChar ('k') ? label.dropLastCharacters (1).getFloatValue() * 1000.0f
                                                          : label.getFloatValue();
                EXPECT_FLOAT_EQ (steps[i], hz) << label;
            }
        }
    }
}

} // namespace
