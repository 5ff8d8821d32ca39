#pragma once

#include <array>

namespace kol::routing
{

/** The processing order of the five movable stages (ChainSlot numbers). */
using StageOrder = std::array<int, 5>;

/** The order that "routing.order" (raw value) and "routing.eqCompSwap" select: below 0 the
    swap switch decides; 0 to 119 is the rank of a permutation in lexicographic order; 120 or
    more, or a value that is not a number, gives the default order. */
StageOrder decodeStageOrder (float orderValue, bool eqCompSwap) noexcept;

/** The "routing.order" rank of an order (the inverse of the decode for 0 to 119). */
int encodeStageOrder (const StageOrder& order) noexcept;

} // namespace kol::routing
