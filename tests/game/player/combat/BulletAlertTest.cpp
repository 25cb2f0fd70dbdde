/*
 * Checks that a bullet's damage also makes the creature it hits aware of the hero. A pooled bullet
 * is given a made-up collision, and the damage system handles it in the next step, lowering the
 * health and alerting the creature's vision. The same hit is made twice, before and after a hero
 * exists, because the alert needs someone to turn to.
 */
#include <gtest/gtest.h>

#include "framework/core/KelEngine.h"
#include "game/creatures/CreatureIndicator.h"
#include "game/creatures/CreatureVision.h"
#include "game/player/combat/Bullet.h"
#include "game/player/combat/BulletDamageSystem.h"
#include "game/player/combat/Health.h"
#include "platform/physics/Collider2DComponent.h"
#include "tests/game/player/HeroWorld.h"
#include "tests/game/player/combat/CombatWorld.h"

using namespace Vexmire;

namespace {

class BulletAlertTest : public HeroTesting::HeroWorld {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        CombatTest::AddPool(CombatTest::BulletTemplate("Shot"));
        Kelmont::KelEngine::Add(std::make_shared<BulletDamageSystem>(), BulletDamageSystem::kPriority);
        TickEngine();
    }
    static void Hit(Platform::SceneObject& aTarget) {
        Bullet& bullet = *Kelmont::KelPool::Get<Bullet>("Shot", Platform::Vec3());
        // The fourth argument is the damage: 10 takes the health from 100 to 90.
        bullet.Execute({0.0f, 0.0f}, 0.0f, 0.0f, 10.0f, 0.0f);
        Platform::Collision2D collision;
        collision.Collider = aTarget.GetComponent<Platform::Collider2DComponent>()->Collider();
        collision.ContactCount = 1;
        collision.Contacts[0].Point = {-2.0f, 0.5f};
        collision.Contacts[0].Normal = {1.0f, 0.0f};
        // Calling the handler directly spares the flight. It records the hit, and the health
        // changes when the system runs in the next step.
        bullet.OnCollisionEnter2D(collision);
    }
};

} // namespace

// A creature hit by a bullet turns towards the hero, alerted by him; its alarm mark shows once.
TEST_F(BulletAlertTest, AHitCreatureTurnsToTheHeroAlerted) {
    Platform::SceneObject& zombie = CombatTest::MakeBox("Zombie", {-2.0f, 0.5f}, {0.5f, 1.0f}, CombatTest::kEnemiesLayer);
    zombie.SetActive(false);
    auto& health = zombie.AddComponent<Health>();
    // Equal ends make the starting health exactly 100.
    health.maxHealthRange = {100.0f, 100.0f};
    health.kind = GameObjectKind::Creature;
    auto& vision = zombie.AddComponent<CreatureVision>();
    Platform::SceneObject& mark = Platform::SceneObject::Create("Alarm");
    // The mark starts hidden, so its being active at the end shows that the alert switched it on.
    mark.SetActive(false);
    auto& indicator = mark.AddComponent<CreatureIndicator>();
    vision.alarmIndicator = &indicator;
    zombie.SetActive(true);
    Kelmont::KelEngine::AddEntity(zombie.AddComponent<Kelmont::KelEntity>());
    Platform::ScopedLogCapture log;

    Hit(zombie);
    Step(1);
    EXPECT_FLOAT_EQ(health.Value(), 90.0f);
    EXPECT_FALSE(vision.IsAlert) << "no hero, no alert";

    Ground();
    PlayerNode& hero = MakeHero({1.0f, 0.0f});
    Step(1);
    Hit(zombie);
    Step(1);
    EXPECT_TRUE(vision.IsAlert);
    EXPECT_EQ(vision.AlertDirection, 1.0f) << "the hero stands to its right";
    // AlertId holds the distance to the hero here: 1 - (-2) = 3 along x. The tolerance also takes
    // in the half unit of height between them, which makes it about 3.04.
    EXPECT_NEAR(vision.AlertId, 3.0f, 0.05f);
    // The alert comes from the hit and not from seeing the hero, so the two flags differ.
    EXPECT_FALSE(vision.InSight);
    EXPECT_FALSE(vision.AlertEntityIsFriend);
    EXPECT_EQ(vision.AlertEntity.Get(), hero.Entity);
    EXPECT_TRUE(indicator.IsVisible());
    EXPECT_TRUE(mark.IsActiveInHierarchy());
}
