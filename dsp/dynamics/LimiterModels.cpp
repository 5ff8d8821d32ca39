#include "dsp/ModuleFactory.h"

namespace kol
{

std::unique_ptr<Module> createLimiterModule (int)
{
    return nullptr;
}

} // namespace kol
