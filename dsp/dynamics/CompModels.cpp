/*
 * Maps a compressor choice number to a new module through a table of creators indexed by that
 * number, so entry order is part of the contract: 0 gives SslgCompressorModule, 2 is the null
 * entry and 7 gives Ssl9kjDynModule. Inserting an entry shifts every later choice.
 */
#include "dsp/ModuleFactory.h"

#include "dsp/dynamics/Fairchild670CompModule.h"
#include "dsp/dynamics/La2aOptoCompModule.h"
#include "dsp/dynamics/Neve2254CompModule.h"
#include "dsp/dynamics/Neve33609CompModule.h"
#include "dsp/dynamics/Ssl9kjDynModule.h"
#include "dsp/dynamics/SslgCompressorModule.h"
#include "dsp/dynamics/Urei1176CompModule.h"
#include "dsp/primitives/ModelTable.h"

namespace kol
{

namespace
{
// Index = "routing.compModel" choice; null = "Empty".
constexpr std::array<ModuleCreator, 8> compCreators {
    makeModule<SslgCompressorModule>,
    makeModule<Neve2254CompModule>,
    nullptr,
    makeModule<Neve33609CompModule>,
    makeModule<Fairchild670CompModule>,
    makeModule<La2aOptoCompModule>,
    makeModule<Urei1176CompModule>,
    makeModule<Ssl9kjDynModule>,
};
} // namespace

std::unique_ptr<Module> createCompModule (int model)
{
    return createFromTable (compCreators, model);
}

} // namespace kol
