#include "dsp/ModuleFactory.h"

#include "dsp/filters/Ssl9kjFilterModule.h"
#include "dsp/filters/StepFilterModule.h"
#include "dsp/filters/UreiFilterModule.h"

#include <algorithm>

namespace kol
{

namespace
{
using Creator = std::unique_ptr<Module> (*)();

/** A stepped filter on configuration row `row`, limited to the last row of the table. */
template <int row>
std::unique_ptr<Module> makeStepFilter()
{
    const auto& rows = stepFilterConfigs();
    return std::make_unique<StepFilterModule> (rows[std::min (size_t (row), rows.size() - 1)]);
}

template <typename ModuleClass>
std::unique_ptr<Module> make()
{
    return std::make_unique<ModuleClass>();
}

/** By "routing.filterModel" index: "Empty", "SSL 9000 J", "Neve 1073", "Neve 1081",
    "Pultec HLF-3C", "UREI 565". */
constexpr Creator filterCreators[] = {
    nullptr,
    &make<Ssl9kjFilterModule>,
    &makeStepFilter<0>,
    &makeStepFilter<1>,
    &makeStepFilter<2>,
    &make<UreiFilterModule>,
};
} // namespace

std::unique_ptr<Module> createFilterModule (int model)
{
    if (model < 0 || model >= int (std::size (filterCreators)) || filterCreators[model] == nullptr)
        return nullptr;
    return filterCreators[model]();
}

} // namespace kol
