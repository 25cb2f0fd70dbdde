/*
 * Checks how a creature's senses turn its surroundings into the yes-or-no atoms that the planner
 * reads. MakeSensing builds a creature with limits, contacts and a front trigger; a test then
 * arranges touches or an alert, calls Collect and looks at single atoms. Collecting is not a pure
 * read: it can also turn the creature, aim a turret, switch off the limits or age an alert. Atoms
 * are addressed by number in some places and by name in others, so the planner's numbering has to
 * match the scenario enumeration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ai/KelAIAgent.h"
#include "framework/ai/KelAICondition.h"
#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/fsm/FSMState.h"
#include "framework/fsm/FSMSystem.h"
#include "game/creatures/CreatureAimControl.h"
#include "game/creatures/CreatureLimit.h"
#include "game/creatures/CreatureScenario.h"
#include "game/creatures/CreatureSense.h"
#include "game/creatures/CreatureVisionSystem.h"
#include "game/creatures/ObjectPart.h"
#include "game/player/body/CharacterSense.h"
#include "tests/game/creatures/CreatureSightWorld.h"

using namespace Vexmire;
using CreatureSight::SightWorld;
using Kelmont::AI::KelAIAgent;
using Kelmont::AI::KelAICondition;
using Platform::SceneObject;

namespace {

// Keeps pointers to the parts of the creature made last. A test with two creatures has to finish
// with the first before making the second, because the pointers then move on.
class CreatureSenseTest : public SightWorld {
protected:
    void SetUp() override {
        SightWorld::SetUp();
        // Puts one second on the game clock before a test begins; the test of a lost alert counts
        // on it.
        harness.Step(60);
        SceneObject& mind = SceneObject::Create("Mind");
        mind.SetActive(false); // never woken: only its planner serves
        agent = &mind.AddComponent<KelAIAgent>();
        // The planner numbers atoms as a scenario whose conditions begin with the senses' names.
        for (int i = 0; i < 16; ++i)
            agent->planner.GetAtomIndex(ZombieScenarioTo::String(i));
    }

    // A creature of the given sense at x 0 with limits, contacts and a front trigger on a child.
    template <class TSense>
    TSense& MakeSensing(const std::string& aName) {
        CreatureVision& vision = MakeZombie(0.0f, aName);
        SceneObject& body = vision.GetSceneObject();
        // Switched off while the components are added, so that they wake together at the end and
        // can find one another.
        body.SetActive(false);
        limit = &body.AddComponent<CreatureLimit>();
        limit->limitEnabled = true;
        contacts = &body.AddComponent<CharacterSense>();
        front = &SceneObject::Create("Front", &body.GetTransform()).AddComponent<AttackSense>();
        // A zombie sense gets no aim control, and the aim member then keeps its earlier value.
        if constexpr (std::is_same_v<TSense, TurretSense>)
            aim = &body.AddComponent<CreatureAimControl>();
        TSense& sense = body.AddComponent<TSense>();
        body.SetActive(true);
        // Set after waking, because waking places the limits around the start position. At x 0 the
        // creature is past the upper limit of -0.5 but has not reached the lower one at -1.
        limit->SetLowerLimit(-1.0f).SetUpperLimit(-0.5f); // the creature stands beyond its upper limit
        animation = body.GetComponent<CreatureAnimation>();
        // The local reference hides the member of the same name, hence the explicit this.
        this->vision = &vision;
        return sense;
    }

    KelAICondition Collect(CreatureSense& aSense) {
        // Starts from an empty condition, so an atom found set was written by this pass and not by
        // an earlier one.
        KelAICondition world;
        aSense.CollectConditions(*agent, world);
        return world;
    }
    static bool Atom(const KelAICondition& aWorld, ZombieScenario aAtom) { return aWorld.GetValue(static_cast<int>(aAtom)); }

    // A thing of the given groups touching the creature's right side.
    SceneObject& Thing(const std::string& aName, CreatureGroup aGroup) {
        // Makes just the object and its health; the test itself enters it as a contact or as the
        // trigger's obstacle.
        SceneObject& thing = SceneObject::Create(aName);
        AddHealth(thing, aGroup, CreatureGroup::None, CreatureGroup::None);
        return thing;
    }

    KelAIAgent* agent = nullptr;
    CreatureVision* vision = nullptr;
    CreatureAnimation* animation = nullptr;
    CreatureLimit* limit = nullptr;
    CharacterSense* contacts = nullptr;
    AttackSense* front = nullptr;
    CreatureAimControl* aim = nullptr;
};

// What is in front of the creature sets the contact atoms by its health's groups.
TEST_F(CreatureSenseTest, WhatIsInFrontSetsTheContactAtomsByItsGroups) {
    struct Case {
        const char* name;
        CreatureGroup group;
        bool viaPart;
        bool nearEnemy;
        bool canDestroy;
    };
    // Anything with health counts as an obstacle, even a friend. Its groups then decide whether it
    // is also an enemy or something to break.
    const std::vector<Case> cases = {
        {"a friend", CreatureGroup::Zombie, false, false, false},
        {"a neutral breakable thing", CreatureGroup::Object, false, false, true},
        {"a breakable thing's part", CreatureGroup::Object, true, false, true},
        {"an enemy", CreatureGroup::Player, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZombieSense& sense = MakeSensing<ZombieSense>(std::string("Zombie ") + c.name);
        SceneObject* touched = &Thing(c.name, c.group);
        if (c.viaPart) {
            // The piece has no health of its own, so the sense has to follow its parent link to
            // reach the crate's health and groups.
            SceneObject& piece = SceneObject::Create("Piece");
            piece.SetActive(false);
            piece.AddComponent<ObjectPart>().parent = touched;
            piece.SetActive(true);
            touched = &piece;
        }
        contacts->touchState.Right.BeginTouching(touched, false, {0.3f, 0.5f});
        const KelAICondition world = Collect(sense);
        EXPECT_TRUE(Atom(world, ZombieScenario::NearObstacle));
        EXPECT_EQ(Atom(world, ZombieScenario::NearEnemy), c.nearEnemy);
        EXPECT_EQ(Atom(world, ZombieScenario::CanDestroyObstacle), c.canDestroy);
    }
    ZombieSense& sense = MakeSensing<ZombieSense>("Zombie by a rock");
    // Same contact as before but with no health on the object, which keeps even the obstacle atom
    // off.
    contacts->touchState.Right.BeginTouching(&SceneObject::Create("Rock"), false, {0.3f, 0.5f});
    EXPECT_FALSE(Atom(Collect(sense), ZombieScenario::NearObstacle)) << "a thing without health is no obstacle";
}

// The front trigger's obstacle (on the right here) wins over the contacts only on the facing side.
TEST_F(CreatureSenseTest, TheFrontTriggerWinsOnlyOnTheFacingSide) {
    ZombieSense& sense = MakeSensing<ZombieSense>("Zombie");
    SceneObject& enemy = Thing("Enemy", CreatureGroup::Player);
    SceneObject& crate = Thing("Crate", CreatureGroup::Object);
    front->HasObstacle = true;
    front->Obstacle = &enemy;
    // The rest of the test relies on the trigger lying on the right, so it stops here if that does
    // not hold.
    ASSERT_TRUE(front->IsRightDir());
    contacts->touchState.Right.BeginTouching(&crate, false, {0.3f, 0.5f});
    // The crate touches both sides, so turning left still leaves something in front, and the atoms
    // tell whether it came from the trigger or from a contact.
    contacts->touchState.Left.BeginTouching(&crate, false, {-0.3f, 0.5f});
    animation->SetDirection(1.0f);
    KelAICondition world = Collect(sense);
    EXPECT_TRUE(Atom(world, ZombieScenario::NearEnemy)) << "facing right: the trigger's enemy";
    EXPECT_FALSE(Atom(world, ZombieScenario::CanDestroyObstacle));
    animation->SetDirection(-1.0f);
    world = Collect(sense);
    EXPECT_FALSE(Atom(world, ZombieScenario::NearEnemy)) << "facing left: the crate on the left";
    EXPECT_TRUE(Atom(world, ZombieScenario::CanDestroyObstacle));
    // A direction of 0.5 matches neither side, so the trigger and both contacts are ignored.
    animation->SetDirection(0.5f);
    EXPECT_FALSE(Atom(Collect(sense), ZombieScenario::NearObstacle)) << "no facing, nothing in front";
}

// The limits count while on; the first alert switches them off for good.
TEST_F(CreatureSenseTest, TheFirstAlertSwitchesTheLimitsOffForGood) {
    ZombieSense& sense = MakeSensing<ZombieSense>("Zombie");
    KelAICondition world = Collect(sense);
    EXPECT_TRUE(Atom(world, ZombieScenario::UpperLimitReached));
    EXPECT_FALSE(Atom(world, ZombieScenario::LowerLimitReached));
    EXPECT_FALSE(Atom(world, ZombieScenario::Alarmed));
    SceneObject& hero = MakeHero(4.0f);
    // The flag says that the enemy is seen as well as known, which is what sets SeeEnemy in the
    // next pass.
    vision->RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), true);
    world = Collect(sense);
    EXPECT_FALSE(limit->limitEnabled);
    EXPECT_FALSE(Atom(world, ZombieScenario::UpperLimitReached));
    EXPECT_FALSE(Atom(world, ZombieScenario::LowerLimitReached));
    EXPECT_TRUE(Atom(world, ZombieScenario::SeeEnemy));
    EXPECT_TRUE(Atom(world, ZombieScenario::Alarmed));
    // Ends the alert by hand: SeeEnemy goes off again, while the limits stay off although the
    // creature is still beyond the upper one.
    vision->IsAlert = false;
    world = Collect(sense);
    EXPECT_FALSE(limit->limitEnabled) << "nothing switches them back on";
    EXPECT_FALSE(Atom(world, ZombieScenario::UpperLimitReached));
    EXPECT_FALSE(Atom(world, ZombieScenario::SeeEnemy));
    // The constant atoms.
    EXPECT_TRUE(Atom(world, ZombieScenario::Alive));
    EXPECT_TRUE(Atom(world, ZombieScenario::EnemyIsAlive));
    // The mask shows that the atom was written as false, which the planner can tell from an atom
    // nobody has set.
    EXPECT_TRUE(world.GetMask(static_cast<int>(ZombieScenario::NeedToJump)));
    EXPECT_FALSE(Atom(world, ZombieScenario::NeedToJump));
}

// Seeing its target, a zombie faces it and a turret aims at it, unless attacking.
TEST_F(CreatureSenseTest, ACreatureTurnsToItsTargetUnlessAttacking) {
    ZombieSense& zombie = MakeSensing<ZombieSense>("Zombie");
    SceneObject& hero = MakeHero(-4.0f);
    vision->RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), true);
    // Faces away from the hero at x -4, so the turn seen afterwards comes from collecting the
    // conditions.
    animation->SetDirection(1.0f);
    Collect(zombie);
    EXPECT_EQ(animation->Direction(), -1.0f) << "faces the hero on its left";

    // From here on the vision and animation members belong to the turret.
    TurretSense& turret = MakeSensing<TurretSense>("Turret");
    vision->RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), true);
    animation->SetDirection(1.0f);
    Collect(turret);
    EXPECT_EQ(animation->Direction(), -1.0f) << "aims with turning allowed";
}

// In its `Attack` state a zombie keeps its facing and a turret does not re-aim.
TEST_F(CreatureSenseTest, InTheAttackStateACreatureKeepsItsFacingAndAim) {
    SceneObject& hero = MakeHero(-4.0f);
    // Gives the creature a state machine that is already in its Attack state. An ASSERT in a
    // lambda leaves only the lambda, so a failure here does not stop the test itself.
    auto attack = [this](CreatureSense& aSense) {
        auto& machine = aSense.GetSceneObject().AddComponent<Kelmont::FSM::FSMSystem>();
        auto& state = SceneObject::Create("Attack", &aSense.GetTransform()).AddComponent<Kelmont::FSM::FSMState>();
        state.stateID = Kelmont::FSM::StateID::Attack;
        machine.AddState(state, true);
        ASSERT_EQ(machine.CurrentStateId(), Kelmont::FSM::StateID::Attack);
    };
    ZombieSense& zombie = MakeSensing<ZombieSense>("Zombie");
    attack(zombie);
    zombie.OnWake(); // the machine came after the sense woke
    vision->RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), true);
    animation->SetDirection(1.0f);
    // Attacking holds back the turn but not the sighting, so the planner still learns of the
    // enemy.
    EXPECT_TRUE(Atom(Collect(zombie), ZombieScenario::SeeEnemy));
    EXPECT_EQ(animation->Direction(), 1.0f) << "keeps facing right while attacking";

    TurretSense& turret = MakeSensing<TurretSense>("Turret");
    attack(turret);
    // As with the zombie, waking the sense again lets it find the state machine added after it.
    turret.OnWake();
    vision->RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), true);
    animation->SetDirection(1.0f);
    Collect(turret);
    EXPECT_EQ(animation->Direction(), 1.0f) << "no aim, so no turn";
}

// Turret: "IsReloaded" follows the magazine; "OnLineOfSight" needs the target in view.
TEST_F(CreatureSenseTest, ATurretReportsItsMagazineAndItsLineOfSight) {
    TurretSense& sense = MakeSensing<TurretSense>("Turret");
    for (int magazine : {0, 1, 12}) {
        animation->Magazine = magazine;
        // One round is enough to count as reloaded; 0 is the only amount tried that does not.
        EXPECT_EQ(Atom(Collect(sense), ZombieScenario::IsReloaded), magazine > 0) << magazine;
    }
    SceneObject& hero = MakeHero(3.0f);
    // Raised without sight, so the turret knows of the hero but has no line of sight until See
    // puts the hero in its view.
    vision->RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), false);
    EXPECT_FALSE(Atom(Collect(sense), ZombieScenario::OnLineOfSight)) << "alerted, not seen";
    See(*vision, hero);
    EXPECT_TRUE(Atom(Collect(sense), ZombieScenario::OnLineOfSight));
}

// An alert whose entity has left the engine: no sighting, and its time is set long past.
TEST_F(CreatureSenseTest, AnAlertEntityOutOfTheEngineEndsTheAlert) {
    // With the 60 frames of the setup this makes 600, or 10 s, so an alert time of 1 s lies 9 s
    // back.
    harness.Step(540); // past 9.5 s of game time, so that 1 s lies more than 8.5 s back
    ZombieSense& sense = MakeSensing<ZombieSense>("Zombie");
    SceneObject& hero = MakeHero(2.0f);
    vision->RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), true);
    // Only the entity leaves the engine; the hero's object still exists, so the sense cannot go by
    // the object alone.
    Kelmont::KelEngine::RemoveEntity(*hero.GetComponent<Kelmont::KelEntity>());
    const KelAICondition world = Collect(sense);
    EXPECT_FALSE(Atom(world, ZombieScenario::SeeEnemy));
    EXPECT_FALSE(Atom(world, ZombieScenario::Alarmed));
    // The sense does not end the alert itself. It moves the time far enough back for the vision
    // system to drop the alert as expired.
    EXPECT_FLOAT_EQ(vision->AlertTime, 1.0f);
    CreatureVisionSystem system;
    system.AddedToEngine();
    harness.Step(1);
    system.Execute();
    EXPECT_FALSE(vision->IsAlert) << "ended at the vision system's next pass";
    // The system is local to the test, so it has to leave the engine before it goes out of scope.
    system.RemovedFromEngine();
}

// A sense writing atom 4 by number and an action reading "SeeEnemy" by name meet on one atom.
TEST_F(CreatureSenseTest, ANumberedWriteAndANamedReadMeetOnOneAtom) {
    ZombieSense& sense = MakeSensing<ZombieSense>("Zombie");
    SceneObject& hero = MakeHero(2.0f);
    vision->RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), true);
    KelAICondition world;
    // The sense writes through the enumeration value while the check below goes through the
    // planner's name table. They agree only because the setup registered the names in order.
    sense.CollectConditions(*agent, world);
    EXPECT_TRUE(world.Has(agent->planner, ZombieScenarioTo::String(ZombieScenario::SeeEnemy)));
    EXPECT_EQ(agent->planner.GetAtomIndex("SeeEnemy"), 4);
}

TEST(CreatureScenarioNames, TheTablesNameTheirAtomsAndNothingOutside) {
    struct Case {
        int value;
        const char* zombie;
        const char* turret;
    };
    // The turret table stops at 13, so 14 and 15, which a turret sense does report, have names in
    // the zombie table alone. Values past the end and below 0 give an empty name instead of
    // reading outside the table.
    for (const Case& c : std::vector<Case>{{0, "Alarmed", "Alarmed"},
                                           {4, "SeeEnemy", "SeeEnemy"},
                                           {13, "UpperLimitReached", "UpperLimitReached"},
                                           {14, "OnLineOfSight", ""},
                                           {15, "IsReloaded", ""},
                                           {18, "IsDead", ""},
                                           {19, "", ""},
                                           {-1, "", ""}}) {
        EXPECT_EQ(ZombieScenarioTo::String(c.value), c.zombie) << c.value;
        EXPECT_EQ(TurretScenarioTo::String(c.value), c.turret) << c.value;
    }
    // The enumeration overload has to find the same names as the one taking a plain number.
    EXPECT_EQ(TurretScenarioTo::String(TurretScenario::NeedToJump), "NeedToJump");
}

} // namespace
