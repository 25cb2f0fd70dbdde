#pragma once
#include <vector>

#include "framework/utils/KelArray.h"

namespace Kelmont {

/// The list forms of the array helpers: on an empty list or a bad index every operation gives
/// the element type's default and leaves the list unchanged. Lists and arrays are both vectors
/// here, so these forward to `KelArray`.
struct ListExtension {
    template <typename T>
    [[nodiscard]] static std::vector<T> Clone(const std::vector<T>& aList) {
        return KelArray::Clone(aList);
    }
    template <typename T>
    [[nodiscard]] static T First(const std::vector<T>& aList) {
        return KelArray::First(aList);
    }
    template <typename T>
    [[nodiscard]] static T Last(const std::vector<T>& aList) {
        return KelArray::Last(aList);
    }
    template <typename T>
    [[nodiscard]] static T GetRandom(const std::vector<T>& aList) {
        return KelArray::GetRandom(aList);
    }
    template <typename T>
    static T Pop(std::vector<T>& aList, int aIndex) {
        return KelArray::Pop(aList, aIndex);
    }
    template <typename T>
    static T PopFirst(std::vector<T>& aList) {
        return KelArray::PopFirst(aList);
    }
    template <typename T>
    static T PopLast(std::vector<T>& aList) {
        return KelArray::PopLast(aList);
    }
    template <typename T>
    static T PopRandom(std::vector<T>& aList) {
        return KelArray::PopRandom(aList);
    }
    template <typename T>
    static void Shuffle(std::vector<T>& aList) {
        KelArray::Shuffle(aList);
    }
    template <typename T>
    static void Swap(std::vector<T>& aList, int aIndexA, int aIndexB) {
        KelArray::Swap(aList, aIndexA, aIndexB);
    }
};

} // namespace Kelmont
