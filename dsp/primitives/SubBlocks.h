#pragma once

#include <algorithm>

namespace kol
{

/** Calls fn (start, length) for consecutive pieces of a block, none longer than maxLength.
    Modules whose buffers are sized in prepare use it so that a host handing them a block
    longer than promised never makes them write past those buffers. Does nothing when
    maxLength is below 1. */
template <typename Fn> void forEachSubBlock (int numSamples, int maxLength, Fn&& fn)
{
    if (maxLength < 1)
        return;

    for (int start = 0; start < numSamples; start += maxLength)
        fn (start, std::min (maxLength, numSamples - start));
}

} // namespace kol
