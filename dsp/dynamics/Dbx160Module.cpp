#include "dsp/dynamics/Dbx160Module.h"

#include "dsp/dynamics/DbxCoreSettings.h"

#include <iterator>
#include <limits>

namespace kol
{

namespace
{
constexpr float ratios[] = { 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 10.0f, 20.0f, 1.0e9f };

const LimiterModelTable& modelTable()
{
    static const LimiterModelTable t { "limiter.dbx160", dynamics::dbxFixedSettings(), ratios, int (std::size (ratios)),
        2, dynamics::dbxInfiniteSlope, dynamics::dbxThresholdOffsetDb, -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::infinity(), 0.0f, true, 0.0f, nullptr, 0, 0, false, 0.0f, 0.0f, 0.0f };
    return t;
}
} // namespace

Dbx160Module::Dbx160Module()
    : LimiterCoreModule (modelTable())
{
}

} // namespace kol
