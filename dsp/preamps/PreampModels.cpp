#include "dsp/ModuleFactory.h"
#include "dsp/preamps/Api312PreampModule.h"
#include "dsp/preamps/Neve1073Module.h"
#include "dsp/preamps/Ssl9kjPreModule.h"
#include "dsp/primitives/ModelTable.h"

namespace kol
{

namespace
{
// Index = the "routing.preampModel" choice: 0 Neve 1073, 1 API 312, 2 Empty, 3 SSL 9000 J.
constexpr std::array<ModuleCreator, 4> preampModels { &makeModule<Neve1073Module>, &makeModule<Api312PreampModule>,
    nullptr, &makeModule<Ssl9kjPreModule> };
} // namespace

std::unique_ptr<Module> createPreampModule (int model)
{
    return createFromTable (preampModels, model);
}

} // namespace kol
