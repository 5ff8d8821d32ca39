#include "dsp/ModuleFactory.h"
#include "dsp/primitives/ModelTable.h"
#include "dsp/tape/Atr102TapeModule.h"
#include "dsp/tape/StuderA80Module.h"

namespace kol
{

namespace
{
// Index = the "routing.tapeModel" choice: 0 Studer A80, 1 Empty, 2 Ampex ATR-102.
constexpr std::array<ModuleCreator, 3> tapeModels { &makeModule<StuderA80Module>, nullptr,
    &makeModule<Atr102TapeModule> };
} // namespace

std::unique_ptr<Module> createTapeModule (int model)
{
    return createFromTable (tapeModels, model);
}

} // namespace kol
