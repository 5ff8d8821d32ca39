#include "dsp/ModuleFactory.h"

namespace kol
{

std::unique_ptr<Module> createTapeModule (int)
{
    return nullptr;
}

} // namespace kol
