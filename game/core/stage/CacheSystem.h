#pragma once
#include <memory>
#include <vector>

#include "framework/core/DelayedCall.h"
#include "framework/core/ISystem.h"
#include "framework/core/KelEvent.h"
#include "framework/core/KelNode.h"
#include "framework/core/KelNodeList.h"
#include "framework/core/SystemPhases.h"
#include "game/core/nodes/CacheableNode.h"
#include "game/core/stage/CellPosition.h"
#include "game/core/stage/StageCache.h"
#include "game/core/stage/StageCell.h"
#include "platform/core/Vec2.h"

namespace Vexmire {

class CameraManager;

/// Keeps a level's cacheable objects switched off until the camera's view first reaches the
/// grid cell they stand in, then switches them on once and for all.
///
/// The grid is built when the level's `StageCache` node arrives; every cacheable node that
/// arrives after it is filed into the cell under its position and switched off. From 0.1 s after
/// `Initialize` each frame in which the view's corner cells change opens the cells of the view,
/// top row first. `Deinitialize` switches back on whatever is still filed in unopened cells, so a
/// torn-down level is left switched on. A level without a (usable) `StageCache` is left as the
/// scene has it.
///
/// The Gameplay scenario adds it at priority 1.
class CacheSystem : public Kelmont::ISystem,
                    public Kelmont::IInitializeSystem,
                    public Kelmont::IDeinitializeSystem,
                    public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 1; // in the Gameplay scenario

    static constexpr float kActivationDelay = 0.1f; // seconds of game time after Initialize

    std::shared_ptr<CameraManager> Camera; // injected: gives the view bounds

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Initialize() override;
    void Deinitialize() override;
    void Execute() override;

    /// Opens every cell of a world rectangle, top row down, left to right within a row.
    void CreateObjectsInRect(float aLeft, float aTop, float aRight, float aBottom);
    /// Switches on the objects of one cell and marks it created; nothing for an index outside the
    /// grid, a created cell or a locked one.
    void CreateObjectsInCell(int aIndex);
    /// One more (or one less) lock on every cell of a world rectangle, walked like CreateObjectsInRect.
    void LockArea(float aLeft, float aTop, float aRight, float aBottom);
    void UnlockArea(float aLeft, float aTop, float aRight, float aBottom);
    /// Nothing for an index outside the grid; unlocking never goes below 0.
    void LockCell(int aIndex);
    void UnlockCell(int aIndex);

    [[nodiscard]] bool IsActive() const { return _isActive; }
    [[nodiscard]] const std::vector<StageCell>& Cells() const { return _cells; }
    [[nodiscard]] int Cols() const { return _cols; }
    [[nodiscard]] int Rows() const { return _rows; }
    [[nodiscard]] float CellSize() const { return _cellSize; }
    /// The cell a world point falls in; points outside the grid land in the border cells.
    [[nodiscard]] CellPosition GetCellByPosition(float aX, float aY) const;
    [[nodiscard]] int GetCellIndex(int aCol, int aRow) const { return aCol + aRow * _cols; }
    [[nodiscard]] int GetCellIndexByPosition(float aX, float aY) const;
    [[nodiscard]] int GetCellIndexByPosition(Platform::Vec2 aPosition) const { return GetCellIndexByPosition(aPosition.x, aPosition.y); }
    [[nodiscard]] CellPosition GetCellByIndex(int aIndex) const;

    static void Describe(Platform::TypeBuilder<CacheSystem>& aType);

private:
    using StageCacheNode = Kelmont::KelNode<StageCache>;

    void StageCacheAddedHandler(StageCacheNode* aNode);
    void CacheableAddedHandler(CacheableNode* aNode);
    void ActivateHandler();
    template <class TVisit>
    void WalkRect(float aLeft, float aTop, float aRight, float aBottom, TVisit&& aVisit);
    [[nodiscard]] bool IsInside(int aIndex) const { return aIndex >= 0 && aIndex < static_cast<int>(_cells.size()); }

    std::shared_ptr<Kelmont::KelNodeList<StageCacheNode>> _cacheNodes;
    std::shared_ptr<Kelmont::KelNodeList<CacheableNode>> _cacheableNodes;
    Kelmont::KelEvent<StageCacheNode*>::HandlerId _cacheAddedId = 0;
    Kelmont::KelEvent<CacheableNode*>::HandlerId _cacheableAddedId = 0;
    std::shared_ptr<Kelmont::DelayedCall<>> _activation; // the pending switch-on after Initialize
    bool _isActive = false;
    std::vector<StageCell> _cells; // row-major: index = col + row x _cols
    CellPosition _curTopLeft;
    CellPosition _curBottomRight;
    CellPosition _lastTopLeft;
    CellPosition _lastBottomRight;
    int _cols = 10;
    int _rows = 10;
    float _cellSize = 0.5f;
};

} // namespace Vexmire
