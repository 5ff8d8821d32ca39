/*
 * Expands the parameter ID list into a table and checks that each constant names a registered row
 * and that no two constants hold the same ID.
 */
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
// Stringising the name keeps the constant's identifier for the failure messages.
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
}

} // namespace
