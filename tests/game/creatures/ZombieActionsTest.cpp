/*
 * Checks the actions a zombie's AI runs: idle, move, attack, explode, empty and the scout's round
 * of standing, flipping and walking. A test sets the facts an action reads, such as atoms, touches
 * or the end of an attack, then calls Enter and ticks it with Execute or Run, and reads the result
 * from the input, the animation, the log or the action itself. Most of them run on the creature of
 * the base fixture; two explode tests build a bomber instead, as that action needs a charge and a
 * bomb. The scout has a fixture of its own with two flip steps and a helper that ticks up to a
 * given sub-state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/creatures/AiActions.h"
#include "game/creatures/CreatureEquipment.h"
#include "game/player/combat/Explosive.h"
#include "platform/core/LogSink.h"
#include "platform/scene/Transform.h"
#include "tests/game/creatures/CreatureWorld.h"

using namespace Vexmire;
using CreatureTesting::CreatureWorld;
using Platform::SceneObject;

namespace {

class ZombieActionsTest : public CreatureWorld {};

TEST_F(ZombieActionsTest, IdleStandsTwoToFiveSecondsThenFinishes) {
    AiActionIdle& idle = MakeState<AiActionIdle>();
    // The delay may fall anywhere in its range, so one run proves little; twenty runs of the same
    // action also show that it can be used again after a Reset.
    for (int run = 0; run < 20; ++run) {
        idle.Reset();
        idle.Enter();
        // Written after Enter, so the 0 checked below shows that the ticks themselves hold the
        // creature still.
        input->moveHorizontal = 1.0f;
        // Taken before the run, so the elapsed time is compared with the whole wait.
        const float delay = idle.Delay();
        EXPECT_GE(delay, 2.0f);
        EXPECT_LE(delay, 5.0f);
        const float time = Run(idle, 10.0f);
        EXPECT_TRUE(Finished(idle));
        EXPECT_NEAR(time, delay, 0.03f) << "finished as its delay ran out";
        EXPECT_EQ(input->moveHorizontal, 0.0f);
    }
}

// The front trigger may report "NearObstacle" from afar: the move ends only once the body touches on its facing side.
TEST_F(ZombieActionsTest, AMoveGoesOnUntilTheBodyTouchesOnTheFacingSide) {
    // A direction of 1 faces right and -1 left; finishes tells whether the move ends while
    // "NearObstacle" is set.
    struct Case {
        const char* name;
        float direction;
        bool touchLeft;
        bool touchRight;
        bool finishes;
    };
    const std::vector<Case> cases = {
        {"near, nothing touched", 1.0f, false, false, false},
        {"facing right, touched on the left", 1.0f, true, false, false},
        {"facing right, touched on the right", 1.0f, false, true, true},
        {"facing left, touched on the left", -1.0f, true, false, true},
        {"facing left, touched on the right", -1.0f, false, true, false},
    };
    SceneObject& wall = SceneObject::Create("Wall");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts untouched. Otherwise the left touch of the fourth case would still be
        // there in the fifth, which also faces left, and would end a move that has to go on.
        sense->touchState = TouchState();
        if (c.touchLeft)
            sense->touchState.Left.BeginTouching(&wall, false, {-0.3f, 0.5f});
        if (c.touchRight)
            sense->touchState.Right.BeginTouching(&wall, false, {0.3f, 0.5f});
        animation->SetDirection(c.direction);
        SetAtom(ZombieScenario::NearObstacle, true);
        AiActionMove& move = MakeState<AiActionMove>();
        move.Reset();
        move.Enter();
        Run(move, 1.0f);
        // Holds for the cases that finish too: the end of a move leaves the walking input as it
        // is.
        EXPECT_EQ(input->moveHorizontal, c.direction);
        EXPECT_EQ(Finished(move), c.finishes);
    }
    // Touching on the facing side without "NearObstacle" (a wall without health) walks on.
    SetAtom(ZombieScenario::NearObstacle, false);
    AiActionMove& move = MakeState<AiActionMove>();
    move.Enter();
    Run(move, 1.0f);
    EXPECT_FALSE(Finished(move));
}

TEST_F(ZombieActionsTest, AnAttackWithoutItsEndKeepsAttackingAndBlocksPlanning) {
    AiActionAttack& attack = MakeState<AiActionAttack>();
    EXPECT_FALSE(attack.AllowInterrupting());
    attack.Enter();
    EXPECT_TRUE(input->isAttack);
    // A leftover walking input: the attack has to clear it while it runs, so that the creature
    // stands as it strikes.
    input->moveHorizontal = -1.0f;
    // 10 s without the flag show that no timer ends an attack.
    Run(attack, 10.0f);
    EXPECT_FALSE(Finished(attack)) << "no end of the animation: still attacking";
    EXPECT_TRUE(input->isAttack);
    EXPECT_EQ(input->moveHorizontal, 0.0f);
    // One tick takes up the flag, finishes the action, drops the attack input and clears the flag
    // again. A flag left standing would still be there for the next attack to read.
    animation->IsEndAttack = true;
    attack.Execute(0.02f, 1.0f);
    EXPECT_TRUE(Finished(attack));
    EXPECT_FALSE(input->isAttack);
    EXPECT_FALSE(animation->IsEndAttack) << "the flag is consumed";
}

// A bomber: a charge on its object and the bomb it carries on a child.
struct Bomber {
    // Plain pointers into the scene, so a copy of the struct refers to the same objects and owns
    // nothing.
    SceneObject* object = nullptr;
    Explosive* charge = nullptr;
    CreatureBomb* bomb = nullptr;
};
Bomber MakeBomber() {
    Bomber bomber;
    bomber.object = &SceneObject::Create("Bomber");
    // The object stays off while it is put together, so the fuse time is set and the bomb is
    // attached before it is switched on.
    bomber.object->SetActive(false);
    bomber.charge = &bomber.object->AddComponent<Explosive>();
    bomber.charge->fuseTime = 1.5f;
    SceneObject& piece = SceneObject::Create("Bomb", &bomber.object->GetTransform());
    bomber.bomb = &piece.AddComponent<CreatureBomb>();
    bomber.object->SetActive(true);
    return bomber;
}

TEST_F(ZombieActionsTest, AnExplodeLightsTheFuseOnceAndDiscardsTheBomb) {
    const Bomber bomber = MakeBomber();
    SceneObject& object = SceneObject::Create("Explode");
    AiActionExplode& explode = object.AddComponent<AiActionExplode>();
    // The action sits on an object of its own and learns of the bomber only here, so the charge
    // and the bomb have to be found from the object passed in. MakeState would not do: its
    // `Zombie` carries no Explosive, as a later test shows.
    explode.Create(*bomber.object);
    EXPECT_FALSE(explode.AllowInterrupting());
    explode.Enter();
    EXPECT_TRUE(bomber.charge->IsFuse);
    // The burning time is taken from the charge's fuseTime. No tick has run yet, so Enter alone
    // lights the fuse and discards the bomb.
    EXPECT_FLOAT_EQ(bomber.charge->FuseDelay, 1.5f);
    EXPECT_FALSE(bomber.bomb->IsAlive());
    // Even the shortest wait of 2 s is longer than the 1.5 s fuse set up here.
    EXPECT_GE(explode.Delay(), 2.0f);
    EXPECT_LE(explode.Delay(), 5.0f);
}

TEST_F(ZombieActionsTest, AnExplodeEnteredWithTheFuseBurningNeitherRelightsItNorDiscardsTheBomb) {
    const Bomber bomber = MakeBomber();
    bomber.charge->IsFuse = true;
    // 0.4 differs from the fuseTime of 1.5, so lighting the fuse again would show as a jump to
    // 1.5.
    bomber.charge->FuseDelay = 0.4f;
    SceneObject& object = SceneObject::Create("Explode");
    AiActionExplode& explode = object.AddComponent<AiActionExplode>();
    explode.Create(*bomber.object);
    explode.Enter();
    EXPECT_FLOAT_EQ(bomber.charge->FuseDelay, 0.4f) << "not lit again";
    EXPECT_TRUE(bomber.bomb->IsAlive()) << "the bomb is not discarded";
    // The action waits out its own 2 to 5 s, whatever is left on the fuse.
    const float time = Run(explode, 10.0f);
    EXPECT_TRUE(Finished(explode));
    EXPECT_GE(time, 2.0f);
    EXPECT_LE(time, 5.04f);
}

TEST_F(ZombieActionsTest, AnExplodeWithoutAChargeWarnsAndStillEnds) {
    // The capture opens before the action is made, because the warning comes while it is being set
    // up and not on Enter.
    Platform::ScopedLogCapture log;
    AiActionExplode& explode = MakeState<AiActionExplode>();
    EXPECT_TRUE(log.Contains("`Zombie` has no Explosive"));
    explode.Enter();
    Run(explode, 10.0f);
    EXPECT_TRUE(Finished(explode));
}

TEST_F(ZombieActionsTest, EmptyLogsItsEntryWithTheOwnersName) {
    AiActionEmpty& empty = MakeState<AiActionEmpty>();
    // Opened after the action is made, so that only what Enter logs is counted.
    Platform::ScopedLogCapture log;
    empty.Enter();
    ASSERT_EQ(log.Count("Enter into Empty Action!"), 1);
    bool named = false;
    for (const auto& entry : log.Entries())
        named = named || entry.text.find("Zombie") != std::string::npos;
    EXPECT_TRUE(named) << "the owner's name is the sender";
    // No time limit shows here: after 5 s the action is still running.
    Run(empty, 5.0f);
    EXPECT_FALSE(Finished(empty));
}

// --- Scout ------------------------------------------------------------------------------------

class ScoutTest : public CreatureWorld {
protected:
    void SetUp() override {
        CreatureWorld::SetUp();
        animation->useFlipAnimation = true;
        // The first step squashes the height to 0.8 before the turn, the second brings it back to
        // 1 during the walk; each takes 0.2 s.
        animation->flipAnimations = {Flip(0.2f, 0.8f), Flip(0.2f, 1.0f)};
        // Starting to the left makes the turn visible as a direction of 1.
        animation->SetDirection(-1.0f);
    }
    static CreatureAnimation::FlipAnimation Flip(float aDuration, float aValue) {
        CreatureAnimation::FlipAnimation flip;
        // A straight curve, so the height moves evenly through a step.
        flip.curve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        flip.duration = aDuration;
        flip.value = aValue;
        return flip;
    }
    // Ticks until the sub-state changes; the seconds it took.
    float Until(AiActionScout& aScout, AiActionScout::SubState aState, float aLimit = 10.0f) {
        // The state is checked before each tick, so a scout already there costs 0 s. Running into
        // the limit is no failure here: the time returned is then at least aLimit, and the caller
        // has to check the state itself.
        float time = 0.0f;
        while (aScout.State() != aState && time < aLimit) {
            aScout.Execute(kStep, 1.0f);
            time += kStep;
        }
        return time;
    }
    // A fine tick, so that a sub-state's length is measured to about 0.01 s; the upper bounds of
    // the tests leave room for two ticks.
    static constexpr float kStep = 0.01f;
};

TEST_F(ScoutTest, StandsSquashesAndTurnsWalksAndStandsAgain) {
    AiActionScout& scout = MakeState<AiActionScout>();
    scout.Enter();
    // Set during the stand, so that the turn can be seen to clear it.
    SetAtom(ZombieScenario::NearObstacle, true);
    EXPECT_EQ(scout.State(), AiActionScout::SubState::Stay);
    const float stand = Until(scout, AiActionScout::SubState::Flip);
    EXPECT_GE(stand, 1.0f);
    EXPECT_LE(stand, 2.02f);
    EXPECT_EQ(input->moveHorizontal, 0.0f);
    EXPECT_EQ(animation->Direction(), -1.0f) << "not turned yet";
    // The squash runs; the turn comes at the end of the first step.
    scout.Execute(0.1f, 1.0f);
    // The two ticks make 0.15 s, three quarters of the first step: the height is between 1 and
    // 0.8, and the turn is 0.05 s away, which is what the next wait measures.
    scout.Execute(0.05f, 1.0f);
    EXPECT_TRUE(scout.IsFlipping());
    EXPECT_LT(animation->ScaleY(), 1.0f);
    EXPECT_GT(animation->ScaleY(), 0.8f);
    EXPECT_EQ(animation->Direction(), -1.0f);
    const float flip = Until(scout, AiActionScout::SubState::Move);
    EXPECT_NEAR(flip, 0.05f, 0.02f);
    EXPECT_EQ(animation->Direction(), 1.0f) << "turned round";
    EXPECT_FALSE(Atom(ZombieScenario::NearObstacle)) << "the turn clears the obstacle";
    EXPECT_NEAR(animation->ScaleY(), 0.8f, 0.02f);
    // Walking: the second flip step plays on back to full height.
    const float walk = Until(scout, AiActionScout::SubState::Stay);
    // The walk lasts at least 1 s and the second step only 0.2 s, so the height is back long
    // before the walk ends.
    EXPECT_FLOAT_EQ(animation->ScaleY(), 1.0f);
    EXPECT_GE(walk, 1.0f);
    EXPECT_LE(walk, 2.02f);
    // The lower bound allows for one tick already taken off the new delay.
    EXPECT_GE(scout.Delay(), 1.0f - kStep);
    EXPECT_LE(scout.Delay(), 2.0f);
    EXPECT_FALSE(Finished(scout)) << "a scout never finishes";
}

// The walk ends at once at an obstacle or at the limit on the side the scout faces.
TEST_F(ScoutTest, AWalkEndsAtAnObstacleOrTheLimitOnItsSide) {
    struct Case {
        const char* name;
        ZombieScenario atom;
        bool stops; // facing right after the turn
    };
    const std::vector<Case> cases = {
        {"an obstacle", ZombieScenario::NearObstacle, true},
        {"the upper limit ahead", ZombieScenario::UpperLimitReached, true},
        {"the lower limit behind", ZombieScenario::LowerLimitReached, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended facing right. Starting from the left again makes the turn lead to
        // the right, on which the expected results rest.
        animation->SetDirection(-1.0f);
        AiActionScout& scout = MakeState<AiActionScout>();
        scout.Enter();
        Until(scout, AiActionScout::SubState::Move);
        ASSERT_EQ(animation->Direction(), 1.0f);
        // Set only once the walk has begun, because the turn clears "NearObstacle" and the case
        // would lose its obstacle.
        SetAtom(c.atom, true);
        // A single tick must do: a walk ending on its own timer would take at least 1 s. The
        // walking input is still given in that tick.
        scout.Execute(kStep, 1.0f);
        EXPECT_EQ(input->moveHorizontal, 1.0f);
        EXPECT_EQ(scout.State() == AiActionScout::SubState::Stay, c.stops);
        // An upper limit left over from the second case could stop the walk of the third, which
        // has to go on.
        SetAtom(c.atom, false);
    }
}

// With the switch off, or without steps to play, the scout stands in its turning step.
TEST_F(ScoutTest, WithoutFlipStepsItStandsInFlip) {
    // The switch is tried first, while the steps are still there. Clearing them lasts, so in the
    // other order both reasons would hold at once and the switch would not be tested alone.
    for (const bool switchOff : {true, false}) {
        SCOPED_TRACE(switchOff ? "switch off" : "no steps");
        animation->useFlipAnimation = !switchOff;
        if (!switchOff)
            animation->flipAnimations.clear();
        AiActionScout& scout = MakeState<AiActionScout>();
        scout.Enter();
        Until(scout, AiActionScout::SubState::Flip);
        // This wait is meant to run out: 8 s pass without the scout leaving Flip, and the time
        // only serves the message.
        const float time = Until(scout, AiActionScout::SubState::Move, 8.0f);
        EXPECT_EQ(scout.State(), AiActionScout::SubState::Flip) << "after " << time << " s";
        EXPECT_FALSE(scout.IsFlipping());
        EXPECT_EQ(animation->Direction(), -1.0f);
        EXPECT_EQ(input->moveHorizontal, 0.0f);
    }
}

TEST_F(ScoutTest, AFlipStepOfNoDurationEndsAtOnceAtItsValue) {
    animation->flipAnimations = {Flip(0.0f, 0.7f), Flip(0.0f, 0.9f)};
    AiActionScout& scout = MakeState<AiActionScout>();
    scout.Enter();
    Until(scout, AiActionScout::SubState::Flip);
    // A step of no length leaves nothing to blend over, so one tick puts the height at 0.7, turns
    // the scout and starts the walk; the next does the same for the second step's 0.9.
    scout.Execute(kStep, 1.0f);
    EXPECT_EQ(scout.State(), AiActionScout::SubState::Move) << "the first step ended at once";
    EXPECT_FLOAT_EQ(animation->ScaleY(), 0.7f);
    EXPECT_EQ(animation->Direction(), 1.0f);
    scout.Execute(kStep, 1.0f);
    // The height stays at the value of the last step and is not put back to 1.
    EXPECT_FLOAT_EQ(animation->ScaleY(), 0.9f);
    EXPECT_FALSE(scout.IsFlipping());
}

TEST_F(ScoutTest, InterruptedMidFlipItsHeightIsWholeAgain) {
    AiActionScout& scout = MakeState<AiActionScout>();
    scout.Enter();
    Until(scout, AiActionScout::SubState::Flip);
    scout.Execute(0.1f, 1.0f);
    scout.Execute(0.05f, 1.0f);
    ASSERT_TRUE(scout.IsFlipping());
    ASSERT_LT(animation->ScaleY(), 1.0f);
    // Leaving the action in the middle of the squash has to restore the height, or the creature
    // would stay flattened in whatever it does next.
    scout.Exit();
    EXPECT_FLOAT_EQ(animation->ScaleY(), 1.0f);
    EXPECT_FALSE(scout.IsFlipping());
}

} // namespace
