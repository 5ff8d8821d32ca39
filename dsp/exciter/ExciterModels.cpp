#include "dsp/ModuleFactory.h"

namespace kol
{

std::unique_ptr<Module> createExciterModule (int)
{
    return nullptr;
}

} // namespace kol
