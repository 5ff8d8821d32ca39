#pragma once

#include <cstddef>

namespace kol
{

/** The entry of a constant step table at a switch position, the position first clamped to
    first..last (a stepped control never reads outside its table, whatever it is handed). */
template <typename T, std::size_t N>
constexpr T stepValue (const T (&table)[N], int step, int first = 0, int last = int (N) - 1) noexcept
{
    const int clamped = step < first ? first : (step > last ? last : step);
    return table[clamped];
}

} // namespace kol
