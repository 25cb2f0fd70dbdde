// Counts the allocations of this test program, so a test can show that a path allocates nothing.
#include "tests/game/ui/menus/touch/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough: only the total matters, and no other data is published through it.
std::atomic<long> gAllocations{0};

// A failed request counts too, as the count comes first.
void* Allocate(std::size_t aSize) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so a zero size asks for 1 byte
    // and operator new still returns a pointer.
    if (void* memory = std::malloc(aSize != 0 ? aSize : 1))
        return memory;
    throw std::bad_alloc();
}

} // namespace

namespace TouchTest {

long Allocations() { return gAllocations.load(std::memory_order_relaxed); }

} // namespace TouchTest

void* operator new(std::size_t aSize) { return Allocate(aSize); }
void* operator new[](std::size_t aSize) { return Allocate(aSize); }
void operator delete(void* aMemory) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::size_t) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::size_t) noexcept { std::free(aMemory); }
// Doesn't go through Allocate, since a failure here must come back as null instead of an
// exception.
void* operator new(std::size_t aSize, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(aSize != 0 ? aSize : 1);
}
void* operator new[](std::size_t aSize, const std::nothrow_t& aTag) noexcept { return operator new(aSize, aTag); }
void operator delete(void* aMemory, const std::nothrow_t&) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, const std::nothrow_t&) noexcept { std::free(aMemory); }
