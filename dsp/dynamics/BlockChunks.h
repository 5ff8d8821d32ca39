#pragma once

#include <algorithm>

namespace kol::dynamics
{

/** Samples per chunk of the chunked dynamics loops: small enough for stack arrays of levels,
    reductions and gains, long enough for the vectorised conversions to pay. */
constexpr int chunkSize = 64;

/** Calls chunk(start, length) for consecutive chunks of at most chunkSize samples covering
    0 .. n, so a model's per-chunk passes do not depend on the host's block size. */
template <typename Chunk> inline void forEachChunk (int n, Chunk&& chunk)
{
    for (int start = 0; start < n; start += chunkSize)
        chunk (start, std::min (chunkSize, n - start));
}

} // namespace kol::dynamics
