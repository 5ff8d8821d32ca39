#include "dsp/ModuleFactory.h"

#include "dsp/eq/Api550aEqModule.h"
#include "dsp/eq/Neve1073EqModule.h"
#include "dsp/eq/Neve1081EqModule.h"
#include "dsp/eq/PultecEqModule.h"
#include "dsp/eq/Ssl9kjEqModule.h"
#include "dsp/eq/Studer017EqModule.h"
#include "dsp/eq/TridentArangeEqModule.h"

#include <iterator>

namespace kol
{

namespace
{
template <typename ModuleClass> std::unique_ptr<Module> make()
{
    return std::make_unique<ModuleClass>();
}

using Creator = std::unique_ptr<Module> (*)();

/** The "routing.eqModel" choices in order; null for "Empty". */
constexpr Creator eqModels[] = {
    &make<PultecEqModule>, // "Pultec EQP-1A"
    &make<Api550aEqModule>, // "API 550A"
    &make<Neve1073EqModule>, // "Neve 1073"
    &make<TridentArangeEqModule>, // "Trident A-Range"
    &make<Ssl9kjEqModule>, // "SSL 9000 J"
    &make<Neve1081EqModule>, // "Neve 1081"
    nullptr, // "Empty"
    &make<Studer017EqModule>, // "Studer Input EQ"
};
} // namespace

std::unique_ptr<Module> createEqModule (int model)
{
    if (model < 0 || model >= int (std::size (eqModels)) || eqModels[model] == nullptr)
        return nullptr;
    return eqModels[model]();
}

} // namespace kol
