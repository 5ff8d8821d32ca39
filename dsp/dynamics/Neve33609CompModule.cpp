#include "dsp/dynamics/Neve33609CompModule.h"

namespace kol
{

namespace
{
const NeveModelTable modelTable { "comp.neve33609", "limLevelDb", true, 3.0, 2.0, { 0.15, 0.5 }, { 0.08, 2.0 },
    { 0.2, 0.8 }, { 0.05, 8.0 }, false, true, 0.0035, false, false };
} // namespace

Neve33609CompModule::Neve33609CompModule()
    : NeveDiodeBridgeModule (modelTable)
{
}

} // namespace kol
