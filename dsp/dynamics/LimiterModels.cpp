#include "dsp/ModuleFactory.h"

#include "dsp/dynamics/Altec436cModule.h"
#include "dsp/dynamics/Dbx160Module.h"
#include "dsp/dynamics/Dbx160xModule.h"
#include "dsp/dynamics/ModelCreators.h"
#include "dsp/dynamics/Neve2264LimiterModule.h"
#include "dsp/dynamics/Pye4060Module.h"

namespace kol
{

namespace
{
using namespace dynamics;

// Index = "routing.limiterModel" choice; null = "Empty".
constexpr Creator limiterCreators[] = {
    nullptr,
    create<Neve2264LimiterModule>,
    create<Altec436cModule>,
    create<Dbx160Module>,
    create<Dbx160xModule>,
    create<Pye4060Module>,
};
} // namespace

std::unique_ptr<Module> createLimiterModule (int model)
{
    return dynamics::createFromTable (limiterCreators, model);
}

} // namespace kol
