#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Priority.h"
#include "game/creatures/SpawnPoint.h"
#include "game/player/combat/Health.h"
#include "game/player/loot/ReviveOrb.h"
#include "game/player/loot/ReviveOrbSystem.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;

namespace {

// An orb system ticked by the engine, an orb at the origin and a hero's object to revive.
class ReviveOrbTest : public HeroTesting::HeroWorld {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        orbs = &Kelmont::KelEngine::Add<ReviveOrbSystem>(ReviveOrbSystem::kPriority);
        Platform::SceneObject& object = Platform::SceneObject::Create("Orb");
        orb = &object.AddComponent<ReviveOrb>();
        Kelmont::KelEngine::AddEntity(object.AddComponent<Kelmont::KelEntity>());
        TickEngine();
    }
    void Fly(std::vector<Platform::Vec2> aPath) {
        orb->SetPath(std::move(aPath));
        orb->SetActive(true);
    }

    ReviveOrbSystem* orbs = nullptr;
    ReviveOrb* orb = nullptr;
};

// Each physics step the velocity changes by at most 10 and never exceeds 6 units a second, also
// when the target lies behind the orb's way.
TEST_F(ReviveOrbTest, TheOrbKeepsToSixUnitsASecondAndTurnsByAtMostTenAStep) {
    orb->Velocity = {6.0f, 0.0f};
    Fly({{-20.0f, 0.5f}});
    Platform::Vec2 before = orb->Velocity;
    bool turnedFully = false;
    for (int i = 0; i < 40; ++i) {
        Step(1);
        const Platform::Vec2 now = orb->Velocity;
        EXPECT_LE(now.Length(), 6.0f + 1e-4f);
        EXPECT_LE((now - before).Length(), 10.0f + 1e-4f);
        turnedFully = turnedFully || now.x < -5.9f;
        before = now;
    }
    EXPECT_TRUE(turnedFully);
    EXPECT_LT(orb->GetTransform().Position().x, -1.0f);
}

// A path of one point: within 0.75 of it the orb stops, and the next frame it revives its target
// there at full health and rests.
TEST_F(ReviveOrbTest, AOnePointPathArrivesWithinItsDistanceAndTheHeroStandsThereAtFullHealth) {
    Platform::SceneObject& hero = Platform::SceneObject::Create("Hero");
    Health& health = hero.AddComponent<Health>();
    health.SetTotal(3.0f).SetValue(-2.0f);
    hero.SetActive(false);
    orb->RespawnTarget = &hero;
    Fly({{3.0f, 1.0f}});
    ASSERT_TRUE(StepUntil([&] { return orb->IsArrive; }, 200));
    const Platform::Vec3 at = orb->GetTransform().Position();
    EXPECT_LT(std::hypot(at.x - 3.0f, at.y - 1.0f), 0.75f);
    EXPECT_FALSE(orb->IsActive());
    EXPECT_TRUE(orb->GetSceneObject().IsActiveSelf()) << "the revival waits for the next frame";
    Step(1);
    EXPECT_TRUE(hero.IsActiveSelf());
    EXPECT_EQ(hero.GetTransform().Position(), (Platform::Vec3{3.0f, 1.0f, 0.0f})) << "at the path's end";
    EXPECT_FLOAT_EQ(health.Value(), health.Total());
    EXPECT_FALSE(orb->IsArrive);
    EXPECT_FALSE(orb->GetSceneObject().IsActiveSelf());
}

TEST_F(ReviveOrbTest, TheTouchControlsComeBackHalfASecondAfterTheRevival) {
    auto menu = std::make_shared<Menu>();
    Kelmont::KelEngine::Add(menu, Priority::Menu);
    menu->Create<TouchInputController>();
    auto* touch = menu->Get<TouchInputController>();
    touch->Hide();
    Platform::SceneObject& hero = Platform::SceneObject::Create("Hero");
    orb->RespawnTarget = &hero;
    orbs->ReviveHeroForce(); // no orb flies yet: nothing happens
    EXPECT_FALSE(touch->IsVisible());
    EXPECT_TRUE(orb->GetSceneObject().IsActiveSelf());
    Fly({{5.0f, 0.0f}});
    orbs->ReviveHeroForce();
    EXPECT_FALSE(orb->IsActive());
    EXPECT_FALSE(orb->GetSceneObject().IsActiveSelf());
    Step(20); // 0.4 s
    EXPECT_FALSE(touch->IsVisible());
    Step(6);
    EXPECT_TRUE(touch->IsVisible());
}

// The supply chest's chance by the ammunition held (every kind together).
TEST(SupplyChestChance, FallsWithTheAmmunitionHeld) {
    struct Case {
        int ammunition;
        float chance;
    };
    for (const Case& c : {Case{0, 1.0f}, Case{30, 1.0f}, Case{31, 0.75f}, Case{40, 0.75f}, Case{50, 0.75f}, Case{75, 0.5f},
                          Case{100, 0.25f}, Case{101, 0.0f}, Case{120, 0.0f}, Case{121, 0.0f}, Case{500, 0.0f}})
        EXPECT_FLOAT_EQ(ReviveOrbSystem::GetSupplyChestProbability(c.ammunition), c.chance) << c.ammunition;
}

// The classic screen's way: a resting orb goes from the body to the active spawn point's first offset.
TEST_F(ReviveOrbTest, AFreeOrbIsSentFromTheBodyToTheActiveSpawnPoint) {
    Platform::SceneObject& hero = Platform::SceneObject::Create("Hero");
    hero.GetTransform().SetPosition({9.0f, 2.0f, 0.0f});
    Platform::ScopedLogCapture log;
    EXPECT_FALSE(ReviveOrbSystem::SendFreeOrb(hero));
    EXPECT_TRUE(log.Contains("No active spawn point"));
    Platform::SceneObject& point = Platform::SceneObject::Create("spawn_point");
    point.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    auto& spawn = point.AddComponent<SpawnPoint>();
    spawn.spawnPoints = {{0.5f, 0.25f}};
    spawn.IsActive = true;
    Kelmont::KelEngine::AddEntity(point.AddComponent<Kelmont::KelEntity>());
    ASSERT_TRUE(ReviveOrbSystem::SendFreeOrb(hero));
    EXPECT_TRUE(orb->IsActive());
    EXPECT_EQ(orb->RespawnTarget.Get(), &hero);
    EXPECT_EQ(orb->SpawnPoint.Get(), &spawn);
    ASSERT_EQ(orb->Path().size(), 2u);
    EXPECT_EQ(orb->ArrivePosition(), (Platform::Vec2{1.5f, 0.25f}));
    EXPECT_EQ(orb->GetTransform().Position(), (Platform::Vec3{9.0f, 2.0f, 0.0f}));
    EXPECT_FALSE(ReviveOrbSystem::SendFreeOrb(hero)) << "the level's only orb is flying";
}

} // namespace
