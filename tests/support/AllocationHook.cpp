// Replaces the global allocation functions of the test executables with counting versions.
// Counting is per thread and only while an AllocationCounter is alive on that thread, so a
// test can wrap exactly the calls that run on its "audio thread".

#include "support/AllocationHook.h"

#include <csignal>
#include <cstdlib>
#include <new>

#if !KOL_TSAN_BUILD // the thread sanitizer brings its own allocation functions

namespace
{
thread_local int armedDepth = 0;
thread_local std::size_t allocationCount = 0;
thread_local std::size_t freeCount = 0;

void* countedAllocate (std::size_t size)
{
    if (armedDepth > 0)
    {
        ++allocationCount;
        if (std::getenv ("KOL_ALLOCATION_TRAP") != nullptr) // stop in a debugger at the offending call
            std::raise (SIGTRAP);
    }

    if (size == 0)
        size = 1;

    if (void* p = std::malloc (size))
        return p;

    throw std::bad_alloc();
}

void* countedAlignedAllocate (std::size_t size, std::align_val_t alignment)
{
    if (armedDepth > 0)
        ++allocationCount;

    const auto align = static_cast<std::size_t> (alignment);
    const auto rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
    if (void* p = std::aligned_alloc (align, rounded))
        return p;

    throw std::bad_alloc();
}

void countedFree (void* p) noexcept
{
    if (p != nullptr && armedDepth > 0)
        ++freeCount;
    std::free (p);
}
} // namespace

// Exported, so that the plug-ins a test loads allocate through them too.
#define KOL_EXPORTED __attribute__ ((visibility ("default")))

KOL_EXPORTED void* operator new (std::size_t size)
{
    return countedAllocate (size);
}
KOL_EXPORTED void* operator new[] (std::size_t size)
{
    return countedAllocate (size);
}
KOL_EXPORTED void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return countedAllocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
KOL_EXPORTED void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return countedAllocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
KOL_EXPORTED void* operator new (std::size_t size, std::align_val_t a)
{
    return countedAlignedAllocate (size, a);
}
KOL_EXPORTED void* operator new[] (std::size_t size, std::align_val_t a)
{
    return countedAlignedAllocate (size, a);
}
KOL_EXPORTED void operator delete (void* p) noexcept
{
    countedFree (p);
}
KOL_EXPORTED void operator delete[] (void* p) noexcept
{
    countedFree (p);
}
KOL_EXPORTED void operator delete (void* p, std::size_t) noexcept
{
    countedFree (p);
}
KOL_EXPORTED void operator delete[] (void* p, std::size_t) noexcept
{
    countedFree (p);
}
KOL_EXPORTED void operator delete (void* p, std::align_val_t) noexcept
{
    countedFree (p);
}
KOL_EXPORTED void operator delete[] (void* p, std::align_val_t) noexcept
{
    countedFree (p);
}
KOL_EXPORTED void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    countedFree (p);
}
KOL_EXPORTED void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    countedFree (p);
}

#else
namespace
{
thread_local int armedDepth = 0;
thread_local std::size_t allocationCount = 0;
thread_local std::size_t freeCount = 0;
} // namespace
#endif

namespace kol::test
{

AllocationCounter::AllocationCounter()
{
    if (armedDepth++ == 0)
    {
        allocationCount = 0;
        freeCount = 0;
    }
}

AllocationCounter::~AllocationCounter()
{
    --armedDepth;
}

std::size_t AllocationCounter::allocations() const
{
    return allocationCount;
}
std::size_t AllocationCounter::frees() const
{
    return freeCount;
}

bool AllocationCounter::isCounting()
{
    return !KOL_TSAN_BUILD;
}

} // namespace kol::test
