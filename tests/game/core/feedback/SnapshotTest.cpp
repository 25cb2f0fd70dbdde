/*
 * Checks how sound snapshots are switched and blended, against a mixer built in memory. The
 * service tests drive two snapshots and let the mixer do the fade, while the manager tests blend a
 * list of snapshots and step the fade by hand. Both read the result in two ways: as the weights
 * per snapshot and as the level the mixer gives the "Game" group.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/feedback/SnapshotManager.h"
#include "game/core/feedback/SnapshotService.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using namespace Vexmire;
using Platform::AudioMixer;
using Platform::SceneObject;

namespace {

// A mixer whose snapshots put the "Game" group at a level that names them.
std::shared_ptr<AudioMixer> MakeMixer() {
    auto mixer = AudioMixer::Create("Master");
    mixer->AddGroup("Game");
    mixer->AddGroup("UI");
    // "Main" sets no level, so under it "Game" stays at 0. "UI" is given no level by any snapshot
    // and stays at 0 too.
    mixer->AddSnapshot("Main");
    mixer->SetSnapshotLevel(mixer->AddSnapshot("UiSoundsOnly"), "Game", -80.0f);
    mixer->SetSnapshotLevel(mixer->AddSnapshot("Menu"), "Game", -10.0f);
    mixer->SetSnapshotLevel(mixer->AddSnapshot("Inventory"), "Game", -20.0f);
    mixer->SetSnapshotLevel(mixer->AddSnapshot("Outdoor"), "Game", -30.0f);
    mixer->SetSnapshotLevel(mixer->AddSnapshot("Bunker"), "Game", -40.0f);
    return mixer;
}

class SnapshotTest : public ::Testing::FreshStateTest {
protected:
    // Builds a manager that has already started on the given snapshot. Mixer, list and start id
    // must be in place before OnStart, which reads them. The scene object owns the manager; the
    // caller gets a reference.
    SnapshotManager& MakeManager(SnapshotId aStart) {
        auto list = std::make_shared<SnapshotPreset>();
        // The order here is the order of Weights(): 0 menu, 1 inventory, 2 outdoor, 3 bunker.
        // EnvironmentFactory is not listed, which makes it the unknown id of a later test.
        list->snapshots = {{SnapshotId::GameMenu, "Menu"},
                           {SnapshotId::InventoryMenu, "Inventory"},
                           {SnapshotId::EnvironmentRegularOutdoor, "Outdoor"},
                           {SnapshotId::EnvironmentBunker, "Bunker"}};
        SceneObject& object = SceneObject::Create("Snapshots");
        auto& manager = object.AddComponent<SnapshotManager>();
        manager.mixer = mixer;
        manager.snapshotList = list;
        manager.currentSnapshot = aStart;
        manager.SetEnabled(false); // advanced by hand
        manager.OnStart();
        return manager;
    }

    Platform::TestHarness harness;
    std::shared_ptr<AudioMixer> mixer = MakeMixer();
};

} // namespace

TEST_F(SnapshotTest, UiSoundsOnlyAtZeroSecondsSwitchesAtOnceAndBack) {
    SnapshotService service;
    service.SetMixer(mixer);
    service.ToUiSoundsOnly(0.0f);
    // The weights are in the order main, UI sounds only.
    EXPECT_EQ(service.Weights(), (std::array<float, 2>{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Game"), -80.0f);
    EXPECT_FLOAT_EQ(mixer->GroupLevel("UI"), 0.0f);
    service.ToAllSounds(1.0f);
    // The weights name the target as soon as the switch is asked for, while the level still has a
    // second of fading ahead.
    EXPECT_EQ(service.Weights(), (std::array<float, 2>{1.0f, 0.0f}));
    mixer->Advance(0.5f);
    // The fade is linear in level: halfway from -80 to 0 is -40.
    EXPECT_NEAR(mixer->GroupLevel("Game"), -40.0f, 1e-3f);
    mixer->Advance(0.5f);
    EXPECT_NEAR(mixer->GroupLevel("Game"), 0.0f, 1e-3f);
}

TEST_F(SnapshotTest, TheManagerStartsOnItsSnapshotAndFadesToTheNext) {
    SnapshotManager& manager = MakeManager(SnapshotId::InventoryMenu);
    EXPECT_EQ(manager.Weights(), (std::vector<float>{0, 1, 0, 0}));
    EXPECT_FLOAT_EQ(mixer->GroupLevel("Game"), -20.0f);
    manager.SetSnapshot(SnapshotId::EnvironmentBunker, 4.0f);
    // The current id changes at once, before the fade has moved at all.
    EXPECT_EQ(manager.currentSnapshot, SnapshotId::EnvironmentBunker);
    EXPECT_EQ(manager.LastGameplaySnapshot(), SnapshotId::EnvironmentBunker);
    // The second argument of SetSnapshot is a speed and not a duration: 4 x 0.125 s = 0.5, so half
    // the weight has passed from inventory to bunker.
    manager.Advance(0.125f); // delta 0.5
    EXPECT_NEAR(manager.Weights()[1], 0.5f, 1e-5f);
    EXPECT_NEAR(manager.Weights()[3], 0.5f, 1e-5f);
    // The cap of 200 steps, 20 simulated seconds, makes a fade that never settles fail the test
    // instead of hanging it.
    for (int i = 0; i < 200 && manager.IsAnimating(); ++i)
        manager.Advance(0.1f);
    EXPECT_FALSE(manager.IsAnimating());
    // Compared exactly, so a finished fade has to land on 0 and 1 and not merely near them.
    EXPECT_EQ(manager.Weights(), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_NEAR(mixer->GroupLevel("Game"), -40.0f, 1e-3f);
}

TEST_F(SnapshotTest, AnUnknownIdChangesNothing) {
    SnapshotManager& manager = MakeManager(SnapshotId::GameMenu);
    manager.SetSnapshot(SnapshotId::EnvironmentFactory, 4.0f);
    EXPECT_EQ(manager.currentSnapshot, SnapshotId::GameMenu);
    EXPECT_FALSE(manager.IsAnimating());
    EXPECT_EQ(manager.LastGameplaySnapshot(), SnapshotId::GameMenu);
    EXPECT_EQ(manager.Weights(), (std::vector<float>{1, 0, 0, 0}));
    EXPECT_EQ(manager.GetIndex(SnapshotId::EnvironmentFactory), -1);
}

TEST_F(SnapshotTest, ARetargetedFadeLeavesTheFirstSnapshotItsPartialWeight) {
    SnapshotManager& manager = MakeManager(SnapshotId::GameMenu);
    manager.SetSnapshot(SnapshotId::InventoryMenu, 4.0f);
    manager.Advance(0.125f);
    manager.SetSnapshot(SnapshotId::EnvironmentRegularOutdoor, 4.0f);
    // Retargeting halfway puts the snapshot that was fading in at full weight and fades on from
    // there. The first one is now neither source nor target, so it keeps its 0.5 to the end.
    EXPECT_NEAR(manager.Weights()[0], 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(manager.Weights()[1], 1.0f);
    EXPECT_FLOAT_EQ(manager.Weights()[2], 0.0f);
    for (int i = 0; i < 200 && manager.IsAnimating(); ++i)
        manager.Advance(0.1f);
    EXPECT_NEAR(manager.Weights()[0], 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(manager.Weights()[2], 1.0f);
}

TEST_F(SnapshotTest, GroupsAndTheLastGameplaySnapshot) {
    SnapshotManager& manager = MakeManager(SnapshotId::GameMenu);
    manager.SetLastGameplaySnapshot(SnapshotId::EnvironmentBunker);
    manager.SetLastGameplaySnapshot(SnapshotId::InventoryMenu); // not an environment: kept
    EXPECT_EQ(manager.LastGameplaySnapshot(), SnapshotId::EnvironmentBunker);
    // The gameplay group resolves to the remembered environment, here the bunker, while the
    // inventory group maps straight to its own id.
    manager.SetGroup(SnapshotGroup::Gameplay);
    EXPECT_EQ(manager.currentSnapshot, SnapshotId::EnvironmentBunker);
    manager.SetGroup(SnapshotGroup::InventoryMenu);
    EXPECT_EQ(manager.currentSnapshot, SnapshotId::InventoryMenu);
}

TEST_F(SnapshotTest, AManagerWithoutAListAssertsAndIgnoresSwitches) {
    // The break count is shared by the whole process, so it is cleared before this test relies on
    // it.
    Platform::LogSink::ResetDebugBreakCount();
    SceneObject& object = SceneObject::Create("Snapshots");
    auto& manager = object.AddComponent<SnapshotManager>();
    Platform::ScopedLogCapture log;
    manager.OnStart();
    EXPECT_TRUE(log.Contains("`SnapshotList` is not assigned for the `SnapshotManager`!"));
    EXPECT_GE(Platform::LogSink::DebugBreakCount(), 1);
    manager.SetSnapshot(SnapshotId::InventoryMenu, 4.0f);
    // No start id was assigned here, so this is the default value, left as it was by the ignored
    // switch.
    EXPECT_EQ(manager.currentSnapshot, SnapshotId::GameMenu);
}
