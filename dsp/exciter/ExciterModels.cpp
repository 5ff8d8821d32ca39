#include "dsp/ModuleFactory.h"
#include "dsp/exciter/Aphex204ExciterModule.h"
#include "dsp/primitives/ModelTable.h"

namespace kol
{

namespace
{
// Index = the "routing.exciterModel" choice: 0 Aphex 204, 1 Empty.
constexpr std::array<ModuleCreator, 2> exciterModels { &makeModule<Aphex204ExciterModule>, nullptr };
} // namespace

std::unique_ptr<Module> createExciterModule (int model)
{
    return createFromTable (exciterModels, model);
}

} // namespace kol
