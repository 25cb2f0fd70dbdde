/*
 * Checks what a bullet hit does to its target and how a kill pushes bodies a moment later. A
 * helper takes a bullet from the pool and hands it a made-up collision; the damage system works on
 * that record in the next step, changing the health, playing the impact, filling in the push and
 * retiring the bullet. The impulse system then counts the delay down and pushes the bodies along
 * the shot. Pools must exist before the first hit, and targets are built inactive and woken once
 * their components are complete.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/KelEngine.h"
#include "framework/effects/KelEffect.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "game/core/sound/EffectId.h"
#include "game/player/combat/Bullet.h"
#include "game/player/combat/BulletDamageSystem.h"
#include "game/player/combat/BulletImpulse.h"
#include "game/player/combat/BulletImpulseSystem.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/Health.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Collider2DComponent.h"
#include "tests/game/player/combat/CombatWorld.h"

using namespace Vexmire;
using namespace CombatTest;
using CombatTest::kEnemiesLayer;
using CombatTest::kInteractiveLayer;

namespace {

class BulletDamageTest : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        AddPool(BulletTemplate("Shot"), 12);
        // The ground-hit effect of targets without an effect table.
        std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached(BulletDamageSystem::kGroundHitEffect);
        root->SetActive(false);
        root->AddComponent<Kelmont::KelEntity>();
        root->AddComponent<Kelmont::KelEffect>().isAutoPlay = false;
        AddPool(std::make_shared<Platform::Template>(std::move(root)));
        Kelmont::KelEngine::Add(std::make_shared<BulletDamageSystem>(), BulletDamageSystem::kPriority);
    }
    // A thing of aTotal with a box collider at aAt.
    Platform::SceneObject& Target(const std::string& aName, float aTotal, Platform::Vec2 aAt = {2.0f, 0.0f}, float aMass = 0.0f) {
        Platform::SceneObject& thing = Box(aName, aAt, {0.5f, 0.5f}, kInteractiveLayer, aMass);
        // Left inactive, so that a test can add an explosive, an impulse or presets before it
        // wakes the target.
        thing.SetActive(false);
        thing.AddComponent<Health>().maxHealthRange = {aTotal, aTotal};
        return thing;
    }
    // A shot of aDamage recording a hit on aTarget's collider at aPoint, facing aNormal.
    static Bullet& Hit(Platform::SceneObject& aTarget, float aDamage, Platform::Vec2 aPoint = {1.75f, 0.0f},
                       Platform::Vec2 aNormal = {-1.0f, 0.0f}) {
        Bullet& bullet = *Kelmont::KelPool::Get<Bullet>("Shot", Platform::Vec3());
        // The 30 and the 6 come back later as the x of the push's direction and as its force.
        bullet.Execute({0.0f, 0.0f}, 0.0f, 30.0f, aDamage, 6.0f);
        Platform::Collision2D collision;
        collision.Collider = aTarget.GetComponent<Platform::Collider2DComponent>()->Collider();
        collision.ContactCount = 1;
        // The default point is on the face turned to the shot: a box 0.5 wide centred at x = 2
        // begins at 2 - 0.25 = 1.75.
        collision.Contacts[0] = {aPoint, aNormal, 0.0f, collision.Collider, nullptr};
        bullet.OnCollisionEnter2D(collision);
        // At this stage the hit is merely noted on the bullet. The caller can therefore still
        // change the returned bullet, for example mark a headshot, before the next step deals the
        // damage.
        EXPECT_TRUE(bullet.HasCollision());
        return bullet;
    }
    // The 4 is the number of these effects in the untouched pool and must follow the pool's size:
    // with 3 left, one has been taken.
    static int GroundHitsTaken() { return 4 - InPool(BulletDamageSystem::kGroundHitEffect); }
};

} // namespace

TEST_F(BulletDamageTest, AHitSetsTheHealthArmsTheKillsPushAndRetiresTheBullet) {
    struct Case {
        const char* name;
        bool headshot;
        bool charge;   // an Explosive that explodes from bullets
        bool impulse;  // a BulletImpulse
        bool immortal; // Health.isImmortal
        float damage;
        float value; // after the hit
        bool armed;  // ActivateImpulse and Immortal set
    };
    // Plain damage is subtracted as it is, so 100 - 250 gives -150, while a headshot or a charge
    // needs just 1 damage to reach 0. The push is armed when the health reaches 0 or less on a
    // target that has an impulse; 100 - 25 = 75 fills its data but does not arm it.
    const Case cases[] = {
        {"plain damage subtracts", false, false, false, false, 25.0f, 75.0f, false},
        {"damage is not clamped", false, false, false, false, 250.0f, -150.0f, false},
        {"a headshot sets 0", true, false, false, false, 1.0f, 0.0f, false},
        {"a charge that explodes from bullets goes to 0", false, true, false, false, 1.0f, 0.0f, false},
        {"a non-killing hit fills the push and arms nothing", false, false, true, false, 25.0f, 75.0f, false},
        {"a kill arms the push", false, false, true, false, 100.0f, 0.0f, true},
        {"an immortal target keeps its health", true, false, true, true, 100.0f, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::SceneObject& thing = Target(c.name, 100.0f);
        // Gives the target its own bullet impact, so the ground-hit effect is not used, as the
        // count after the loop confirms.
        AddProbePresets(thing, EffectId::ImpactBullet);
        if (c.charge)
            thing.AddComponent<Explosive>();
        if (c.impulse)
            thing.AddComponent<BulletImpulse>();
        Health& health = Wake(thing);
        // Two flags with similar names: isImmortal is the setting that blocks the damage, while
        // Immortal is raised by a kill that arms the push.
        health.isImmortal = c.immortal;
        // The pools are shared by all cases and their counts keep growing, so each case compares
        // with its own start.
        const int sounds = SoundsTaken();
        const int effects = EffectsTaken();
        Bullet& bullet = Hit(thing, c.damage);
        bullet.Headshot = c.headshot;
        _harness->Step(1);
        EXPECT_FLOAT_EQ(health.Value(), c.value);
        EXPECT_EQ(health.Headshot, c.headshot && !c.immortal);
        EXPECT_EQ(health.Immortal, c.armed);
        if (c.charge) {
            EXPECT_TRUE(thing.GetComponent<Explosive>()->IsFuse);
            EXPECT_FLOAT_EQ(thing.GetComponent<Explosive>()->FuseDelay, 0.0f) << "no fuse time is set";
        }
        // On a mortal target the data is filled in by killing and non-killing hits alike. The
        // delay still has its full value because no impulse system runs in this test to count it
        // down.
        if (auto* impulse = thing.GetComponent<BulletImpulse>()) {
            EXPECT_EQ(impulse->ActivateImpulse, c.armed);
            if (!c.immortal) {
                EXPECT_FLOAT_EQ(impulse->ImpulseDelay, BulletDamageSystem::kImpulseDelay);
                EXPECT_FLOAT_EQ(impulse->ImpulseForce, 6.0f);
                EXPECT_FLOAT_EQ(impulse->Direction.x, 30.0f);
                EXPECT_FLOAT_EQ(impulse->ImpactPoint.x, 1.75f);
            }
        }
        EXPECT_EQ(SoundsTaken(), sounds + 1) << "the impact sound plays in every case";
        EXPECT_EQ(EffectsTaken(), effects + 1);
        EXPECT_FALSE(bullet.Alive);
        EXPECT_FLOAT_EQ(bullet.LifeTime, Bullet::kAfterglow) << "retired; the afterglow runs from the next frame";
        // The next target is made at the same place, so this one has to get out of its way.
        thing.SetActive(false);
    }
    EXPECT_EQ(GroundHitsTaken(), 0);
}

TEST_F(BulletDamageTest, WithoutAnEffectTableTheGroundHitPlaysAtTheNormalsAngleMinus180) {
    Platform::SceneObject& wall = Target("Wall", 10.0f);
    Wake(wall);
    Hit(wall, 1.0f, {1.75f, 0.25f}, {0.0f, 1.0f});
    _harness->Step(1);
    ASSERT_EQ(GroundHitsTaken(), 1);
    int found = 0;
    // The effect is looked up among the engine's entities, since the test gets no handle to it.
    // Entities without an effect are passed over, and the count makes sure that exactly one was
    // played.
    for (Kelmont::KelEntity* entity : Kelmont::KelEngine::Entities()) {
        auto* effect = entity->Get<Kelmont::KelEffect>();
        if (effect == nullptr)
            continue;
        ++found;
        EXPECT_NEAR(effect->Position().x, 1.75f, 1e-4f);
        EXPECT_NEAR(effect->Position().y, 0.25f, 1e-4f);
        EXPECT_NEAR(effect->Angle(), 270.0f, 1e-3f) << "90 - 180, as 0 to 360";
    }
    EXPECT_EQ(found, 1);
}

// 0.05 s after a kill the body is pushed along the shot; the first decrement is in the kill frame.
TEST_F(BulletDamageTest, AKillPushesTheBody0_05sLaterAndThenLiftsTheGuard) {
    // Added for this test alone; it does the countdown and the push that the damage system merely
    // prepares.
    Kelmont::KelEngine::Add(std::make_shared<BulletImpulseSystem>(), BulletImpulseSystem::kPriority);
    Platform::SceneObject& crate = Target("Crate", 10.0f, {2.0f, 0.0f}, 2.0f);
    crate.AddComponent<BulletImpulse>().impulseMask = Platform::LayerMask::Of(kInteractiveLayer);
    Health& health = Wake(crate);
    _harness->Step(1);
    // 10 - 25 = -15, so going below zero counts as a kill as well.
    Hit(crate, 25.0f);
    Platform::Body2D& body = crate.GetComponent<Platform::Body2DComponent>()->Body();
    // The delay of 0.05 s drops to 0.03 in the kill frame and to 0.01 in the next, so the push is
    // still waiting. The third step takes it below zero.
    _harness->Step(2); // 0.04 s
    EXPECT_TRUE(health.Immortal);
    EXPECT_EQ(body.Velocity().x, 0.0f);
    _harness->Step(1); // 0.06 s
    EXPECT_FALSE(health.Immortal);
    EXPECT_NEAR(body.Velocity().x, 6.0f, 0.01f) << "ImpulseForce x mass as an impulse: 6 units a second";
}

TEST_F(BulletDamageTest, ThePushTakesTheThreeNearestBodiesPassesChestsOverAndRetriesFiveDegreesUpThenDown) {
    // Called directly and not added to the engine, so the push comes at once, without the delay,
    // and returns the number of bodies pushed.
    BulletImpulseSystem system;
    const Platform::LayerMask mask = Platform::LayerMask::Of(kInteractiveLayer);
    auto body = [](Platform::SceneObject& aObject) -> Platform::Body2D& {
        return aObject.GetComponent<Platform::Body2DComponent>()->Body();
    };
    Platform::SceneObject& chest = Box("Chest", {1.0f, 0.0f}, {0.2f, 0.2f}, kInteractiveLayer, 1.0f);
    // The nearest thing on the line. It uses up one of the three places without being pushed, so
    // the boxes at 2 and 3 move and the one at 4 is out of reach.
    chest.SetTag("Chest");
    Platform::SceneObject* row[4];
    for (int i = 0; i < 4; ++i)
        row[i] = &Box("Box " + std::to_string(i), {2.0f + static_cast<float>(i), 0.0f}, {0.2f, 0.2f}, kInteractiveLayer, 1.0f);
    // Out of the straight line: 5 degrees up from the origin, 6 units away.
    Platform::SceneObject& above = Box("Above", {6.0f, 6.0f * 0.0874887f + 20.0f}, {0.2f, 0.2f}, kInteractiveLayer, 1.0f);
    _harness->Step(1);

    BulletImpulse impulse;
    impulse.impulseMask = mask;
    impulse.StartPoint = {0.0f, 0.0f};
    impulse.Direction = {30.0f, 0.0f};
    // Each box ends at a speed of 2, so the direction's length of 30 does not scale the push.
    impulse.ImpulseForce = 2.0f;
    EXPECT_EQ(system.PushAlongShot(impulse), 2) << "three hits, the chest among them";
    EXPECT_EQ(body(chest).Velocity().x, 0.0f);
    EXPECT_NEAR(body(*row[0]).Velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body(*row[1]).Velocity().x, 2.0f, 1e-3f);
    EXPECT_EQ(body(*row[2]).Velocity().x, 0.0f) << "beyond the three nearest";

    // From below the row, nothing straight ahead: the ray turned 5 degrees up finds the box above,
    // which is pushed along the unturned shot.
    impulse.StartPoint = {0.0f, 20.0f};
    // The box is centred at 20 + 6 × 0.0875 = 20.525, so the straight ray at y = 20 passes beneath
    // its lower edge at 20.425, and the ray turned up meets it at x = 6.
    EXPECT_EQ(system.PushAlongShot(impulse), 1);
    EXPECT_NEAR(body(above).Velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body(above).Velocity().y, 0.0f, 1e-3f);
    // Starts at about 21.05, above the box's top at 20.625. The straight ray and the one turned up
    // miss it; the one turned down drops 0.525 by x = 6 and arrives at its centre.
    impulse.StartPoint = {0.0f, 20.0f + 2.0f * 0.0874887f * 6.0f};
    EXPECT_EQ(system.PushAlongShot(impulse), 1) << "then 5 degrees down";
    // Far above the boxes none of the three rays meets anything, and the result is 0.
    impulse.StartPoint = {0.0f, 40.0f};
    EXPECT_EQ(system.PushAlongShot(impulse), 0);
}
