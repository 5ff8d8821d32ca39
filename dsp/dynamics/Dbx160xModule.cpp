/*
 * Sets up the shared limiter core as "limiter.dbx160x" through a constant settings table.
 */
#include "dsp/dynamics/Dbx160xModule.h"

#include "core/ChoiceLists.h"
#include "dsp/dynamics/DbxCoreSettings.h"

#include <limits>

namespace kol
{

namespace
{
const LimiterModelTable& modelTable()
{
    // Besides the ID and ratio list, this differs from the dbx 160 table in two values: 1 instead
    // of 2, and 5.0f instead of 0.0f.
    static const LimiterModelTable t { "limiter.dbx160x", dynamics::dbxFixedSettings(), dbx160xRatios.values,
        dbx160xRatios.count, 1, dynamics::dbxInfiniteSlope, dynamics::dbxThresholdOffsetDb,
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0.0f, true, 5.0f, nullptr, 0,
        0, false, 0.0f, 0.0f, 0.0f };
    return t;
}
} // namespace

Dbx160xModule::Dbx160xModule()
    : LimiterCoreModule (modelTable())
{
}

} // namespace kol
