#include "dsp/ModuleFactory.h"

#include "dsp/dynamics/Fairchild670CompModule.h"
#include "dsp/dynamics/La2aOptoCompModule.h"
#include "dsp/dynamics/ModelCreators.h"
#include "dsp/dynamics/Neve2254CompModule.h"
#include "dsp/dynamics/Neve33609CompModule.h"
#include "dsp/dynamics/Ssl9kjDynModule.h"
#include "dsp/dynamics/SslgCompressorModule.h"
#include "dsp/dynamics/Urei1176CompModule.h"

namespace kol
{

namespace
{
using namespace dynamics;

// Index = "routing.compModel" choice; null = "Empty".
constexpr Creator compCreators[] = {
    create<SslgCompressorModule>,
    create<Neve2254CompModule>,
    nullptr,
    create<Neve33609CompModule>,
    create<Fairchild670CompModule>,
    create<La2aOptoCompModule>,
    create<Urei1176CompModule>,
    create<Ssl9kjDynModule>,
};
} // namespace

std::unique_ptr<Module> createCompModule (int model)
{
    return dynamics::createFromTable (compCreators, model);
}

} // namespace kol
