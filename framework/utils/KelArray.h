#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "framework/utils/KelRandom.h"

namespace Kelmont {

/// Helpers on arrays (grow, shrink, pop, random pick, shuffle). The operations that change the
/// length act on the caller's vector; positions outside the array give the element type's
/// default (null, 0, false) and leave it unchanged. Random picks draw from `KelRandom`.
struct KelArray {
    template <typename T>
    static void Add(std::vector<T>& aSource, T aValue) {
        aSource.push_back(std::move(aValue));
    }

    /// Nothing when aDelIndex is outside the array.
    template <typename T>
    static void RemoveAt(std::vector<T>& aSource, int aDelIndex) {
        if (IsInside(aSource, aDelIndex)) {
            aSource.erase(aSource.begin() + aDelIndex);
        }
    }

    /// Whether an element equals aValue: for pointers, whether the very same object is held.
    template <typename T>
    [[nodiscard]] static bool Contains(const std::vector<T>& aSource, const T& aValue) {
        return std::find(aSource.begin(), aSource.end(), aValue) != aSource.end();
    }

    /// The index of the first element the predicate accepts, else -1.
    template <typename T, typename Predicate>
    [[nodiscard]] static int FindIndex(const std::vector<T>& aSource, Predicate&& aClosure) {
        const auto it = std::find_if(aSource.begin(), aSource.end(), std::forward<Predicate>(aClosure));
        return it == aSource.end() ? -1 : static_cast<int>(it - aSource.begin());
    }

    template <typename T>
    [[nodiscard]] static T First(const std::vector<T>& aSource) {
        return aSource.empty() ? T{} : aSource.front();
    }
    template <typename T>
    [[nodiscard]] static T Last(const std::vector<T>& aSource) {
        return aSource.empty() ? T{} : aSource.back();
    }

    /// Removes and returns the element at aIndex; the default, array unchanged, when aIndex is
    /// outside it.
    template <typename T>
    static T Pop(std::vector<T>& aSource, int aIndex) {
        if (!IsInside(aSource, aIndex)) {
            return T{};
        }
        T value = std::move(aSource[static_cast<size_t>(aIndex)]);
        aSource.erase(aSource.begin() + aIndex);
        return value;
    }
    template <typename T>
    static T PopFirst(std::vector<T>& aSource) {
        return Pop(aSource, 0);
    }
    template <typename T>
    static T PopLast(std::vector<T>& aSource) {
        return Pop(aSource, static_cast<int>(aSource.size()) - 1);
    }

    /// The element at KelRandom::Range(0, length - 1); the default, drawing nothing, when empty.
    template <typename T>
    [[nodiscard]] static T GetRandom(const std::vector<T>& aSource) {
        return aSource.empty() ? T{} : aSource[static_cast<size_t>(RandomIndex(aSource))];
    }
    template <typename T>
    static T PopRandom(std::vector<T>& aSource) {
        return aSource.empty() ? T{} : Pop(aSource, RandomIndex(aSource));
    }

    /// In place: for i from length - 1 down to 1, j = KelRandom::Range(0, i), then i and j are
    /// exchanged. Arrays of 0 or 1 elements draw nothing.
    template <typename T>
    static void Shuffle(std::vector<T>& aSource) {
        for (int i = static_cast<int>(aSource.size()) - 1; i >= 1; --i) {
            const int j = KelRandom::Range(0, i);
            std::swap(aSource[static_cast<size_t>(i)], aSource[static_cast<size_t>(j)]);
        }
    }

    /// Nothing when the indexes are equal or either is outside the array.
    template <typename T>
    static void Swap(std::vector<T>& aSource, int aIndexA, int aIndexB) {
        if (aIndexA != aIndexB && IsInside(aSource, aIndexA) && IsInside(aSource, aIndexB)) {
            std::swap(aSource[static_cast<size_t>(aIndexA)], aSource[static_cast<size_t>(aIndexB)]);
        }
    }

    /// A shallow copy: the elements themselves are copied as values (pointers stay pointers).
    template <typename T>
    [[nodiscard]] static std::vector<T> Clone(const std::vector<T>& aSource) {
        return aSource;
    }

private:
    template <typename T>
    [[nodiscard]] static bool IsInside(const std::vector<T>& aSource, int aIndex) {
        return aIndex >= 0 && static_cast<size_t>(aIndex) < aSource.size();
    }
    template <typename T>
    [[nodiscard]] static int RandomIndex(const std::vector<T>& aSource) {
        return KelRandom::Range(0, static_cast<int>(aSource.size()) - 1);
    }
};

} // namespace Kelmont
