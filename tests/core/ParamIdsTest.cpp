#include "core/ParamIds.h"
#include "core/ParameterRegistry.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

struct NamedId
{
    const char* name;
    const juce::String* value;
};

const std::vector<NamedId>& everyConstant()
{
#define KOL_LIST_PARAM_ID(name, literal) NamedId { #name, &kol::id::name },
    static const std::vector<NamedId> all { KOL_PARAM_ID_LIST (KOL_LIST_PARAM_ID) };
#undef KOL_LIST_PARAM_ID
    return all;
}

TEST (ParamIds, EveryConstantNamesADistinctRegisteredRow)
{
    std::set<juce::String> seen;
    for (const auto& c : everyConstant())
    {
        EXPECT_NE (kol::findParameter (*c.value), nullptr) << c.name << " = " << c.value->toStdString();
        EXPECT_TRUE (seen.insert (*c.value).second) << c.name;
    }
    EXPECT_EQ (seen.size(), 193u);
}

TEST (ParamIds, ConstantsWhoseNameDiffersFromTheirId)
{
    EXPECT_EQ (kol::id::pre312Ratio, "preamp.api312.ratio31");
    EXPECT_EQ (kol::id::fc670Threshold, "comp.fairchild670.acThresholdDb");
    EXPECT_EQ (kol::id::sslgScHpf, "comp.sslg.sidechainHpf");
    EXPECT_EQ (kol::id::tapeDrive, "tape.a80.inputDrive");
    EXPECT_EQ (kol::id::n81HpHz, "eq.neve1081.hpfHz");
}

TEST (ParamIds, StateTags)
{
    EXPECT_EQ (kol::state::rootTag, "KolvariumState");
    EXPECT_EQ (kol::state::abSlotTagA, "AB_A");
    EXPECT_EQ (kol::state::abSlotTagB, "AB_B");
}

} // namespace
