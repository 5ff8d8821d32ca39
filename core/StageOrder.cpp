/*
 * Packs an order of five stages into one integer and unpacks it again, through factorial-base
 * digits that each count the smaller stages not yet placed.
 */
#include "core/StageOrder.h"

#include <cmath>

namespace kol::routing
{

StageOrder decodeStageOrder (float orderValue, bool eqCompSwap) noexcept
{
    constexpr StageOrder defaultOrder { 0, 1, 2, 3, 4 };

    if (!std::isfinite (orderValue))
        return defaultOrder;

    // Rounding comes before the range tests: -0.4 counts as rank 0 whatever the switch says, and
    // 119.5 gives the default.
    const float rounded = std::round (orderValue);
    if (rounded < 0.0f)
        return eqCompSwap ? StageOrder { 0, 2, 1, 3, 4 } : defaultOrder;
    if (rounded >= 120.0f)
        return defaultOrder;

    // Factorial number system: digits d0..d3 pick from the slots not yet placed.
    int rank = int (rounded);
    // Rank 6 yields the digits 0, 1, 0, 0 and so the order 0, 2, 1, 3, 4.
    const int radices[4] = { 24, 6, 2, 1 };
    int remaining[5] = { 0, 1, 2, 3, 4 };
    int left = 5;
    StageOrder order {};
    for (int k = 0; k < 4; ++k)
    {
        const int digit = rank / radices[k];
        rank %= radices[k];
        order[size_t (k)] = remaining[digit];
        for (int j = digit; j < left - 1; ++j)
            remaining[j] = remaining[j + 1];
        --left;
    }
    order[4] = remaining[0];
    return order;
}

int encodeStageOrder (const StageOrder& order) noexcept
{
    const int radices[4] = { 24, 6, 2, 1 };
    // Entries must be distinct and within 0 to 4, as they index this array unchecked.
    bool used[5] = {};
    int rank = 0;
    for (int k = 0; k < 4; ++k)
    {
        int position = 0;
        for (int s = 0; s < order[size_t (k)]; ++s)
            position += used[s] ? 0 : 1;
        used[order[size_t (k)]] = true;
        rank += radices[k] * position;
    }
    return rank;
}

} // namespace kol::routing
