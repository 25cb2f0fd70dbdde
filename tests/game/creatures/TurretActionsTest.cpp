/*
 * Enters one turret action after another in a small creature world, feeds it ticks by hand and
 * reads what it did to the input, the magazine, the aim light and the aim. The fixture hangs the
 * gun on the animation, and the light, aim and vision on the owner, so a test can set up a
 * situation there and read the outcome from the same places. An attack ends when the test raises
 * IsEndAttack, and a finished action is reset before it is entered again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/KelEntity.h"
#include "game/core/data/StaticWeapon.h"
#include "game/creatures/CreatureAimControl.h"
#include "game/creatures/CreatureVision.h"
#include "game/creatures/TurretActions.h"
#include "game/creatures/TurretAimLight.h"
#include "platform/scene/Transform.h"
#include "tests/game/creatures/CreatureWorld.h"

using namespace Vexmire;
using CreatureTesting::CreatureWorld;
using Platform::SceneObject;

namespace {

// A turret: a gun of 10 rounds at 4 shots a second, an aim light, an aim control and a vision.
class TurretActionsTest : public CreatureWorld {
protected:
    // The base fixture's SetUp runs first, because the lines after it write through its animation
    // and owner.
    void SetUp() override {
        CreatureWorld::SetUp();
        auto gun = std::make_shared<StaticWeapon>();
        gun->magazineCapacity = 10;
        gun->fireRate = 4.0f;
        animation->weapon = gun;
        animation->basicAttack = "attack";
        light = &owner->AddComponent<TurretAimLight>();
        light->lightPivot = &SceneObject::Create("Light", &owner->GetTransform()).GetTransform();
        aim = &owner->AddComponent<CreatureAimControl>();
        vision = &owner->AddComponent<CreatureVision>();
    }

    // One attack animation ends.
    void EndAttack() { animation->IsEndAttack = true; }

    // These point to components that SetUp adds to the owner; the fixture does not own them.
    TurretAimLight* light = nullptr;
    CreatureAimControl* aim = nullptr;
    CreatureVision* vision = nullptr;
};

TEST_F(TurretActionsTest, FiringEmptiesTheMagazineAndTheLightShowsWhatIsLeft) {
    animation->Magazine = 10;
    TurretActionFire& fire = MakeState<TurretActionFire>();
    EXPECT_FALSE(fire.AllowInterrupting());
    fire.Enter();
    EXPECT_TRUE(input->isAttack);
    fire.Execute(0.02f, 1.0f);
    EXPECT_EQ(animation->Magazine, 9);
    // 9 of 10 rounds are left, so the light stands at 0.9.
    EXPECT_FLOAT_EQ(light->Value(), 0.9f);
    EXPECT_FLOAT_EQ(fire.AttackDelay(), 0.25f) << "one shot per 1 / fireRate";
    // Starts at 1 because the tick above has already fired the first round.
    int shots = 1;
    // The 400 frames make 8 s, while nine more shots at 0.25 s need little more than 2 s; the
    // limit only keeps a gun that stops firing from hanging the test.
    for (int frame = 0; frame < 400 && animation->Magazine > 0; ++frame) {
        const int before = animation->Magazine;
        fire.Execute(0.02f, 1.0f);
        shots += before - animation->Magazine;
    }
    // The drops add up to 10 only if the magazine came down to exactly 0, so a loop that ran out
    // of frames fails here.
    EXPECT_EQ(shots, 10);
    EXPECT_FLOAT_EQ(light->Value(), 0.0f);
    EXPECT_FALSE(Finished(fire)) << "it waits for the running attack animation";
    EndAttack();
    fire.Execute(0.02f, 1.0f);
    EXPECT_TRUE(Finished(fire));
    EXPECT_FALSE(input->isAttack);
}

TEST_F(TurretActionsTest, FireEnteredEmptyShootsNothingAndEndsOnlyAtAnAttackEnd) {
    animation->Magazine = 0;
    TurretActionFire& fire = MakeState<TurretActionFire>();
    fire.Enter();
    // 3 s is twelve times the shot delay, so what holds the action open is the missing attack end
    // and not the delay.
    Run(fire, 3.0f);
    EXPECT_FALSE(Finished(fire));
    EXPECT_EQ(animation->Magazine, 0);
    EndAttack();
    fire.Execute(0.02f, 1.0f);
    EXPECT_TRUE(Finished(fire));
}

// The shot delay is kept between runs: after a pause longer than it, the first tick shoots.
TEST_F(TurretActionsTest, FireEnteredAgainAfterTheDelayRanOutShootsAtOnce) {
    animation->Magazine = 5;
    TurretActionFire& fire = MakeState<TurretActionFire>();
    fire.Enter();
    fire.Execute(0.02f, 1.0f);
    ASSERT_EQ(animation->Magazine, 4);
    fire.Execute(0.05f, 1.0f);
    // Four rounds are left here, and still the end of the attack finishes the action.
    EndAttack();
    fire.Execute(0.02f, 1.0f);
    ASSERT_TRUE(Finished(fire));
    // Entered again at once: the rest of the delay must run first.
    fire.Reset();
    // Reset makes the finished action ready to run again but leaves the shot delay as it was.
    // Since the shot, ticks of 0.05 and 0.02 s have passed and the next adds 0.02: 0.09 s of 0.25,
    // so no shot. The 0.2 s tick brings the sum to 0.29 s and the round goes.
    fire.Enter();
    fire.Execute(0.02f, 1.0f);
    EXPECT_EQ(animation->Magazine, 4) << "the delay had not run out";
    fire.Execute(0.2f, 1.0f);
    EXPECT_EQ(animation->Magazine, 3) << "then it shoots";
}

TEST_F(TurretActionsTest, AReloadFillsTheLightThenTheMagazine) {
    animation->Magazine = 0;
    TurretActionReload& reload = MakeState<TurretActionReload>();
    EXPECT_FALSE(reload.AllowInterrupting());
    EXPECT_FLOAT_EQ(reload.MaxDelay(), 0.65f);
    reload.Enter();
    EXPECT_TRUE(light->IsVisible());
    float time = 0.0f;
    // Starts below any expected reading, so a first value of 0 passes as well.
    float last = -1.0f;
    while (!Finished(reload) && time < 2.0f) {
        reload.Execute(0.05f, 1.0f);
        time += 0.05f;
        EXPECT_GE(light->Value(), last) << "the light grows";
        last = light->Value();
        // The tick that finishes the reload is left out, because that is the one that fills the
        // magazine.
        if (!Finished(reload))
            EXPECT_EQ(animation->Magazine, 0) << "the magazine fills only at the end";
    }
    // Thirteen ticks of 0.05 s make 0.65 s. Summed floats can land just beside it, so the bounds
    // allow a hair less and one tick more.
    EXPECT_GE(time, 0.649f) << "once 0.65 s have passed";
    EXPECT_LE(time, 0.701f);
    EXPECT_GT(light->Value(), 0.9f) << "the light nearly full";
    EXPECT_EQ(animation->Magazine, 10);
}

TEST_F(TurretActionsTest, SeeingItsTargetWhileMovingItMovesOnWithItsGunOnIt) {
    SceneObject& hero = SceneObject::Create("Hero");
    hero.GetTransform().SetPosition({-4.0f, 1.0f, 0.0f});
    // The alert is written by hand, so the test does not depend on the vision finding the hero.
    vision->IsAlert = true;
    vision->AlertEntity = &hero.AddComponent<Kelmont::KelEntity>();
    animation->SetDirection(-1.0f);
    TurretActionMove& move = MakeState<TurretActionMove>();
    move.Enter();
    Run(move, 1.0f);
    EXPECT_FALSE(Finished(move));
    EXPECT_EQ(input->moveHorizontal, -1.0f);
    EXPECT_TRUE(aim->IsAiming());
    EXPECT_FLOAT_EQ(aim->ToAimPosition().x, -4.0f);
    EXPECT_FLOAT_EQ(aim->ToAimPosition().y, 1.0f);
}

TEST_F(TurretActionsTest, IdleStandsTwoToFiveSeconds) {
    TurretActionIdle& idle = MakeState<TurretActionIdle>();
    idle.Enter();
    // Set after Enter, so the 0 read at the end must come from the ticks of the action.
    input->moveHorizontal = 1.0f;
    const float time = Run(idle, 10.0f);
    EXPECT_TRUE(Finished(idle));
    EXPECT_GE(time, 2.0f);
    // Time is counted in whole ticks and may pass the longest delay a little.
    EXPECT_LE(time, 5.04f);
    EXPECT_EQ(input->moveHorizontal, 0.0f);
}

// The turret's scout stands 4 to 5 s after a walk, and turns by flipping its aim.
TEST_F(TurretActionsTest, ItsScoutTurnsByItsAimAndStandsLongerAfterAWalk) {
    animation->useFlipAnimation = true;
    CreatureAnimation::FlipAnimation step;
    // This duration turns up again as the aim's duration below, which shows that the flip step was
    // handed to the aim.
    step.duration = 0.1f;
    step.value = 0.9f;
    animation->flipAnimations = {step, step};
    TurretActionScout& scout = MakeState<TurretActionScout>();
    scout.Enter();
    float time = 0.0f;
    while (scout.State() != AiActionScout::SubState::Move && time < 5.0f) {
        scout.Execute(0.01f, 1.0f);
        time += 0.01f;
    }
    ASSERT_EQ(scout.State(), AiActionScout::SubState::Move);
    EXPECT_FLOAT_EQ(aim->AimDuration(), 0.1f) << "the aim flipped to the other side";
    // The time runs on from the first loop, so the stand, the flip and the walk share these 10 s.
    while (scout.State() != AiActionScout::SubState::Stay && time < 10.0f) {
        scout.Execute(0.01f, 1.0f);
        time += 0.01f;
    }
    // Read right after the tick that entered Stay, so it is the delay of the stand that follows
    // the walk.
    EXPECT_GE(scout.Delay(), 4.0f);
    EXPECT_LE(scout.Delay(), 5.0f);
}

} // namespace
