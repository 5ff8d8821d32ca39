#pragma once

#include <cstddef>

namespace kol::test
{

/** Counts heap allocations and frees made on the calling thread while an instance is alive.
    Used around audio-thread code, which must never touch the heap. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

    /** Allocations (operator new, malloc-backed) counted so far. */
    std::size_t allocations() const;
    /** Frees (operator delete) counted so far. */
    std::size_t frees() const;

    /** False in the thread-sanitizer build, whose own allocator cannot be replaced: nothing
        is counted there, and allocation checks are left to the other builds. */
    static bool isCounting();
};

} // namespace kol::test
