#include "panels/kit/NeedleBallistics.h"

#include <cmath>

// A reading that is not finite is dropped rather than followed: one infinite or undefined
// reading would otherwise leave the shown value undefined for good, since every later step is
// computed from it.

float NeedleBallistics::next (float shown, float reading) const noexcept
{
    if (!std::isfinite (reading))
        return shown;
    return shown + (reading > shown ? rise : fall) * (reading - shown);
}

bool NeedleBallistics::moves (float shown, float next, float reading, float threshold) noexcept
{
    if (!std::isfinite (reading))
        return false;
    return std::abs (next - shown) > threshold || std::abs (reading - shown) > threshold;
}

bool NeedleBallistics::tick (float& shown, float reading, float threshold) const noexcept
{
    const auto moved = next (shown, reading);
    if (!moves (shown, moved, reading, threshold))
        return false;
    shown = moved;
    return true;
}
