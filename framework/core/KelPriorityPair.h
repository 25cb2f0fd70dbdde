#pragma once
#include <cstdint>
#include <memory>

#include "framework/core/ISystem.h"

namespace Kelmont {

/// One entry of a scenario's lists: a system seen through one of its interfaces, with the
/// priority it was added with. `Owner` keeps the system alive while it is listed (and while one of
/// its phase methods runs); `System` points into that same object.
template <class T>
struct KelPriorityPair {
    KelPriorityPair() = default;
    KelPriorityPair(T* aSystem, int aPriority, std::shared_ptr<ISystem> aOwner = {})
        : System(aSystem), Priority(aPriority), Owner(std::move(aOwner)) {}

    T* System = nullptr;
    int Priority = 0;
    std::shared_ptr<ISystem> Owner;
    std::uint64_t WalkStamp = 0; // the last phase walk that ran this entry
};

} // namespace Kelmont
