#include "dsp/ModuleFactory.h"

namespace kol
{

std::unique_ptr<Module> createPreampModule (int)
{
    return nullptr;
}

} // namespace kol
