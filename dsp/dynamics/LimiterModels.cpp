/*
 * Creates the module for the limiter slot's chosen model by looking the choice up in a table.
 * Position is the only link between choice and class, so moving an entry changes what an existing
 * index selects.
 */
#include "dsp/ModuleFactory.h"

#include "dsp/dynamics/Altec436cModule.h"
#include "dsp/dynamics/Dbx160Module.h"
#include "dsp/dynamics/Dbx160xModule.h"
#include "dsp/dynamics/Neve2264LimiterModule.h"
#include "dsp/dynamics/Pye4060Module.h"
#include "dsp/primitives/ModelTable.h"

namespace kol
{

namespace
{
// Index = "routing.limiterModel" choice; null = "Empty".
constexpr std::array<ModuleCreator, 6> limiterCreators {
    nullptr,
    makeModule<Neve2264LimiterModule>,
    makeModule<Altec436cModule>,
    makeModule<Dbx160Module>,
    makeModule<Dbx160xModule>,
    makeModule<Pye4060Module>,
};
} // namespace

std::unique_ptr<Module> createLimiterModule (int model)
{
    return createFromTable (limiterCreators, model);
}

} // namespace kol
