#pragma once

namespace kol::cpu
{

/** True where the CPU runs AVX2, decided once at load time so that the audio thread never
    meets a first-use guard. The wider loops that ask give results bit-identical to the SSE2
    ones, so the answer only changes the speed. */
bool hasAvx2() noexcept;

} // namespace kol::cpu
