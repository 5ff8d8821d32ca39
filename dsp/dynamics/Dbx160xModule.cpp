#include "dsp/dynamics/Dbx160xModule.h"

#include "dsp/dynamics/DbxCoreSettings.h"

#include <iterator>
#include <limits>

namespace kol
{

namespace
{
constexpr float ratios[] = { 1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 10.0f, 1.0e9f, -5.0f, -2.0f, -1.0f };

const LimiterModelTable& modelTable()
{
    static const LimiterModelTable t { "limiter.dbx160x", dynamics::dbxFixedSettings(), ratios,
        int (std::size (ratios)), 1, dynamics::dbxInfiniteSlope, dynamics::dbxThresholdOffsetDb,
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
