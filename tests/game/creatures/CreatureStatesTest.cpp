/*
 * Tests creature states by calling Enter, Execute and Exit by hand and reading what lands on the
 * animation tracks. SetUp builds one creature whose rig sits on a child object, starts idle on
 * track 0 and steps once; MakeState then puts a state on an object of its own and binds it to that
 * creature. The states' animations are read from track 1, and the names of effects from the
 * spawner collect in played. The last test needs none of this and checks the bullets drawn for a
 * turret's shots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/effects/KelEffectSpawner.h"
#include "game/core/data/StaticWeapon.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureStates.h"
#include "platform/assets/Template.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using namespace Vexmire;
using Platform::SceneObject;

namespace {

// A body with the postures' animations; the landing ends with "end_anim" at 0.1 s.
constexpr const char* kRig = R"({
  "name": "posture_rig",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1}],
  "slots": [],
  "skins": {"default": {}},
  "events": {"end_anim": {}, "begin_attack": {}},
  "animations": {
    "idle": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 2}]}}},
    "walk": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}]}}},
    "walk_back": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -5}]}}},
    "fall": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 9}]}}},
    "landing": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.1, "angle": 1}]}},
                "events": [{"time": 0.1, "name": "end_anim"}]}
  }
})";

class CreatureStatesTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        ::Testing::FreshStateTest::SetUp();
        creature = &SceneObject::Create("Zombie");
        creature->GetTransform().SetPosition({0.0f, 5.0f, 0.0f}); // high above nothing
        SceneObject& body = SceneObject::Create("Body", &creature->GetTransform());
        rig = &body.AddComponent<Platform::SkeletonAnimationComponent>();
        rig->SetSkeletonData(Platform::SkeletonJson::Parse(kRig, "posture_rig"));
        // The base loop goes on track 0, so track 1 stays empty until a state plays something, and
        // the checks on it see only the states' work.
        rig->State().SetAnimation(0, "idle", true);
        animation = &creature->AddComponent<CreatureAnimation>();
        animation->skeletonAnimation = rig;
        animation->idle = "idle";
        animation->walkForward = "walk";
        animation->walkBackward = "walk_back";
        animation->fall = "fall";
        animation->landing = "landing";
        spawner = &creature->AddComponent<Kelmont::KelEffectSpawner>();
        spawner->EventEffectPlayed.Add([this](const std::string& aName, const Platform::Vec3&) { played.push_back(aName); });
        harness.Step(1);
    }

    template <class TState>
    TState& MakeState() {
        SceneObject& object = SceneObject::Create("State");
        TState& state = object.AddComponent<TState>();
        // Create ties the state to the creature and must come before Enter, which plays on that
        // creature's tracks.
        state.Create(*creature);
        return state;
    }
    // A track without an entry gives an empty name, which the turret attack test uses to show that
    // nothing was started.
    [[nodiscard]] std::string OnTrack1() const {
        const auto* entry = animation->Tracks().Get(1);
        return entry != nullptr ? entry->currentAnimation : std::string();
    }
    [[nodiscard]] bool Track1Locked() const {
        const auto* entry = animation->Tracks().Get(1);
        return entry != nullptr && entry->isLock;
    }

    Platform::TestHarness harness;
    SceneObject* creature = nullptr;
    Platform::SkeletonAnimationComponent* rig = nullptr;
    CreatureAnimation* animation = nullptr;
    Kelmont::KelEffectSpawner* spawner = nullptr;
    std::vector<std::string> played;
};

TEST_F(CreatureStatesTest, TheWalkPlaysBackwardOnlyAgainstTheFacing) {
    struct Case {
        const char* name;
        float direction;
        float velocityX;
        AnimationId expected;
    };
    // Direction and velocity of opposite sign give the backward walk: 1 with -0.5 does, -1 with -1
    // does not, and a velocity of 0 counts as forward.
    const std::vector<Case> cases = {
        {"standing still", 1.0f, 0.0f, AnimationId::WalkForward},
        {"facing right, moving right", 1.0f, 1.0f, AnimationId::WalkForward},
        {"facing right, moving left", 1.0f, -0.5f, AnimationId::WalkBackward},
        {"facing left, moving right", -1.0f, 0.5f, AnimationId::WalkBackward},
        {"facing left, moving left", -1.0f, -1.0f, AnimationId::WalkForward},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreatureStateWalk::Choose(c.direction, c.velocityX), c.expected) << c.name;
    // A first walking frame with zero velocity starts the forward walk.
    CreatureStateWalk& walk = MakeState<ZombieStateWalk>();
    walk.Enter();
    walk.Execute();
    EXPECT_EQ(OnTrack1(), "walk");
}

TEST_F(CreatureStatesTest, IdleAndFallPlayTheirLoops) {
    MakeState<ZombieStateIdle>().Enter();
    EXPECT_EQ(OnTrack1(), "idle");
    // The idle state is not exited first; the fall simply takes over its track.
    MakeState<TurretStateFall>().Enter();
    EXPECT_EQ(OnTrack1(), "fall");
}

TEST_F(CreatureStatesTest, TheTurretsAttackPlaysNothingItself) {
    TurretStateAttack& attack = MakeState<TurretStateAttack>();
    attack.Enter();
    attack.Execute();
    EXPECT_EQ(OnTrack1(), "") << "the fire action starts the attack animation";
}

// A landing onto nothing within reach makes no dust; the locked landing still unlocks at its end.
TEST_F(CreatureStatesTest, ALandingOntoNothingIsSilentAndStillUnlocks) {
    ZombieStateFall& fall = MakeState<ZombieStateFall>();
    // Every layer bit is set, so the miss comes from the empty space under the creature and not
    // from a layer filter.
    fall.groundMask = Platform::LayerMask(~0u);
    fall.Enter();
    // Exit is what starts the landing on track 1 and locks it, even when no ground was found.
    fall.Exit();
    EXPECT_FALSE(fall.LastHit());
    EXPECT_TRUE(played.empty()) << "no landing dust";
    EXPECT_EQ(OnTrack1(), "landing");
    EXPECT_TRUE(Track1Locked());
    harness.Step(12); // past the landing's "end_anim"
    EXPECT_FALSE(Track1Locked());
}

// Three bullets a shot, each with its own spread, entry and speed.
TEST(TurretShotsTest, EachBulletOfAShotDrawsItsOwnSpreadEntryAndSpeed) {
    // This test has no fixture, so it clears the shared state itself, and the fixed seed makes the
    // draws repeatable.
    Testing::ResetGlobals();
    Platform::Random::Shared().InitState(11);
    StaticWeapon gun;
    gun.bulletsPerShot = 3;
    gun.spreadRandomness = 5.0f;
    gun.speed = 14.0f;
    // The randomness values are bounds to either side: speeds run from 13 to 15 and impulses from
    // 1.5 to 2.5, as checked below.
    gun.speedRandomness = 1.0f;
    gun.impulse = 2.0f;
    gun.impulseRandomness = 0.5f;
    for (const char* name : {"Slug", "Tracer"}) {
        StaticWeapon::BulletItem item;
        item.bullet = std::make_shared<Platform::Template>(SceneObject::CreateDetached(name));
        item.probability = 1.0f;
        // Damage belongs to the entry and is not randomised, so the loop below can compare it
        // exactly: 8 for Slug, 5 for Tracer.
        item.damage = name[0] == 'S' ? 8.0f : 5.0f;
        gun.bullets.push_back(item);
    }
    std::set<std::string> entries;
    std::set<float> angles;
    std::set<float> speeds;
    for (int shot = 0; shot < 6; ++shot) {
        const std::vector<TurretStateAttack::Shot> shots = TurretStateAttack::DrawShots(gun, 1.0f);
        ASSERT_EQ(shots.size(), 3u);
        for (const TurretStateAttack::Shot& bullet : shots) {
            entries.insert(bullet.bullet);
            angles.insert(bullet.angle);
            speeds.insert(bullet.speed);
            // The spread is given in degrees and the angle in radians: 5 degrees is about 0.087,
            // so around 1 the angle stays between about 0.913 and 1.087.
            EXPECT_NEAR(bullet.angle, 1.0f, 5.0f * 3.1416f / 180.0f);
            EXPECT_NEAR(bullet.speed, 14.0f, 1.0f);
            EXPECT_NEAR(bullet.impulse, 2.0f, 0.5f);
            EXPECT_FLOAT_EQ(bullet.damage, bullet.bullet == "Slug" ? 8.0f : 5.0f);
        }
    }
    EXPECT_EQ(entries.size(), 2u) << "both entries are drawn";
    // Six shots of three bullets make 18, and a set drops duplicates, so a size of 18 means that
    // no two bullets drew the same angle.
    EXPECT_EQ(angles.size(), 18u);
    EXPECT_EQ(speeds.size(), 18u);
    // An entry without a template gives no bullet.
    gun.bullets = {StaticWeapon::BulletItem{nullptr, 1.0f, 3.0f}};
    // The gun still asks for three bullets, but its one entry has nothing to fire, so the list
    // comes back empty.
    EXPECT_TRUE(TurretStateAttack::DrawShots(gun, 0.0f).empty());
}

} // namespace
