/*
 * Checks CacheSystem, which keeps objects of a level switched off until the camera comes near. A
 * StageCache supplies a grid, cacheables that arrive later are switched off and filed in the cell
 * of their position, and a cell switches its objects on when the view reaches it. Order matters
 * throughout: the grid must exist before an object arrives, and opening begins a tenth of a second
 * after the engine is initialized. Locks hold cells closed, and deinitializing releases what is
 * still filed. Two short tests at the end cover Cacheable and StageCache alone.
 */
#include <gtest/gtest.h>

#include "game/core/stage/Cacheable.h"
#include "game/core/stage/CacheSystem.h"
#include "game/core/stage/StageCache.h"
#include "platform/core/LogSink.h"
#include "tests/game/core/stage/StageFixture.h"

using StageTest::StageFixture;
using Vexmire::CellPosition;

namespace {
class CacheSystemTest : public StageFixture {};
} // namespace

TEST_F(CacheSystemTest, PositionsOutsideTheGridLandInTheBorderCells) {
    AddStageCache(10, 10, 5.0f);
    struct Case {
        float x, y;
        CellPosition expected;
    };
    // A cell is the coordinate divided by the cell size, rounded down and clamped to the grid: 70
    // / 5 = 14 becomes row 9, and 4.99 stays in column 0 while 5.0 starts row 1. The 1e30 values
    // need clamping before the conversion to int, because converting a float that does not fit is
    // undefined.
    const Case cases[] = {
        {-3.0f, 70.0f, {0, 9}}, {0.0f, 0.0f, {0, 0}},    {4.99f, 5.0f, {0, 1}},  {49.9f, 49.9f, {9, 9}},
        {50.0f, 0.0f, {9, 0}},  {-1e30f, 1e30f, {0, 9}}, {12.5f, -0.1f, {2, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_system->GetCellByPosition(c.x, c.y), c.expected) << c.x << ", " << c.y;
    }
    // The index runs along the rows: column + row * columns, so (0, 9) gives 0 + 9 * 10 = 90, and
    // 37 splits back into column 7, row 3.
    EXPECT_EQ(_system->GetCellIndexByPosition(-3.0f, 70.0f), 90);
    EXPECT_EQ(_system->GetCellByIndex(90), (CellPosition{0, 9}));
    EXPECT_EQ(_system->GetCellByIndex(37), (CellPosition{7, 3}));
}

TEST_F(CacheSystemTest, CacheablesArrivingAfterTheStageCacheAreFiledAndSwitchedOff) {
    auto& early = AddCacheable("Early", 7.0f, 7.0f);
    AddStageCache(10, 10, 5.0f);
    ASSERT_EQ(_system->Cells().size(), 100u);
    auto& zombie = AddCacheable("Zombie", -3.0f, 70.0f);
    auto& free = AddCacheable("Free", 7.0f, 7.0f, false);
    EXPECT_FALSE(zombie.IsActive());
    EXPECT_FALSE(IsOn(zombie));
    EXPECT_EQ(_system->Cells()[90].list.size(), 1u);
    EXPECT_TRUE(IsOn(early)); // came before the grid: left as the scene has it
    EXPECT_TRUE(IsOn(free));
    // Both Early and Free stand in cell 1 + 1 * 10 = 11. It stays empty because one came before
    // the grid and the other is not allowed into the cache.
    EXPECT_TRUE(_system->Cells()[11].list.empty());
}

TEST_F(CacheSystemTest, NothingOpensWithinATenthOfASecondOfInitialize) {
    AddStageCache(10, 10, 5.0f);
    auto& zombie = AddCacheable("Zombie", 12.0f, 12.0f);
    LookAt(12.0f, 12.0f);
    // The camera already shows the zombie before the engine starts, so nothing but the delay can
    // be keeping it off.
    _camera->Update();
    Kelmont::KelEngine::Initialize();
    _harness.Step(5); // 0.083 s
    EXPECT_FALSE(_system->IsActive());
    EXPECT_FALSE(IsOn(zombie));
    // 8 frames in total are 0.133 s, past the tenth of a second.
    _harness.Step(3);
    EXPECT_TRUE(_system->IsActive());
    EXPECT_TRUE(IsOn(zombie));
    EXPECT_TRUE(zombie.IsActive());
    EXPECT_TRUE(_system->Cells()[2 + 2 * 10].isCreated);
    // Opening a cell empties its list and sets isCreated, so its objects are handed over once.
    EXPECT_TRUE(_system->Cells()[2 + 2 * 10].list.empty());
}

TEST_F(CacheSystemTest, CellsOpenAsTheViewReachesThemTopRowFirst) {
    AddStageCache(10, 10, 5.0f);
    // The 2 x 2 view centred on (5, 5) covers cells (0..1, 0..1).
    AddCacheable("Bottom Left", 2.0f, 2.0f);
    AddCacheable("Bottom Right", 7.0f, 2.0f);
    AddCacheable("Top Left", 2.0f, 7.0f);
    AddCacheable("Top Right", 7.0f, 7.0f);
    auto& distant = AddCacheable("Distant", 27.0f, 27.0f);
    InitializeAndActivate();
    // Whatever was switched on during activation is forgotten, so the record holds just what the
    // move to (5, 5) opens.
    _switchedOn.clear();
    LookAt(5.0f, 5.0f);
    _harness.Step(2);
    // Rows open from the top down and each row from left to right, which is not the order in which
    // the objects were filed.
    EXPECT_EQ(_switchedOn, (std::vector<std::string>{"Top Left", "Top Right", "Bottom Left", "Bottom Right"}));
    EXPECT_FALSE(IsOn(distant));
    LookAt(27.0f, 27.0f);
    _harness.Step(2);
    EXPECT_TRUE(IsOn(distant));
}

TEST_F(CacheSystemTest, ViewsBeyondTheGridOpenTheBorderCells) {
    AddStageCache(10, 10, 5.0f);
    auto& left = AddCacheable("Left", 1.0f, 22.0f);
    auto& corner = AddCacheable("Corner", 48.0f, 48.0f);
    InitializeAndActivate();
    // The view spans x from -41 to -39, which clamps to column 0, and y from 21 to 23, which is
    // row 4, the cell of Left. Moving to (400, 400) clamps to cell (9, 9) in the same way.
    LookAt(-40.0f, 22.0f);
    _harness.Step(2);
    EXPECT_TRUE(IsOn(left));
    EXPECT_FALSE(IsOn(corner));
    LookAt(400.0f, 400.0f);
    _harness.Step(2);
    EXPECT_TRUE(IsOn(corner));
}

TEST_F(CacheSystemTest, AnObjectFiledIntoAnOpenedCellStaysOff) {
    AddStageCache(10, 10, 5.0f);
    InitializeAndActivate();
    LookAt(12.0f, 12.0f);
    _harness.Step(2);
    ASSERT_TRUE(_system->Cells()[22].isCreated);
    // Cell 22 has already been opened, and an opened cell is not opened again, so an object filed
    // there now is switched off and stays off.
    auto& late = AddCacheable("Late", 12.0f, 12.0f);
    _harness.Step(5);
    EXPECT_FALSE(IsOn(late));
}

TEST_F(CacheSystemTest, LocksCountAndALockedCellOpensOnTheNextCornerChange) {
    AddStageCache(10, 10, 5.0f);
    auto& zombie = AddCacheable("Zombie", 12.0f, 12.0f);
    _system->LockCell(22);
    // Two locks need two unlocks; the single one below leaves the count at 1 and the cell closed.
    _system->LockCell(22);
    _system->UnlockCell(22);
    EXPECT_TRUE(_system->Cells()[22].IsLocked());
    // Unlocking a cell that is not locked stops at zero. A negative count would swallow a later
    // lock.
    _system->UnlockCell(21);
    _system->UnlockCell(21);
    EXPECT_EQ(_system->Cells()[21].lockCount, 0);
    // Indices outside 0 to 99 are ignored on both ends, so callers may pass a cell beyond the
    // grid.
    _system->LockCell(-1);
    _system->LockCell(100);
    InitializeAndActivate();
    LookAt(12.0f, 12.0f);
    _harness.Step(2);
    EXPECT_FALSE(IsOn(zombie));
    _system->UnlockCell(22);
    // Cells are examined when the corner cells of the view change, not on each frame, so unlocking
    // alone opens nothing.
    _harness.Step(3); // the view stays in the same corner cells: nothing new opens
    EXPECT_FALSE(IsOn(zombie));
    LookAt(13.0f, 12.0f); // same cells still
    _harness.Step(2);
    EXPECT_FALSE(IsOn(zombie));
    // The view now spans x from 13.5 to 15.5, columns 2 to 3. That change makes the system walk
    // the whole view again, including cell 22, which it passed over while locked.
    LookAt(14.5f, 12.0f); // the right edge crosses into the next column
    _harness.Step(2);
    EXPECT_TRUE(IsOn(zombie));
}

TEST_F(CacheSystemTest, AreaLocksCoverEveryCellOfTheRectangle) {
    AddStageCache(10, 10, 5.0f);
    // The arguments are left, top, right, bottom. From 0 to 9 with cells of 5 covers columns 0 to
    // 1 and rows 0 to 1, which are the indices 0, 1, 10 and 11.
    _system->LockArea(0.0f, 9.0f, 9.0f, 0.0f);
    for (int index : {0, 1, 10, 11}) {
        EXPECT_EQ(_system->Cells()[static_cast<size_t>(index)].lockCount, 1) << index;
    }
    EXPECT_EQ(_system->Cells()[2].lockCount, 0);
    // An upside-down rectangle walks nothing.
    _system->LockArea(0.0f, 0.0f, 9.0f, 9.0f);
    EXPECT_EQ(_system->Cells()[0].lockCount, 1);
    EXPECT_EQ(_system->Cells()[11].lockCount, 1);
    _system->UnlockArea(0.0f, 9.0f, 9.0f, 0.0f);
    // The area was locked once, so this second unlock finds the counts at zero and must leave them
    // there.
    _system->UnlockArea(0.0f, 9.0f, 9.0f, 0.0f);
    EXPECT_EQ(_system->Cells()[11].lockCount, 0);
}

TEST_F(CacheSystemTest, DeinitializeSwitchesOnWhatIsStillFiledAndStops) {
    AddStageCache(10, 10, 5.0f);
    auto& seen = AddCacheable("Seen", 12.0f, 12.0f);
    auto& unseen = AddCacheable("Unseen", 32.0f, 32.0f);
    InitializeAndActivate();
    LookAt(12.0f, 12.0f);
    _harness.Step(2);
    ASSERT_TRUE(IsOn(seen));
    // Seen has left the cache because its cell was opened, so the game now decides its state and
    // Deinitialize must not overrule it.
    seen.SetIsActive(false); // switched off by play
    Kelmont::KelEngine::Deinitialize();
    EXPECT_FALSE(_system->IsActive());
    EXPECT_TRUE(IsOn(unseen));
    EXPECT_FALSE(IsOn(seen)); // its cell was opened: left as it is
    // Deinitialize switches on the objects of cell 6 + 6 * 10 = 66 without marking it opened or
    // emptying its list.
    EXPECT_FALSE(_system->Cells()[66].isCreated);
    EXPECT_EQ(_system->Cells()[66].list.size(), 1u);
}

TEST_F(CacheSystemTest, ADeinitializeBeforeTheActivationCancelsIt) {
    AddStageCache(10, 10, 5.0f);
    auto& zombie = AddCacheable("Zombie", 12.0f, 12.0f);
    LookAt(12.0f, 12.0f);
    Kelmont::KelEngine::Initialize();
    // 2 frames are 0.033 s, so the activation is still pending when Deinitialize arrives.
    _harness.Step(2);
    Kelmont::KelEngine::Deinitialize();
    EXPECT_TRUE(IsOn(zombie));
    // Deinitialize has switched the zombie on; it is turned off again so that an activation that
    // was not cancelled would show during the 20 frames, 0.33 s, that follow.
    zombie.SetIsActive(false);
    _harness.Step(20);
    EXPECT_FALSE(_system->IsActive());
    EXPECT_FALSE(IsOn(zombie));
}

TEST_F(CacheSystemTest, ASecondStageCacheReplacesTheGrid) {
    AddStageCache(10, 10, 5.0f);
    AddCacheable("Zombie", 12.0f, 12.0f);
    // The new grid has 4 * 3 = 12 cells and takes over nothing from the old one, so the zombie is
    // no longer filed anywhere.
    AddStageCache(4, 3, 2.0f, "Second Stage");
    EXPECT_EQ(_system->Cells().size(), 12u);
    EXPECT_EQ(_system->Cols(), 4);
    EXPECT_FLOAT_EQ(_system->CellSize(), 2.0f);
    for (const auto& cell : _system->Cells())
        EXPECT_TRUE(cell.list.empty());
}

// A cell size of 0 would divide by zero: the level is treated as having no cache.
TEST_F(CacheSystemTest, AnUnusableGridWarnsOnceAndLeavesTheLevelAsItIs) {
    struct Case {
        int cols, rows;
        float cellSize;
    };
    const Case cases[] = {{10, 10, 0.0f}, {10, 10, -5.0f}, {0, 10, 5.0f}, {10, -1, 5.0f}};
    for (const Case& c : cases) {
        // Each case needs a new system in an empty engine, or the grid and warnings of the
        // previous case would mix into this one.
        Kelmont::KelEngine::Shutdown();
        _system = std::make_shared<Vexmire::CacheSystem>();
        _system->Camera = _camera;
        Kelmont::KelEngine::Add(_system, 1);
        Platform::ScopedLogCapture log;
        AddStageCache(c.cols, c.rows, c.cellSize, "Broken Stage");
        auto& zombie = AddCacheable("Zombie", 12.0f, 12.0f);
        EXPECT_EQ(log.Count("[CacheSystem] The stage cache of `Broken Stage`"), 1);
        EXPECT_TRUE(_system->Cells().empty());
        EXPECT_TRUE(IsOn(zombie));
        InitializeAndActivate();
        LookAt(12.0f, 12.0f);
        _harness.Step(3);
        Kelmont::KelEngine::Deinitialize();
        EXPECT_TRUE(IsOn(zombie));
        // The count is taken again after a full run from initialize to deinitialize: the warning
        // belongs to the arrival of the stage cache and must not repeat per frame or per object.
        EXPECT_EQ(log.Count("[CacheSystem]"), 1);
    }
}

TEST_F(CacheSystemTest, ALevelWithoutAStageCacheIsLeftAloneSilently) {
    Platform::ScopedLogCapture log;
    auto& zombie = AddCacheable("Zombie", 12.0f, 12.0f);
    InitializeAndActivate();
    LookAt(12.0f, 12.0f);
    _harness.Step(3);
    // With no grid there are no cells to index, so these direct calls must return without touching
    // the empty list and without a warning.
    _system->CreateObjectsInCell(0);
    _system->CreateObjectsInRect(0.0f, 50.0f, 50.0f, 0.0f);
    Kelmont::KelEngine::Deinitialize();
    EXPECT_TRUE(IsOn(zombie));
    EXPECT_EQ(log.Count("[CacheSystem]"), 0);
}

TEST_F(CacheSystemTest, AnObjectDestroyedWhileFiledIsSkipped) {
    AddStageCache(10, 10, 5.0f);
    auto& gone = AddCacheable("Gone", 12.0f, 12.0f);
    // Kept is filed behind Gone in the same cell, so the walk has to get past the destroyed object
    // to reach it.
    auto& kept = AddCacheable("Kept", 12.0f, 12.0f);
    Platform::Destroy(&gone.GetSceneObject());
    // The frame lets the destruction go through before the cell's list is walked.
    _harness.Step(1);
    Kelmont::KelEngine::Deinitialize();
    EXPECT_TRUE(IsOn(kept));
}

TEST_F(CacheSystemTest, RemovingTheSystemDropsTheGridAndStopsFiling) {
    AddStageCache(10, 10, 5.0f);
    // Removal also ends the filing, so an object that arrives afterwards is left on instead of
    // being switched off with nobody to open its cell.
    Kelmont::KelEngine::Remove(*_system);
    EXPECT_TRUE(_system->Cells().empty());
    auto& zombie = AddCacheable("Zombie", 12.0f, 12.0f);
    EXPECT_TRUE(IsOn(zombie));
}

TEST(Cacheable, SwitchesItsObjectWithItsFlag) {
    Platform::TestHarness harness;
    Platform::SceneObject& object = Platform::SceneObject::Create("Crate");
    auto& cacheable = object.AddComponent<Vexmire::Cacheable>();
    // The flag starts false before any SetIsActive call and reflects the object from the first
    // call on.
    EXPECT_FALSE(cacheable.IsActive());
    EXPECT_TRUE(cacheable.allowPlaceToCache);
    cacheable.SetIsActive(false);
    EXPECT_FALSE(object.IsActiveSelf());
    cacheable.SetIsActive(true);
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_TRUE(cacheable.IsActive());
}

TEST(StageCache, SwitchesOnItsDirectChildrenWhenItWakes) {
    Platform::TestHarness harness;
    Platform::SceneObject& stage = Platform::SceneObject::Create("Stage");
    // The stage is inactive while the component is added, which delays its waking until the
    // SetActive(true) below.
    stage.SetActive(false);
    Platform::SceneObject& layer = Platform::SceneObject::Create("Layer", &stage.GetTransform());
    layer.SetActive(false);
    Platform::SceneObject& deep = Platform::SceneObject::Create("Deep", &layer.GetTransform());
    deep.SetActive(false);
    stage.AddComponent<Vexmire::StageCache>();
    EXPECT_FALSE(layer.IsActiveSelf());
    stage.SetActive(true);
    EXPECT_TRUE(layer.IsActiveSelf());
    // Only direct children are switched on; Deep, one level further down, keeps its own flag.
    EXPECT_FALSE(deep.IsActiveSelf());
}
