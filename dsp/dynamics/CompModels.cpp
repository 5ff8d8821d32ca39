#include "dsp/ModuleFactory.h"

namespace kol
{

std::unique_ptr<Module> createCompModule (int)
{
    return nullptr;
}

} // namespace kol
