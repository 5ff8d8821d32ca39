/*
 * Sets up the shared limiter core as "limiter.dbx160" by passing its base class a constant
 * settings table.
 */
#include "dsp/dynamics/Dbx160Module.h"

#include "core/ChoiceLists.h"
#include "dsp/dynamics/DbxCoreSettings.h"

#include <limits>

namespace kol
{

namespace
{
const LimiterModelTable& modelTable()
{
    // Filled once, on first use; the initialisers are positional, so their order must follow
    // LimiterModelTable's members.
    static const LimiterModelTable t { "limiter.dbx160", dynamics::dbxFixedSettings(), dbx160Ratios.values,
        dbx160Ratios.count, 2, dynamics::dbxInfiniteSlope, dynamics::dbxThresholdOffsetDb,
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0.0f, true, 0.0f, nullptr, 0,
        0, false, 0.0f, 0.0f, 0.0f };
    return t;
}
} // namespace

Dbx160Module::Dbx160Module()
    : LimiterCoreModule (modelTable())
{
}

} // namespace kol
