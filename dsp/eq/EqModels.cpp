#include "dsp/ModuleFactory.h"

namespace kol
{

std::unique_ptr<Module> createEqModule (int)
{
    return nullptr;
}

} // namespace kol
