#include "dsp/ModuleFactory.h"

namespace kol
{

std::unique_ptr<Module> createFilterModule (int)
{
    return nullptr;
}

} // namespace kol
