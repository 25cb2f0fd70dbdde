#pragma once
#include <cstdint>
#include <limits>
#include <vector>

namespace Vexmire::RecordArrays {

// Record arrays take their length from the stored document, so every index is checked against
// the array itself, never against the length a fresh record has.

template <class T>
[[nodiscard]] bool Has(const std::vector<T>& aArray, int aIndex) {
    return aIndex >= 0 && static_cast<size_t>(aIndex) < aArray.size();
}

/// The element, or aFallback for an index outside the array.
template <class T>
[[nodiscard]] T At(const std::vector<T>& aArray, int aIndex, T aFallback) {
    return Has(aArray, aIndex) ? aArray[static_cast<size_t>(aIndex)] : aFallback;
}

/// A sum of ints that saturates at the int32 range instead of overflowing (edited saves).
[[nodiscard]] inline int32_t Saturate(int64_t aSum) {
    if (aSum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (aSum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(aSum);
}

[[nodiscard]] inline int32_t Sum(const std::vector<int32_t>& aArray) {
    int64_t sum = 0;
    for (const int32_t value : aArray)
        sum += value;
    return Saturate(sum);
}

} // namespace Vexmire::RecordArrays
