#include "core/StepFilterConfig.h"

#include "core/ChoiceLists.h"

#include <iterator>

namespace kol
{

namespace
{
/** The cut-offs of a step list, as a row holds them. */
template <std::size_t N> std::vector<float> cutoffsOf (const StepList<N>& steps)
{
    return { std::begin (steps.values), std::end (steps.values) };
}
} // namespace

const std::vector<StepFilterConfig>& stepFilterConfigs()
{
    // The Neve rows step with their equalisers' filter switches, the HLF-3C with its own.
    static const std::vector<StepFilterConfig> table {
        { "neve1073", "NEVE 1073", cutoffsOf (neqHpfFreqs), {}, false, 0, 0, 0, 0, 3, 2, "eq.neve1073.hpfHz", nullptr },
        { "neve1081", "NEVE 1081", cutoffsOf (n81HpfFreqs), cutoffsOf (n81LpfFreqs), false, 0, 0, 0, 0, 3, 2,
            "eq.neve1081.hpfHz", "eq.neve1081.lpfKhz" },
        { "hlf3c", "PULTEC HLF-3C", cutoffsOf (hlf3cHpfFreqs), cutoffsOf (hlf3cLpfFreqs), false, 0, 0, 0, 0, 2, 2,
            nullptr, nullptr },
        { "urei565", "UREI 565", {}, {}, true, 20, 200, 2000, 20000, 3, 3, nullptr, nullptr },
    };
    return table;
}

} // namespace kol
