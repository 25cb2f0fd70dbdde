/*
 * Checks how a creature's skin follows its variety and the equipment it still has. The fixture's
 * Zombie builds the object and stores rig and owner, which Piece and Skin then read, so Zombie
 * must be called first. Except for the variety draws, the tests set the remaining links, such as
 * the skin's equipment, and then step the scene before they check the outcome. Several go on to
 * break, kill or turn something and compare the masks, the shown skin name, the entities or the
 * colliders.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/sound/EffectPreset.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureEffectDependency.h"
#include "game/creatures/CreatureEquipment.h"
#include "game/creatures/CreatureSkin.h"
#include "game/player/combat/Health.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/Skin.h"
#include "platform/testing/TestHarness.h"
#include "tests/game/creatures/CreatureRig.h"
#include "tests/support/FreshStateTest.h"

using Platform::SceneObject;
using Vexmire::CreatureSkin;
using Vexmire::Health;
using Vexmire::RagdollSkinMask;

namespace {

constexpr RagdollSkinMask Green = RagdollSkinMask::Green;
constexpr RagdollSkinMask Blue = RagdollSkinMask::Blue;
constexpr RagdollSkinMask Helmet = RagdollSkinMask::Helmet;

// A zombie with a rig, its own health and, on request, pieces of equipment as child objects.
class CreatureSkinTest : public ::Testing::FreshStateTest {
protected:
    // Overwrites rig and owner, so helpers called afterwards work on the newest zombie. Its health
    // starts above zero, so it lives until a test lowers it.
    SceneObject& Zombie() {
        SceneObject& zombie = SceneObject::Create("zombie");
        rig = &zombie.AddComponent<Platform::SkeletonAnimationComponent>();
        rig->SetSkeletonData(CreatureTesting::LoadRig());
        owner = &zombie.AddComponent<Health>();
        owner->SetValue(10.0f);
        return zombie;
    }
    template <class T>
    T& Piece(SceneObject& aZombie, const std::string& aName, float aHealth, bool aWithCollider = false) {
        SceneObject& object = SceneObject::Create(aName, &aZombie.GetTransform());
        auto& entity = object.AddComponent<Kelmont::KelEntity>();
        // A health of 0 or less leaves the component out altogether, rather than adding an empty
        // one; the bomb and bare helmet tests rely on this.
        if (aHealth > 0.0f) {
            object.AddComponent<Health>().SetValue(aHealth);
        }
        if (aWithCollider) {
            object.AddComponent<Platform::PolygonCollider2DComponent>();
        }
        auto& piece = object.AddComponent<T>();
        piece.ownerHealth = owner;
        Kelmont::KelEngine::AddEntity(entity);
        return piece;
    }
    CreatureSkin& Skin(SceneObject& aZombie, std::vector<CreatureSkin::SkinItem> aSkins) {
        auto& skin = aZombie.AddComponent<CreatureSkin>();
        // Set after AddComponent but before the first harness step, by which the tests expect the
        // skin to be chosen.
        skin.skeletonAnimation = rig;
        skin.skins = std::move(aSkins);
        return skin;
    }
    [[nodiscard]] std::string Shown() const {
        const auto& current = rig->GetSkeleton().CurrentSkin();
        return current != nullptr ? current->Name() : "";
    }
    // Only the bare entries are flagged as varieties, so a draw gives Green or Blue, and the
    // helmet entries are reached only when the Helmet bit is added to the mask.
    static std::vector<CreatureSkin::SkinItem> FourSkins() {
        return {
            {Green, "green", true}, {Green | Helmet, "green_helmet", false}, {Blue, "blue", true}, {Blue | Helmet, "blue_helmet", false}};
    }

    Platform::TestHarness harness;
    Platform::SkeletonAnimationComponent* rig = nullptr;
    Health* owner = nullptr;
};

TEST_F(CreatureSkinTest, AHelmetShowsUntilItBreaksThenTheBareVariety) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Testing::ResetGlobals();
        Platform::TestHarness run;
        Platform::Random::Shared().InitState(seed);
        SceneObject& zombie = Zombie();
        auto& helmet = Piece<Vexmire::CreatureHelmet>(zombie, "helmet", 3.0f);
        CreatureSkin& skin = Skin(zombie, FourSkins());
        skin.equipment = {&helmet};
        int changes = 0;
        skin.EventSkinChanged.Add([&changes] { ++changes; });
        run.Step(1);
        // Needed before the next line, which would take any variety other than Green for blue.
        ASSERT_TRUE(skin.Variety() == Green || skin.Variety() == Blue);
        const std::string bare = skin.Variety() == Green ? "green" : "blue";
        EXPECT_EQ(Shown(), bare + "_helmet") << seed;
        EXPECT_TRUE(skin.HasHelmet());
        EXPECT_EQ(skin.GetSkin(), static_cast<int>(skin.Variety() | Helmet));

        helmet.GetComponent<Health>()->SetValue(0.0f);
        EXPECT_EQ(Shown(), bare) << seed;
        EXPECT_FALSE(skin.HasHelmet());
        // One change came from the first step and one from the break; the counter was attached
        // before that step, so it saw both.
        EXPECT_EQ(changes, 2);
    }
}

TEST_F(CreatureSkinTest, AMaskWithoutAnEqualItemKeepsTheSkinShown) {
    SceneObject& zombie = Zombie();
    CreatureSkin& skin = Skin(zombie, {{Green | Helmet, "green_helmet", false}, {Green, "green", false}});
    harness.Step(1);
    // Without an `isVariety` item the variety is the first item's mask, equipment bits and all.
    EXPECT_EQ(skin.Variety(), Green | Helmet);
    EXPECT_EQ(Shown(), "green_helmet");
    // Items are matched by the whole mask: Green and Helmet with Shield added equals neither item,
    // so the skin stays, although two of its bits fit the first one.
    skin.ApplySkin(Green | Helmet | RagdollSkinMask::Shield);
    EXPECT_EQ(Shown(), "green_helmet");
    skin.ApplySkin(Green);
    EXPECT_EQ(Shown(), "green");
}

TEST_F(CreatureSkinTest, TheLastEqualItemWinsAndNoSkinsGiveNone) {
    SceneObject& zombie = Zombie();
    // Both items have the mask Blue, so the variety cannot tell them apart and only their order
    // decides the name shown.
    const CreatureSkin& skin = Skin(zombie, {{Blue, "blue", false}, {Blue, "green", false}});
    harness.Step(1);
    EXPECT_EQ(skin.Variety(), Blue);
    EXPECT_EQ(Shown(), "green");
    SceneObject& other = SceneObject::Create("other");
    auto& empty = other.AddComponent<CreatureSkin>();
    Platform::ScopedLogCapture log;
    harness.Step(1); // no rig: warned, nothing applied
    EXPECT_EQ(empty.Variety(), RagdollSkinMask::None);
    EXPECT_EQ(log.Count("has no rig"), 1);
}

TEST_F(CreatureSkinTest, SeededDrawsGiveTheEndVarietiesHalfTheMiddlesWeight) {
    SceneObject& zombie = Zombie();
    CreatureSkin& skin = Skin(zombie, {{Green, "green", true}, {Blue, "blue", true}, {RagdollSkinMask::Yellow, "", true}});
    Platform::Random::Shared().InitState(7);
    std::array<int, 3> counts{};
    constexpr int draws = 8000;
    for (int i = 0; i < draws; ++i) {
        skin.SelectVariety();
        counts[skin.Variety() == Green ? 0 : skin.Variety() == Blue ? 1 : 2] += 1;
    }
    // These are the shares of rounding a uniform draw from 0 to 2: the ends catch half a unit
    // each, 0.5 / 2 = 0.25, and the middle a whole one, 1 / 2 = 0.5. The margin of 0.02 is 160 of
    // the 8000 draws. The cast avoids integer division, which would cut the shares to 0.
    EXPECT_NEAR(counts[0] / static_cast<double>(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / static_cast<double>(draws), 0.5, 0.02);
    EXPECT_NEAR(counts[2] / static_cast<double>(draws), 0.25, 0.02);
}

TEST_F(CreatureSkinTest, AHelmetBrokenByTheKillingShotStaysOnTheDeadBody) {
    SceneObject& zombie = Zombie();
    auto& helmet = Piece<Vexmire::CreatureHelmet>(zombie, "helmet", 3.0f);
    CreatureSkin& skin = Skin(zombie, FourSkins());
    skin.equipment = {&helmet};
    int killed = 0;
    helmet.EventKilled.Add([&killed] { ++killed; });
    harness.Step(1);
    // The owner dies first, and that order makes the case: with a living owner, as in the first
    // test, a broken helmet is lost.
    owner->SetValue(0.0f);
    helmet.GetComponent<Health>()->SetValue(-2.0f);
    // The blow asked for -2, but the helmet is put back to 0.1, still above zero, while its entity
    // leaves the engine.
    EXPECT_FLOAT_EQ(helmet.GetComponent<Health>()->Value(), 0.1f);
    EXPECT_FALSE(helmet.GetComponent<Kelmont::KelEntity>()->IsAddedToEngine());
    EXPECT_TRUE(skin.HasHelmet());
    EXPECT_EQ(killed, 0);
    // It stopped listening: a later blow does nothing more.
    helmet.GetComponent<Health>()->SetValue(-1.0f);
    EXPECT_FLOAT_EQ(helmet.GetComponent<Health>()->Value(), -1.0f);
    EXPECT_EQ(killed, 0);
}

TEST_F(CreatureSkinTest, BreakingOneOfTwoShieldsDeactivatesThePartner) {
    SceneObject& zombie = Zombie();
    auto& left = Piece<Vexmire::CreatureShield>(zombie, "left_shield", 5.0f);
    auto& right = Piece<Vexmire::CreatureShield>(zombie, "right_shield", 5.0f);
    left.otherShield = &right;
    right.otherShield = &left;
    CreatureSkin& skin = Skin(zombie, FourSkins());
    skin.equipment = {&left, &right};
    harness.Step(1);
    EXPECT_TRUE(skin.HasShield());
    left.GetComponent<Health>()->SetValue(0.0f);
    EXPECT_FALSE(left.IsAlive());
    EXPECT_FALSE(right.IsAlive());
    // The partner loses no health, so being alive is more than having health left: it is switched
    // off, taken out of the engine and no longer counted by the skin.
    EXPECT_FLOAT_EQ(right.GetComponent<Health>()->Value(), 5.0f);
    EXPECT_FALSE(right.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(right.GetComponent<Kelmont::KelEntity>()->IsAddedToEngine());
    EXPECT_FALSE(skin.HasShield());
}

TEST_F(CreatureSkinTest, APieceWithoutItsOwnHealthWarnsAndCountsAsGone) {
    SceneObject& zombie = Zombie();
    // Capturing starts before the piece exists, so the count of one covers its creation as well as
    // the step.
    Platform::ScopedLogCapture log;
    auto& helmet = Piece<Vexmire::CreatureHelmet>(zombie, "bare_helmet", 0.0f);
    CreatureSkin& skin = Skin(zombie, FourSkins());
    skin.equipment = {&helmet};
    harness.Step(1);
    EXPECT_EQ(log.Count("bare_helmet"), 1);
    EXPECT_FALSE(skin.HasHelmet());
}

TEST_F(CreatureSkinTest, ABombsKillClearsTheBombBit) {
    SceneObject& zombie = Zombie();
    // The bomb gets no Health component, yet it counts as present, unlike the helmet in the test
    // above; Kill is what removes it.
    auto& bomb = Piece<Vexmire::CreatureBomb>(zombie, "bomb", 0.0f);
    auto& helmet = Piece<Vexmire::CreatureHelmet>(zombie, "helmet", 3.0f);
    CreatureSkin& skin = Skin(zombie, FourSkins());
    skin.equipment = {&bomb, &helmet};
    harness.Step(1);
    EXPECT_TRUE(skin.HasBomb());
    // The two bits add up to 24; after the kill 8 is left, so 8 is the helmet's and 16 the bomb's.
    EXPECT_EQ(static_cast<int>(skin.Equipment()), 16 | 8);
    bomb.Kill();
    EXPECT_FALSE(skin.HasBomb());
    EXPECT_EQ(static_cast<int>(skin.Equipment()), 8);
}

TEST_F(CreatureSkinTest, AShieldIsSolidOnlyOnTheFacingSide) {
    SceneObject& zombie = Zombie();
    auto& animation = zombie.AddComponent<Vexmire::CreatureAnimation>();
    auto& shield = Piece<Vexmire::CreatureShield>(zombie, "right_shield", 5.0f, true);
    // A right shield blocks when the creature faces right and becomes a trigger, which detects
    // contact without blocking, when it faces left. The test steps after each turn before it reads
    // the collider.
    shield.isRightShield = true;
    shield.creature = &animation;
    auto& collider = *shield.GetComponent<Platform::PolygonCollider2DComponent>();
    harness.Step(1);
    ASSERT_TRUE(animation.IsLeftDir());
    // Facing left from the start: `_isRightDir` starts false, so nothing changed yet.
    animation.SetDirection(1.0f);
    harness.Step(1);
    EXPECT_FALSE(collider.isTrigger);
    animation.SetDirection(-1.0f);
    harness.Step(1);
    EXPECT_TRUE(collider.isTrigger);
}

TEST_F(CreatureSkinTest, DisableBodyMakesPiecesKinematicAndStill) {
    SceneObject& zombie = Zombie();
    auto& sword = Piece<Vexmire::CreatureSword>(zombie, "sword", 2.0f);
    auto& body = sword.GetSceneObject().AddComponent<Platform::Body2DComponent>();
    CreatureSkin& skin = Skin(zombie, FourSkins());
    skin.equipment = {&sword};
    harness.Step(1);
    skin.DisableBody(true);
    EXPECT_EQ(body.Body().Type(), Platform::BodyType2D::Kinematic);
    EXPECT_FALSE(body.Body().Simulated());
    skin.DisableBody(false);
    EXPECT_EQ(body.Body().Type(), Platform::BodyType2D::Dynamic);
    EXPECT_TRUE(body.Body().Simulated());
    // Taken out by hand first; otherwise the piece would still be in the engine from Piece, and
    // the check after AddEntities would prove nothing.
    Kelmont::KelEngine::RemoveEntity(*sword.GetComponent<Kelmont::KelEntity>());
    skin.AddEntities();
    EXPECT_TRUE(sword.GetComponent<Kelmont::KelEntity>()->IsAddedToEngine());
}

TEST_F(CreatureSkinTest, TheEffectTableFollowsTheVariety) {
    SceneObject& zombie = Zombie();
    auto& effects = zombie.AddComponent<Vexmire::EffectPreset>();
    Vexmire::EffectItem blood;
    blood.effectId = Vexmire::EffectId::ImpactBullet;
    effects.effects = {blood};
    CreatureSkin& skin = Skin(zombie, {{Blue, "blue", true}});
    zombie.SetActive(false); // the dependency wakes with its fields set, as from a template
    auto& dependency = zombie.AddComponent<Vexmire::CreatureEffectDependency>();
    auto blueBlood = std::make_shared<Platform::Template>(SceneObject::CreateDetached("BlueBlood"));
    auto greenBlood = std::make_shared<Platform::Template>(SceneObject::CreateDetached("GreenBlood"));
    // Green comes first with the same effect id, so matching on the id alone would put the wrong
    // template in place.
    dependency.effects = {{Green, Vexmire::EffectId::ImpactBullet, greenBlood}, {Blue, Vexmire::EffectId::ImpactBullet, blueBlood}};
    dependency.creatureSkin = &skin;
    zombie.SetActive(true);
    harness.Step(1);
    EXPECT_EQ(effects.effects.front().prefab, blueBlood);
}

} // namespace
