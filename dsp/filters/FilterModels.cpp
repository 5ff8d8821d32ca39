#include "dsp/ModuleFactory.h"

#include "dsp/filters/Ssl9kjFilterModule.h"
#include "dsp/filters/StepFilterModule.h"
#include "dsp/filters/UreiFilterModule.h"
#include "dsp/primitives/ModelTable.h"

#include <algorithm>

namespace kol
{

namespace
{
/** A stepped filter on configuration row `row`, limited to the last row of the table. */
template <std::size_t row> std::unique_ptr<Module> makeStepFilter()
{
    const auto& rows = stepFilterConfigs();
    return std::make_unique<StepFilterModule> (rows[std::min (row, rows.size() - 1)]);
}

/** By "routing.filterModel" index: "Empty", "SSL 9000 J", "Neve 1073", "Neve 1081",
    "Pultec HLF-3C", "UREI 565". */
constexpr std::array<ModuleCreator, 6> filterModels {
    nullptr,
    &makeModule<Ssl9kjFilterModule>,
    &makeStepFilter<0>,
    &makeStepFilter<1>,
    &makeStepFilter<2>,
    &makeModule<UreiFilterModule>,
};
} // namespace

std::unique_ptr<Module> createFilterModule (int model)
{
    return createFromTable (filterModels, model);
}

} // namespace kol
