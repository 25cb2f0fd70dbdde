#pragma once
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Gives the size of a level's stage-cache grid: `cols` x `rows` square cells of `cellSize`
/// world units, anchored at the world origin, rows growing upwards. One per level, on an entity
/// under "Contents". When its object wakes it switches on each direct child that was left off
/// (designers keep layers off while editing); grandchildren are left alone.
class StageCache : public Platform::SceneComponent {
public:
    int cols = 10;         // grid columns, > 0
    int rows = 10;         // grid rows, > 0
    float cellSize = 5.0f; // side of one cell in world units, > 0

    void OnWake() override;
    /// Switches on every direct child of this object whose own active flag is off.
    void ActivateLayers();

    static void Describe(Platform::TypeBuilder<StageCache>& aType);
};

} // namespace Vexmire
