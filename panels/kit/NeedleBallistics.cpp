/*
 * Steps a meter's shown value toward its reading; moves and follow both go through next, so the
 * repaint test and the step agree.
 */
#include "panels/kit/NeedleBallistics.h"

#include <algorithm>
#include <cmath>

namespace
{
float counted (float reading)
{
    return std::clamp (reading, -NeedleBallistics::readingLimit, NeedleBallistics::readingLimit);
}
} // namespace

NeedleBallistics::NeedleBallistics (Law l, float initial)
    : law (l)
    , value (initial)
{
}

float NeedleBallistics::next (float reading) const
{
    // std::clamp lets NaN through, and a NaN value would persist in later ticks.
    if (std::isnan (reading))
        return value;
    const auto r = counted (reading);
    // With rise 0.5, a shown 10 and a reading of 20 give 15.
    return value + (r - value) * (r > value ? law.rise : law.fall);
}

bool NeedleBallistics::moves (float reading) const
{
    if (std::isnan (reading))
        return false;
    return std::abs (next (reading) - value) > law.threshold
        || (law.chase && std::abs (counted (reading) - value) > law.threshold);
}

void NeedleBallistics::follow (float reading)
{
    value = next (reading);
}
