#pragma once

#include <cstddef>

namespace kol::vst3
{

/** True when a component state block is safe to hand to the framework's VST3 client.

    The client appends a trailer to every state it saves: eight zero bytes, its private data (a
    value tree in the framework's binary form), the private data's size as a little-endian
    64-bit integer and the identifier "JUCEPrivateData". When it restores a block that ends with
    that identifier it trusts the size and the tree as they stand: a size larger than the block
    sends it reading outside the block, and a tree whose counts are corrupt makes it reserve or
    loop over billions of entries. A block whose trailer is damaged is therefore refused whole;
    a block without a trailer goes to the processor as it is, which checks its own part. */
bool stateTrailerIsSound (const char* data, std::size_t size) noexcept;

/** The length of the processor's own part of a block whose trailer is sound (or absent): the
    bytes the client hands the processor, before the zeros, the private data, its size and the
    identifier; the whole block when it has no trailer. */
std::size_t processorPartSize (const char* data, std::size_t size) noexcept;

} // namespace kol::vst3
