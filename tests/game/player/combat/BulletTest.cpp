/*
 * Checks a pooled bullet through its life: fired, stopped by a hit or retired by age, then handed
 * back to its pool. The tests place fixed boxes, take a bullet with `Fire`, from the pool directly
 * or through a launcher, and then step the harness or call the collision callback by hand. SetUp
 * fills the pools with four copies each, so the number left in a pool tells how many bullets are
 * out. A template's name is the key that ties a weapon's bullet to its pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "framework/effects/KelEffect.h"
#include "game/core/data/StaticWeapon.h"
#include "game/core/nodes/BulletNode.h"
#include "game/player/combat/Bullet.h"
#include "game/player/combat/BulletDamageSystem.h"
#include "game/player/combat/BulletLauncher.h"
#include "game/player/combat/Explosive.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Collider2DComponent.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Transform.h"
#include "tests/game/player/combat/CombatWorld.h"

using namespace Vexmire;
using namespace CombatTest;

namespace {

class BulletTest : public CombatWorld {
protected:
    void SetUp() override {
        // The base goes first because it replaces the harness; pools added before it would be made
        // in the world it throws away.
        CombatWorld::SetUp();
        AddPool(BulletTemplate("Shot"));
        AddPool(BulletTemplate("Grenade", true));
    }
    // A bullet of aPool taken at aFrom and fired at aDegrees with aSpeed of force.
    static Bullet& Fire(const std::string& aPool, Platform::Vec2 aFrom, float aDegrees, float aSpeed = 30.0f) {
        Bullet* bullet = Kelmont::KelPool::Get<Bullet>(aPool, Platform::Vec3(aFrom.x, aFrom.y, 0.0f));
        EXPECT_NE(bullet, nullptr);
        // Callers give degrees and Execute takes radians: 90 becomes about 1.5708. A speed of 0
        // suits the tests that report the collision themselves.
        bullet->Execute(aFrom, aDegrees * std::numbers::pi_v<float> / 180.0f, aSpeed, 25.0f, 6.0f);
        return *bullet;
    }
    static Platform::Vec3 PositionOf(const Bullet& aBullet) { return aBullet.GetTransform().Position(); }
    // A collision report without contact points from aOther's collider.
    static Platform::Collision2D WithoutContacts(Platform::SceneObject& aOther) {
        Platform::Collision2D collision;
        collision.Collider = aOther.GetComponent<Platform::Collider2DComponent>()->Collider();
        return collision;
    }
};

} // namespace

// The physics step delivers the first hit and the test hands over the second one, so the two
// reports cannot race each other.
TEST_F(BulletTest, AHitFreezesTheBulletAtTheWallAndASecondCollisionChangesNothing) {
    Platform::SceneObject& wall = Box("Wall", {3.0f, 0.0f}, {0.5f, 4.0f}, kGroundLayer);
    Platform::SceneObject& other = Box("Other", {0.0f, 5.0f}, {1.0f, 1.0f}, kEnemiesLayer);
    Bullet& bullet = Fire("Shot", {0.0f, 0.0f}, 0.0f);
    // Direction carries the force and is no unit vector: angle 0 with a force of 30 gives x = 30.
    EXPECT_EQ(bullet.Direction.x, 30.0f);
    ASSERT_TRUE(_harness->StepUntil([&] { return bullet.HasCollision(); }, 50));
    EXPECT_EQ(bullet.Target(), &wall);
    // The wall is centred on 3 and 0.5 wide, so its near face lies at 3 - 0.25 = 2.75.
    EXPECT_NEAR(bullet.ImpactPoint.x, 2.75f, 0.15f);
    EXPECT_NEAR(bullet.ImpactNormal.x, -1.0f, 0.01f) << "the wall's face points back at the bullet";
    EXPECT_FALSE(bullet.GetComponent<Platform::SpriteRenderer>()->IsEnabled());
    EXPECT_FALSE(bullet.GetComponent<Platform::Body2DComponent>()->Body().Simulated());
    EXPECT_NEAR(PositionOf(bullet).x, bullet.ImpactPoint.x, 1e-4f);

    const Platform::Vec2 point = bullet.ImpactPoint;
    Platform::Collision2D second = WithoutContacts(other);
    // This report has a proper contact, on the lower face of the other box at 5 - 0.5 = 4.5.
    // Lacking one would be a second reason for the bullet to ignore it, and the test would prove
    // less.
    second.ContactCount = 1;
    second.Contacts[0].Point = {0.0f, 4.5f};
    second.Contacts[0].Collider = second.Collider;
    bullet.OnCollisionEnter2D(second);
    EXPECT_EQ(bullet.Target(), &wall);
    EXPECT_EQ(bullet.ImpactPoint.x, point.x);
    EXPECT_EQ(bullet.ImpactPoint.y, point.y);
}

// The grenade starts between a wall on its right and a zombie on its left. The bounce off the wall
// carries it to the zombie, so one throw shows both answers of the mask.
TEST_F(BulletTest, AGrenadeMeetingAWallOutsideItsMaskBouncesOnWithItsTargetSet) {
    Platform::SceneObject& wall = Box("Wall", {2.0f, 0.0f}, {0.5f, 4.0f}, kGroundLayer);
    wall.GetComponent<Platform::Collider2DComponent>()->Collider()->SetBounciness(0.8f);
    Platform::SceneObject& zombie = Box("Zombie", {-2.0f, 0.0f}, {0.5f, 4.0f}, kEnemiesLayer);
    Bullet& grenade = *Kelmont::KelPool::Get<Bullet>("Grenade", Platform::Vec3());
    // Only grenadeMask is narrowed. The template's collisionMask still holds the ground layer, so
    // the wall would count as a hit if the grenade were judged by that one.
    grenade.grenadeMask = Platform::LayerMask::Of(kEnemiesLayer);
    grenade.Execute({0.0f, 0.0f}, 0.0f, 15.0f, 0.0f, 0.0f);
    ASSERT_TRUE(_harness->StepUntil([&] { return grenade.Target() == &wall; }, 50));
    // Target is set as soon as the wall is touched; two more frames show that no hit follows from
    // it and let the velocity turn.
    _harness->Step(2);
    EXPECT_FALSE(grenade.HasCollision());
    EXPECT_TRUE(grenade.GetComponent<Platform::SpriteRenderer>()->IsEnabled());
    EXPECT_LT(grenade.GetComponent<Platform::Body2DComponent>()->Body().Velocity().x, 0.0f) << "it bounced back";
    const bool hit = _harness->StepUntil([&] { return grenade.HasCollision(); }, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(grenade.Target(), &zombie);
}

// A collision without contact points falls back to a ray along the shot: the target comes from
// the collision, the point from the ray. When that ray finds nothing too, the bullet retires where
// it is, with no hit and no target, whatever an earlier life had recorded.
TEST_F(BulletTest, ACollisionWithoutContactsTakesTheFallbackRayOrRetiresWhereItIs) {
    Box("Wall", {3.0f, 0.0f}, {0.5f, 4.0f}, kGroundLayer);
    Platform::SceneObject& zombie = Box("Zombie", {-5.0f, 0.0f}, {1.0f, 1.0f}, kEnemiesLayer);
    _harness->Step(1);
    // The shot points right, at the wall, while the reported zombie stands behind it at x = -5.
    // Target and impact point therefore come from different objects, which shows the source of
    // each.
    Bullet& bullet = Fire("Shot", {0.0f, 0.0f}, 0.0f, 0.0f);
    bullet.OnCollisionEnter2D(WithoutContacts(zombie));
    ASSERT_TRUE(bullet.HasCollision());
    EXPECT_EQ(bullet.Target(), &zombie);
    EXPECT_NEAR(bullet.ImpactPoint.x, 2.75f, 1e-3f);
    EXPECT_NEAR(bullet.ImpactPoint.y, 0.0f, 1e-3f);

    bullet.ReturnToPool();
    // Fired straight up from y = 6, above the wall's top at y = 2, so the fallback ray meets
    // nothing. The recycled copy still has to drop the zombie and the point 2.75 of its first
    // life.
    Bullet& next = Fire("Shot", {0.0f, 6.0f}, 90.0f, 0.0f);
    ASSERT_EQ(&next, &bullet) << "the same copy, taken again";
    next.OnCollisionEnter2D(WithoutContacts(zombie));
    EXPECT_FALSE(next.HasCollision());
    EXPECT_EQ(next.Target(), nullptr);
    EXPECT_FALSE(next.Alive);
    // Retiring restarts LifeTime with the afterglow, the time left before the bullet goes back to
    // its pool.
    EXPECT_FLOAT_EQ(next.LifeTime, Bullet::kAfterglow);
    EXPECT_NEAR(PositionOf(next).x, 0.0f, 1e-4f) << "not moved to the last life's impact point";
    EXPECT_NEAR(PositionOf(next).y, 6.0f, 1e-4f);
}

TEST_F(BulletTest, ALauncherWithThreeItemsFiresThreeBullets0_1sAfterItsChargeExplodes) {
    auto weapon = std::make_shared<StaticWeapon>();
    StaticWeapon::BulletItem shot;
    shot.bullet = BulletTemplate("Shot"); // the pool is found by the template's name
    shot.probability = 1.0f;
    shot.damage = 7.0f;
    weapon->bullets = {shot};
    weapon->speed = 10.0f;
    weapon->impulse = 3.0f;
    Platform::SceneObject& charge = Platform::SceneObject::Create("Charge");
    charge.GetTransform().SetPosition({10.0f, 2.0f, 0.0f});
    auto& explosive = charge.AddComponent<Explosive>();
    auto& launcher = charge.AddComponent<BulletLauncher>();
    const float angles[] = {0.0f, 90.0f, 180.0f};
    for (int i = 0; i < 3; ++i) {
        BulletLauncher::Item item;
        item.weaponPreset = weapon;
        // Each item gets its own x offset, 0, 1 or 2, which later serves as its mark.
        item.spawnOffset = {static_cast<float>(i), 0.5f, 0.0f};
        item.angle = angles[i];
        launcher.bullets.push_back(item);
    }
    _harness->Step(1);
    explosive.Exploded();
    // Frames(0.08) is 4 frames and Frames(0.04) is 2, so the checks fall at 0.08 s and 0.12 s,
    // either side of the 0.1 s delay.
    _harness->Step(Frames(0.08f));
    EXPECT_EQ(InPool("Shot"), 4) << "nothing before 0.1 s";
    _harness->Step(Frames(0.04f));
    ASSERT_EQ(InPool("Shot"), 1);
    const auto nodes = Kelmont::KelEngine::GetNodes<BulletNode>();
    ASSERT_EQ(nodes->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const Bullet& bullet = *(*nodes)[i]->Bullet;
        // The order of the nodes is not relied on: the start point tells which item fired the
        // bullet. A start at x = 12 gives item 2, whose angle is 180 degrees.
        const int item = static_cast<int>(std::lround(bullet.StartPoint().x - 10.0f));
        ASSERT_GE(item, 0);
        ASSERT_LT(item, 3);
        EXPECT_FLOAT_EQ(bullet.StartPoint().y, 2.5f);
        EXPECT_NEAR(bullet.Angle(), angles[item] * std::numbers::pi_v<float> / 180.0f, 1e-5f);
        EXPECT_EQ(bullet.Damage, 7.0f);
        EXPECT_EQ(bullet.ImpulseForce, 3.0f);
        EXPECT_TRUE(bullet.Alive);
    }
}

// The damage system is added here because it runs the bullet's countdown.
TEST_F(BulletTest, AMissRetiresAtTheEndOfItsLifeAndReturnsToItsPool1_75sLater) {
    Kelmont::KelEngine::Add(std::make_shared<BulletDamageSystem>(), BulletDamageSystem::kPriority);
    Bullet& bullet = Fire("Shot", {0.0f, 0.0f}, 90.0f);
    bullet.lifeTime = 1.0f;
    bullet.LifeTime = 1.0f;
    // The checks add up to 0.9, 1.1, 2.7 and 2.9 s. Life ends at 1.0 s and the return is due at
    // 1.0 + 1.75 = 2.75 s, so each pair of checks encloses one event.
    _harness->Step(Frames(0.9f));
    EXPECT_TRUE(bullet.Alive);
    _harness->Step(Frames(0.2f));
    EXPECT_FALSE(bullet.Alive);
    EXPECT_FALSE(bullet.HasCollision());
    _harness->Step(Frames(1.6f));
    EXPECT_EQ(InPool("Shot"), 3) << "still in its afterglow";
    _harness->Step(Frames(0.2f));
    EXPECT_EQ(InPool("Shot"), 4);
    EXPECT_EQ(Kelmont::KelEngine::GetNodes<BulletNode>()->Count(), 0) << "its entity left the engine";
}
