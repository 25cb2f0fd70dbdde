/*
 * Keeps a level's objects switched off until the camera's view reaches their part of a grid. A
 * stage cache node builds the grid, each cacheable node that follows is filed in the cell under
 * its position and deactivated, and Initialize starts the delay after which Execute begins to
 * follow the camera. A cell's objects are switched on once and are not switched off again when the
 * view leaves. Deinitialize switches on whatever was never reached. An empty `_cells` means that
 * there is no cache, and filing and area walks then do nothing.
 */
#include "game/core/stage/CacheSystem.h"

#include <cmath>
#include <string>

#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/stage/Cacheable.h"

namespace Vexmire {

using Kelmont::K;

namespace {

// floor(aValue / aCellSize) clamped to 0 .. aCount - 1, without ever converting an out-of-range
// (or NaN) float to int.
int CellCoordinate(float aValue, float aCellSize, int aCount) {
    // With cells of 10 and a count of 5, 25 gives 2, -3 gives 0 and 70 gives 4.
    const float cell = std::floor(aValue / aCellSize);
    // Written as a negated comparison because NaN fails every ordering test and so ends up in cell
    // 0.
    if (!(cell > 0.0f)) {
        return 0;
    }
    if (cell >= static_cast<float>(aCount)) {
        return aCount - 1;
    }
    return static_cast<int>(cell);
}

} // namespace

void CacheSystem::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr) {
        Kelmont::DI::Inject(this);
    }
    // The lists must be held before the handlers are added, and both ids kept, since
    // RemovedFromEngine needs them to unsubscribe.
    _cacheNodes = Kelmont::KelEngine::GetNodes<StageCacheNode>();
    _cacheableNodes = Kelmont::KelEngine::GetNodes<CacheableNode>();
    _cacheAddedId = _cacheNodes->EventNodeAdded.Add([this](StageCacheNode* aNode) { StageCacheAddedHandler(aNode); });
    _cacheableAddedId = _cacheableNodes->EventNodeAdded.Add([this](CacheableNode* aNode) { CacheableAddedHandler(aNode); });
    _curTopLeft = {0, 0};
    _curBottomRight = {0, 0};
    _lastTopLeft.Reset();
    _lastBottomRight.Reset();
    _cells.clear();
    _isActive = false;
}

void CacheSystem::RemovedFromEngine() {
    // A pending activation and both handlers hold a raw `this`, so they are cancelled and removed
    // before the lists are let go. The null checks allow a call without an earlier AddedToEngine.
    if (_activation != nullptr) {
        _activation->Kill();
        _activation.reset();
    }
    if (_cacheNodes != nullptr) {
        _cacheNodes->EventNodeAdded.Remove(_cacheAddedId);
    }
    if (_cacheableNodes != nullptr) {
        _cacheableNodes->EventNodeAdded.Remove(_cacheableAddedId);
    }
    _cacheNodes.reset();
    _cacheableNodes.reset();
    _cells.clear();
    _cells.shrink_to_fit();
}

// A grid whose sizes cannot be divided by (a cell size of 0, a negative or non-finite one, no
// columns or rows) leaves the level without a cache: nothing is filed, nothing is switched off.
void CacheSystem::StageCacheAddedHandler(StageCacheNode* aNode) {
    const StageCache& cache = *aNode->Component1;
    // Cleared before the sizes are checked, so a refused grid also drops the previous one and
    // leaves no cells behind.
    _cells.clear();
    if (!(cache.cellSize > 0.0f) || !std::isfinite(cache.cellSize) || cache.cols <= 0 || cache.rows <= 0) {
        K::Warning("[CacheSystem] The stage cache of `" + cache.GetSceneObject().GetName() + "` has " + std::to_string(cache.cols) + " x " +
                   std::to_string(cache.rows) + " cells of size " + std::to_string(cache.cellSize) +
                   "; the level is left without a cache and its objects as the scene has them.");
        return;
    }
    _cols = cache.cols;
    _rows = cache.rows;
    _cellSize = cache.cellSize;
    // Both factors are widened first, so the product is not computed in int, where large grids
    // could overflow.
    _cells.assign(static_cast<size_t>(_cols) * static_cast<size_t>(_rows), StageCell(false));
}

void CacheSystem::CacheableAddedHandler(CacheableNode* aNode) {
    Cacheable* cacheable = aNode->Cacheable;
    // Without a grid the object keeps its active state, so the stage cache has to be added before
    // the objects it should manage.
    if (cacheable == nullptr || !cacheable->allowPlaceToCache || _cells.empty()) {
        return;
    }
    const Platform::Vec3 position = aNode->Entity->Position();
    // Taken once, when the node is added: an object that moves later stays filed under its first
    // cell. Positions beyond the grid are clamped, so such objects land in a border cell.
    const int index = GetCellIndexByPosition(position.x, position.y);
    if (!IsInside(index)) {
        return;
    }
    _cells[static_cast<size_t>(index)].list.emplace_back(cacheable);
    cacheable->SetIsActive(false);
}

void CacheSystem::Initialize() {
    if (_activation != nullptr) {
        _activation->Kill();
    }
    // The weak pointer lets the delayed call notice that the system is gone before it touches
    // `this`. It is filled only if a shared_ptr owns the system; otherwise it counts as expired
    // and activation never happens.
    std::weak_ptr<ISystem> self = weak_from_this();
    _activation = Kelmont::KelDelayed::Call(kActivationDelay, [this, self] {
        if (!self.expired()) {
            ActivateHandler();
        }
    });
}

void CacheSystem::ActivateHandler() {
    _activation.reset();
    _isActive = true;
    // Corners remembered from an earlier run must not make the first view look unchanged.
    _lastTopLeft.Reset();
    _lastBottomRight.Reset();
}

void CacheSystem::Deinitialize() {
    // A level torn down before its activation must not become active afterwards.
    if (_activation != nullptr) {
        _activation->Kill();
        _activation.reset();
    }
    for (StageCell& cell : _cells) {
        // Created cells have already switched their objects on and emptied their lists. Locks are
        // not consulted here, so objects in locked cells come back too.
        if (cell.isCreated) {
            continue;
        }
        for (const Platform::Ref<Cacheable>& cacheable : cell.list) {
            if (Cacheable* alive = cacheable.Get()) {
                alive->SetIsActive(true);
            }
        }
    }
    _isActive = false;
}

void CacheSystem::Execute() {
    if (!_isActive || Camera == nullptr) {
        return;
    }
    _curTopLeft = GetCellByPosition(Camera->LeftBound(), Camera->TopBound());
    _curBottomRight = GetCellByPosition(Camera->RightBound(), Camera->BottomBound());
    // Compares cells, not positions: with cells of 10, a left bound moving from 12 to 18 stays in
    // column 1 and causes no walk.
    if (_curTopLeft == _lastTopLeft && _curBottomRight == _lastBottomRight) {
        return;
    }
    CreateObjectsInRect(Camera->LeftBound(), Camera->TopBound(), Camera->RightBound(), Camera->BottomBound());
    _lastTopLeft = _curTopLeft;
    _lastBottomRight = _curBottomRight;
}

template <class TVisit>
void CacheSystem::WalkRect(float aLeft, float aTop, float aRight, float aBottom, TVisit&& aVisit) {
    if (_cells.empty()) {
        return;
    }
    const CellPosition a = GetCellByPosition(aLeft, aTop);
    const CellPosition b = GetCellByPosition(aRight, aBottom);
    // Rows grow with y, so the top edge has the higher row and the loop counts down. With cells of
    // 10, a top of 25 and a bottom of 5 visit rows 2, 1 and 0. Swapped top and bottom edges in
    // different rows visit nothing.
    for (int row = a.row; row >= b.row; --row) {
        for (int col = a.col; col <= b.col; ++col) {
            aVisit(GetCellIndex(col, row));
        }
    }
}

void CacheSystem::CreateObjectsInRect(float aLeft, float aTop, float aRight, float aBottom) {
    WalkRect(aLeft, aTop, aRight, aBottom, [this](int aIndex) { CreateObjectsInCell(aIndex); });
}

void CacheSystem::CreateObjectsInCell(int aIndex) {
    if (!IsInside(aIndex)) {
        return;
    }
    StageCell& cell = _cells[static_cast<size_t>(aIndex)];
    // A locked cell is skipped without being marked created, so a later walk can still switch it
    // on after it is unlocked.
    if (cell.isCreated || cell.IsLocked()) {
        return;
    }
    for (const Platform::Ref<Cacheable>& cacheable : cell.list) {
        // The list holds Refs, so an object destroyed while it waited yields null and is passed
        // over.
        if (Cacheable* alive = cacheable.Get()) {
            alive->SetIsActive(true);
        }
    }
    cell.isCreated = true;
    cell.list.clear();
}

// Locks every cell the rectangle touches, not just those fully inside. Objects that are already
// switched on stay on.
void CacheSystem::LockArea(float aLeft, float aTop, float aRight, float aBottom) {
    WalkRect(aLeft, aTop, aRight, aBottom, [this](int aIndex) { LockCell(aIndex); });
}

// Only lifts the locks; the objects wait for the next walk by CreateObjectsInRect.
void CacheSystem::UnlockArea(float aLeft, float aTop, float aRight, float aBottom) {
    WalkRect(aLeft, aTop, aRight, aBottom, [this](int aIndex) { UnlockCell(aIndex); });
}

void CacheSystem::LockCell(int aIndex) {
    if (IsInside(aIndex)) {
        _cells[static_cast<size_t>(aIndex)].Lock();
    }
}

void CacheSystem::UnlockCell(int aIndex) {
    if (IsInside(aIndex)) {
        _cells[static_cast<size_t>(aIndex)].Unlock();
    }
}

CellPosition CacheSystem::GetCellByPosition(float aX, float aY) const {
    // Clamping makes any point map to a real cell once a grid exists, so a view beyond the level's
    // edge still covers the border cells.
    return {CellCoordinate(aX, _cellSize, _cols), CellCoordinate(aY, _cellSize, _rows)};
}

int CacheSystem::GetCellIndexByPosition(float aX, float aY) const {
    const CellPosition cell = GetCellByPosition(aX, aY);
    return GetCellIndex(cell.col, cell.row);
}

// Cells are numbered row by row: with 5 columns, index 13 is column 3 of row 2. Needs a grid, as
// it divides by `_cols`.
CellPosition CacheSystem::GetCellByIndex(int aIndex) const { return {aIndex % _cols, aIndex / _cols}; }

void CacheSystem::Describe(Platform::TypeBuilder<CacheSystem>& aType) {
    aType.Name("CacheSystem");
    // Filled by the injection in AddedToEngine; while it is null, Execute does nothing.
    aType.Field("Camera", &CacheSystem::Camera).Inject();
}

} // namespace Vexmire
