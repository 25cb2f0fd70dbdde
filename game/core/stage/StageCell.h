#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace Vexmire {

class Cacheable;

/// One cell of the stage-cache grid: the cacheable objects filed in it and not yet switched on,
/// whether it has been opened, and how many locks keep it from opening.
class StageCell {
public:
    bool isCreated = false;                     // opened; final for the grid's life
    int lockCount = 0;                          // locks held, >= 0
    std::vector<Platform::Ref<Cacheable>> list; // filed and still off; weak: an object destroyed meanwhile reads as none

    StageCell() = default;
    explicit StageCell(bool aIsLocked) : lockCount(aIsLocked ? 1 : 0) {}

    [[nodiscard]] bool IsLocked() const { return lockCount > 0; }
    void Lock() { ++lockCount; }
    /// Removes one lock; never below 0.
    void Unlock() {
        if (lockCount > 0) {
            --lockCount;
        }
    }
};

} // namespace Vexmire
