/*
 * Checks what happens when a Health reaches zero: the thing leaves the engine and the level, or
 * goes back to its pool, with the sound, loot, statistics or revive screen that its death calls
 * for. Tests build an inactive object with `MakeThing`, add what the case needs, `Wake` it into
 * the engine, set its health to zero and step the harness, since the system acts during a frame
 * and not inside SetValue. Derived fixtures add a dropper pool, or the menu and services behind
 * the hero's death. Time runs at eight frames a second, so 0.25 s is two frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/pools/KelPoolContainer.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Priority.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameModeService.h"
#include "game/core/states/GameStateService.h"
#include "game/level/ActionList.h"
#include "game/level/PhysicRope.h"
#include "game/player/combat/EliminateSystem.h"
#include "game/player/body/PlayerInput.h"
#include "game/player/combat/Health.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Dropper.h"
#include "game/progress/AchievementsService.h"
#include "game/progress/TrackService.h"
#include "game/ui/screens/ReviveController.h"
#include "platform/core/LogSink.h"
#include "tests/game/player/combat/CombatFixture.h"
#include "tests/game/player/loot/LootFixture.h"

namespace {

using namespace Vexmire;

class EliminateSystemTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        // The base comes first because it sets up the engine and clock that the system is added
        // to.
        CombatFixture::SetUp();
        Kelmont::KelEngine::Add(std::make_shared<EliminateSystem>(), EliminateSystem::kPriority);
    }

    // A rope of three links, each an entity with a health of 5.
    PhysicRope& Rope() {
        Platform::SceneObject& object = Platform::SceneObject::Create("Rope");
        auto& rope = object.AddComponent<PhysicRope>();
        PhysicRopeSegment* previous = nullptr;
        for (int i = 0; i < 3; ++i) {
            // Links are made as children of the rope, so tests reach them by index through
            // Children(), in the order 0, 1, 2.
            Platform::SceneObject& link = MakeThing("Link" + std::to_string(i), 5.0f, &object.GetTransform());
            auto& segment = link.AddComponent<PhysicRopeSegment>();
            segment.rope = &rope;
            segment.isFirst = i == 0;
            // Both directions are joined here, while the new link is still inactive: the second
            // pass sets link 1's prev to link 0 and link 0's next to link 1. The ends keep a null
            // prev or next.
            if (previous != nullptr) {
                segment.prev = previous;
                previous->next = &segment;
            }
            previous = &segment;
            Wake(link);
        }
        _harness->Step();
        return rope;
    }
};

// Health of 2 out of 5 must change nothing; only zero breaks the rope. The dead link is cut from
// both neighbours, which stay active as two loose pieces.
TEST_F(EliminateSystemTest, ALinkWhoseHealthRunsOutBreaksItsRopeThereAndLeaves) {
    PhysicRope& rope = Rope();
    const auto& links = rope.GetSceneObject().Children();
    auto* middle = links[1]->GetComponent<PhysicRopeSegment>();
    links[1]->GetComponent<Health>()->SetValue(2.0f);
    _harness->Step();
    EXPECT_FALSE(rope.IsBroken());
    EXPECT_TRUE(links[1]->IsActiveSelf());

    links[1]->GetComponent<Health>()->SetValue(0.0f);
    _harness->Step();
    EXPECT_TRUE(rope.IsBroken());
    EXPECT_FALSE(links[1]->IsActiveSelf());
    EXPECT_EQ(middle->prev.Get(), nullptr);
    EXPECT_EQ(links[0]->GetComponent<PhysicRopeSegment>()->next.Get(), nullptr);
    EXPECT_EQ(links[2]->GetComponent<PhysicRopeSegment>()->prev.Get(), nullptr);
    EXPECT_TRUE(links[0]->IsActiveSelf());
    EXPECT_TRUE(links[2]->IsActiveSelf());
}

// The lid has an entity but no Health of its own, so it can leave the engine only because its
// parent died.
TEST_F(EliminateSystemTest, ADeadThingLeavesTheEngineWithItsSubtreeAndIsSwitchedOff) {
    Platform::SceneObject& crate = MakeThing("Crate", 5.0f);
    Platform::SceneObject& lid = Platform::SceneObject::Create("Lid", &crate.GetTransform());
    auto& lidEntity = lid.AddComponent<Kelmont::KelEntity>();
    Kelmont::KelEngine::AddEntity(lidEntity);
    Wake(crate).SetValue(0.0f);
    _harness->Step();
    EXPECT_FALSE(crate.IsActiveSelf());
    EXPECT_FALSE(crate.GetComponent<Kelmont::KelEntity>()->IsAddedToEngine());
    EXPECT_FALSE(lidEntity.IsAddedToEngine());
}

// Two separate guards are tested: isImmortal on the statue, and Immortal on the pushed thing,
// which is lifted later. Both healths are already at zero, so nothing but the guard keeps them.
TEST_F(EliminateSystemTest, AnImmortalThingOrOneKeptByAPendingPushStays) {
    Platform::SceneObject& statue = MakeThing("Statue", 5.0f);
    Platform::SceneObject& pushed = MakeThing("Pushed", 5.0f);
    Wake(statue).isImmortal = true;
    statue.GetComponent<Health>()->SetValue(0.0f);
    Health& pending = Wake(pushed);
    pending.SetValue(0.0f);
    pending.Immortal = true;
    _harness->Step(4);
    EXPECT_TRUE(statue.IsActiveSelf());
    EXPECT_TRUE(pushed.IsActiveSelf());
    // Health is not set again after this. The zero from before the guard was lifted is enough for
    // the thing to go on the next frame.
    pending.Immortal = false; // the push cleared the guard
    _harness->Step();
    EXPECT_FALSE(pushed.IsActiveSelf());
    EXPECT_TRUE(statue.IsActiveSelf());
}

// The pool holds a single copy, so its count goes from 1 to 0 when the shell is taken and back to
// 1 when the kill returns it.
TEST_F(EliminateSystemTest, APooledThingGoesBackToItsPool) {
    std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached("shell");
    root->SetActive(false);
    root->AddComponent<Kelmont::KelPoolable>();
    root->AddComponent<Health>().maxHealthRange = {1.0f, 1.0f};
    Kelmont::KelPoolPreset::Item item;
    item.prefab = std::make_shared<Platform::Template>(std::move(root));
    item.initialSize = 1;
    Kelmont::KelPoolContainer* pool = Kelmont::KelPool::Add(item);
    // The pool is looked up by the name of the template's root object, "shell".
    Platform::SceneObject* shell = Kelmont::KelPool::Get("shell", {});
    ASSERT_NE(shell, nullptr);
    Health& health = Wake(*shell);
    health.Reset();
    health.SetValue(0.0f);
    ASSERT_EQ(pool->Count(), 0);
    _harness->Step();
    EXPECT_EQ(pool->Count(), 1);
}

// Which kill sound plays: `Headshot` for a headshot, `Kill` otherwise (the probe answers one id).
TEST_F(EliminateSystemTest, AHeadshotKillPlaysHeadshotAndOtherKillsPlayKill) {
    // A case pairs the kind of kill with the one sound id the target can answer. The two rows with
    // 0 sounds matter as much as the others: they show that the wrong id is not asked for as well.
    struct Case {
        bool headshot;
        SoundId preset;
        int sounds;
    };
    for (const Case& c : {Case{true, SoundId::Headshot, 1}, Case{false, SoundId::Headshot, 0}, Case{false, SoundId::Kill, 1},
                          Case{true, SoundId::Kill, 0}}) {
        // SoundsTaken reads how many copies are missing from the pool, and a sound of an earlier
        // round may still be out, so each round is measured from its own start.
        const int before = SoundsTaken();
        Platform::SceneObject& target = MakeThing("Target", 5.0f);
        AddProbePresets(target, c.preset);
        Health& health = Wake(target);
        health.Headshot = c.headshot;
        health.SetValue(0.0f);
        _harness->Step();
        EXPECT_EQ(SoundsTaken() - before, c.sounds) << "headshot " << c.headshot << " preset " << static_cast<int>(c.preset);
    }
}

// The loot dropper pool: droppers named "dropper" with an inventory.
class EliminateLootTest : public EliminateSystemTest {
protected:
    void SetUp() override {
        EliminateSystemTest::SetUp();
        droppers = LootTest::AddDropperPool(4);
    }
    // Set again for each test; tests read from it how many droppers are left of the 4.
    Kelmont::KelPoolContainer* droppers = nullptr;
};

// The box dies first, against a full pool, so the count of 4 proves that dropLoot = false takes no
// dropper. The bag then brings it to 3.
TEST_F(EliminateLootTest, NoDropperWithoutLootOneForLootEvenWithAnEmptyInventory) {
    Platform::SceneObject& box = MakeThing("Box", 5.0f);
    box.AddComponent<Inventory>().dropLoot = false;
    Platform::SceneObject& bag = MakeThing("Bag", 5.0f);
    bag.AddComponent<Inventory>();
    bag.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    Wake(box).SetValue(0.0f);
    _harness->Step();
    EXPECT_EQ(droppers->Count(), 4);
    Wake(bag).SetValue(0.0f);
    _harness->Step();
    EXPECT_EQ(droppers->Count(), 3) << "the empty bag still takes a dropper";
}

// The zombie and the crate die in the same frame, and only the one whose kind is Creature may
// raise the kill count.
TEST_F(EliminateSystemTest, AKillCountsForTheRunAndABlowOnTheHeadCountsSilentDeath) {
    auto service = std::make_shared<Service>();
    Kelmont::KelEngine::Add(service, Priority::Services);
    service->Create<TrackService>();
    service->Create<AchievementsService>();
    auto* system = Kelmont::KelEngine::Get<EliminateSystem>();
    ASSERT_NE(system, nullptr);
    // SetUp added the system before these services existed, so Initialize is called by hand once
    // they are there.
    system->Initialize();
    Platform::SceneObject& zombie = MakeThing("Zombie", 5.0f);
    Health& health = Wake(zombie);
    health.kind = GameObjectKind::Creature;
    health.IsKilledFromHeadBlow = true;
    health.SetValue(0.0f);
    Platform::SceneObject& crate = MakeThing("Crate", 5.0f);
    Wake(crate).SetValue(0.0f);
    Platform::ScopedLogCapture log; // no achievements list: the statistics name what was reported
    _harness->Step();
    EXPECT_EQ(service->Get<TrackService>()->EnemiesKilled(), 1) << "the crate is no creature";
    EXPECT_TRUE(log.Contains("`SilentDeath`")) << "the blow on the head was reported";
}

// The hero's death: in Pause nothing opens until the game is back in Gameplay; then the classic
// revive screen gets the hero 0.25 s later. A level unloaded during the wait drops it.
class HeroDeathTest : public EliminateSystemTest {
protected:
    // Initialize comes last, after the menu, the services and the game mode are in place, because
    // the system was added to the engine by the base before any of them.
    void SetUp() override {
        EliminateSystemTest::SetUp();
        Kelmont::KelEngine::Add(menu, Priority::Menu);
        Kelmont::KelEngine::Add(service, Priority::Services);
        menu->Create<ReviveController>();
        service->Create<GameStateService>();
        service->Create<GameModeService>();
        service->Get<GameModeService>()->Set(GameMode::Classic);
        Kelmont::KelEngine::Get<EliminateSystem>()->Initialize();
    }
    Platform::SceneObject& Hero() {
        Platform::SceneObject& hero = MakeThing("Hero", 3.0f);
        // The hero is marked in two ways, by this component and by the Player kind; the kind is
        // set before any test lowers the health.
        hero.AddComponent<PlayerInput>();
        Wake(hero).kind = GameObjectKind::Player;
        return hero;
    }
    ReviveController& Screen() { return *menu->Get<ReviveController>(); }
    GameStateService& States() { return *service->Get<GameStateService>(); }

    // The fixture shares ownership of both with the engine, so `Screen` and `States` can still be
    // asked after the engine is deinitialized.
    std::shared_ptr<Menu> menu = std::make_shared<Menu>();
    std::shared_ptr<Service> service = std::make_shared<Service>();
};

// The second spent in Pause is four times the 0.25 s delay, so a delay counted from the death
// itself would show up as a screen opened too early.
TEST_F(HeroDeathTest, ADeathInPauseOpensTheReviveScreenAQuarterSecondAfterGameplayReturns) {
    States().Set(GameState::Pause);
    Platform::SceneObject& hero = Hero();
    hero.GetComponent<Health>()->SetValue(0.0f);
    _harness->Step(kFramesPerSecond);
    EXPECT_FALSE(hero.IsActiveSelf()) << "the body left the level";
    EXPECT_EQ(Screen().Target(), nullptr) << "still paused";
    States().Set(GameState::Gameplay);
    // Two frames are 0.25 s, but the delay starts only once a frame has noticed Gameplay, so the
    // screen is not open yet. Three more frames pass the due time.
    _harness->Step(2); // the wait ends, the screen is due 0.25 s later
    EXPECT_EQ(Screen().Target(), nullptr);
    _harness->Step(3);
    EXPECT_EQ(Screen().Target(), &hero);
}

TEST_F(HeroDeathTest, ALevelUnloadedDuringTheWaitDropsTheReviveScreen) {
    States().Set(GameState::Pause);
    Platform::SceneObject& hero = Hero();
    hero.GetComponent<Health>()->SetValue(0.0f);
    // These frames let the system handle the death and begin its wait while the game is still
    // paused.
    _harness->Step(2);
    Kelmont::KelEngine::Deinitialize();
    States().Set(GameState::Gameplay);
    // Eight frames are more than the five after which the screen is open in the test above, so a
    // null target means the wait was dropped and is not just late.
    _harness->Step(kFramesPerSecond);
    EXPECT_EQ(Screen().Target(), nullptr);
}

} // namespace
