#include "dsp/primitives/CpuFeatures.h"

namespace kol::cpu
{

namespace
{
bool detectAvx2() noexcept
{
    // Explicit, since this runs among the static initialisers, possibly before the runtime's.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}

const bool avx2 = detectAvx2();
} // namespace

bool hasAvx2() noexcept
{
    return avx2;
}

} // namespace kol::cpu
