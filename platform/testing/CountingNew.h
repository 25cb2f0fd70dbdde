#pragma once
// Replaces the global operator new and delete of the executable that includes this header (in
// exactly one of its files) with ones that count every allocation, for tests and benchmarks that
// prove a frame allocates nothing. The GL driver's and SDL's own allocations go through malloc
// and are not counted.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Platform::CountingNew {

inline std::atomic<int64_t> gAllocations{0};

/// operator new calls since the start of the process.
inline int64_t Allocations() { return gAllocations.load(std::memory_order_relaxed); }

} // namespace Platform::CountingNew

void* operator new(std::size_t aSize) {
    Platform::CountingNew::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(aSize != 0 ? aSize : 1))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t aSize) { return operator new(aSize); }
void* operator new(std::size_t aSize, const std::nothrow_t& /*aTag*/) noexcept {
    Platform::CountingNew::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(aSize != 0 ? aSize : 1);
}
void* operator new[](std::size_t aSize, const std::nothrow_t& aTag) noexcept { return operator new(aSize, aTag); }
void* operator new(std::size_t aSize, std::align_val_t aAlignment) {
    Platform::CountingNew::gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(aAlignment);
    if (void* memory = std::aligned_alloc(alignment, (aSize + alignment - 1) / alignment * alignment))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t aSize, std::align_val_t aAlignment) { return operator new(aSize, aAlignment); }
// Every form above takes its memory from malloc, so every form of delete gives it back to free.
void operator delete(void* aMemory) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::size_t /*aSize*/) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::size_t /*aSize*/) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, const std::nothrow_t& /*aTag*/) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, const std::nothrow_t& /*aTag*/) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::align_val_t /*aAlignment*/) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::align_val_t /*aAlignment*/) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::size_t /*aSize*/, std::align_val_t /*aAlignment*/) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::size_t /*aSize*/, std::align_val_t /*aAlignment*/) noexcept { std::free(aMemory); }
