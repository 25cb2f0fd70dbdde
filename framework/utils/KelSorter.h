#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

namespace Kelmont {

/// The two orders of `KelSorter<T>::Sort`.
struct KelSorterOrder {
    static constexpr int ASC = -1; // smallest key first
    static constexpr int DESC = 1; // largest key first
};

/// One (item, key) pair of a sorter.
template <typename T>
struct SorterData {
    float sortIndex = 0.0f; // the key
    T userData{};           // the item; not owned when it is a pointer

    SorterData() = default;
    SorterData(T aUserData, float aSortIndex) : sortIndex(aSortIndex), userData(std::move(aUserData)) {}
};

/// Keeps (item, float key) pairs and sorts them on demand. Callers keep one sorter, clear it,
/// add the candidates of the moment and read the items back in order. Pairs stay in the order
/// of `Add` until `Sort`; equal keys end in no fixed order.
template <typename T>
class KelSorter {
public:
    std::vector<SorterData<T>> list;

    void Add(T aUserData, float aSortIndex) { list.emplace_back(std::move(aUserData), aSortIndex); }

    /// Whether a pair holds this item; for pointer items that is identity.
    [[nodiscard]] bool Contains(const T& aUserData) const { return Find(aUserData) != list.end(); }

    /// Removes the first pair, in current order, that holds the item; nothing when none does.
    void Remove(const T& aUserData) {
        auto it = Find(aUserData);
        if (it != list.end()) {
            list.erase(it);
        }
    }

    /// Nothing when aIndex is outside [0, Count).
    void RemoveAt(int aIndex) {
        if (IsInside(aIndex)) {
            list.erase(list.begin() + aIndex);
        }
    }

    /// The item at aIndex; the item type's default when aIndex is outside [0, Count).
    [[nodiscard]] T GetAt(int aIndex) const { return IsInside(aIndex) ? list[static_cast<size_t>(aIndex)].userData : T{}; }
    [[nodiscard]] T operator[](int aIndex) const { return GetAt(aIndex); }

    /// Replaces the key at aIndex; nothing when aIndex is outside.
    void SetIndex(int aIndex, float aSortIndex) {
        if (IsInside(aIndex)) {
            list[static_cast<size_t>(aIndex)].sortIndex = aSortIndex;
        }
    }

    /// Orders the pairs by key: ASC (any negative order) smallest first, DESC (any positive
    /// order) largest first; 0 leaves the order as it is. A NaN key compares equal to every
    /// key, which no ordering can honour, so NaN pairs are moved behind all the others.
    void Sort(int aSortOrder = KelSorterOrder::ASC) {
        if (aSortOrder == 0) {
            return;
        }
        const auto numbered =
            std::stable_partition(list.begin(), list.end(), [](const SorterData<T>& aPair) { return !std::isnan(aPair.sortIndex); });
        if (aSortOrder < 0) {
            std::sort(list.begin(), numbered, [](const SorterData<T>& aX, const SorterData<T>& aY) { return aX.sortIndex < aY.sortIndex; });
        } else {
            std::sort(list.begin(), numbered, [](const SorterData<T>& aX, const SorterData<T>& aY) { return aX.sortIndex > aY.sortIndex; });
        }
    }

    void Clear() { list.clear(); }
    [[nodiscard]] int Count() const { return static_cast<int>(list.size()); }

private:
    [[nodiscard]] bool IsInside(int aIndex) const { return aIndex >= 0 && aIndex < Count(); }
    [[nodiscard]] auto Find(const T& aUserData) const {
        return std::find_if(list.begin(), list.end(), [&](const SorterData<T>& aPair) { return aPair.userData == aUserData; });
    }
    [[nodiscard]] auto Find(const T& aUserData) {
        return std::find_if(list.begin(), list.end(), [&](const SorterData<T>& aPair) { return aPair.userData == aUserData; });
    }
};

} // namespace Kelmont
