#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/core/KelEngine.h"
#include "game/core/stage/StageSettings.h"
#include "game/core/stage/StageSettingsSlot.h"
#include "game/player/loot/DropSystem.h"
#include "platform/core/LogSink.h"
#include "tests/game/player/loot/LootFixture.h"

using namespace Vexmire;

namespace {

class DropperTest : public LootTest::LootWorld {
protected:
    // The angle of a thrown pick-up's velocity in degrees.
    static float ThrowAngle(const Kelmont::KelEntity& aEntity) {
        const Platform::Vec2 v = aEntity.GetSceneObject().GetComponent<Platform::Body2DComponent>()->Body().Velocity();
        return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
    }
};

// Group Alpha A 0.3 and B 0.1: A stays in 3 of 4 selections; the kept entry drops for sure and
// the other loses one unit (a quantity of 2 keeps one, still at its own chance).
TEST_F(DropperTest, AGroupKeepsOneEntryByWeightAtChanceOneAndTheOtherLosesAUnit) {
    Dropper& dropper = MakeDropper();
    Inventory& inventory = *dropper.GetInventory();
    const int rounds = 4000;
    int keptA = 0;
    for (int i = 0; i < rounds; ++i) {
        inventory.Clear();
        inventory.Add(coin, 2, 0.3f)->group = ThingGroup::Alpha;
        inventory.Add(pistol, 2, 0.1f)->group = ThingGroup::Alpha;
        inventory.Add(shotgun, 1, 0.5f); // group None: never touched
        dropper.SelectThings();
        const auto a = inventory.GetByPreset(coin);
        const auto b = inventory.GetByPreset(pistol);
        ASSERT_TRUE(a && b);
        const bool isA = a->chance == 1.0f;
        keptA += isA ? 1 : 0;
        EXPECT_EQ(isA ? b->quantity : a->quantity, 1);
        EXPECT_FLOAT_EQ(isA ? b->chance : a->chance, isA ? 0.1f : 0.3f);
        EXPECT_FLOAT_EQ(inventory.GetByPreset(shotgun)->chance, 0.5f);
    }
    EXPECT_NEAR(static_cast<double>(keptA) / rounds, 0.75, 0.03);
}

TEST_F(DropperTest, WithoutAnAngleOfItsKindAThrowGoesUpWithinTwentyFiveDegrees) {
    Dropper& dropper = MakeDropper();
    dropper.angles = {{Dropper::AngleKind::UpLeft, 135.0f, {-5.0f, 5.0f}}};
    for (int i = 0; i < 500; ++i) {
        const float none = dropper.GetAngleDeg(Dropper::AngleKind::None);
        EXPECT_GE(none, 65.0f);
        EXPECT_LE(none, 115.0f);
        const float left = dropper.GetAngleDeg(Dropper::AngleKind::UpLeft);
        EXPECT_GE(left, 130.0f);
        EXPECT_LE(left, 140.0f);
    }
}

// A gun of a creature's loot comes full; one thrown by the swap keeps its magazine; a thrown look
// cannot be picked up. Each flies along its angle and joins the engine under its thing's name.
TEST_F(DropperTest, ALootGunComesFullAThrownOneKeepsItsMagazineAndALookCannotBeTaken) {
    Dropper& dropper = MakeDropper();
    Kelmont::KelEntity* loot = dropper.DropThing(pistol, {1.0f, 2.0f, 0.0f}, Dropper::AngleKind::None);
    ASSERT_NE(loot, nullptr);
    EXPECT_TRUE(loot->IsAddedToEngine());
    const auto* looted = loot->GetComponent<Collectable>();
    EXPECT_EQ(looted->MagazineLoad, 6);
    EXPECT_EQ(looted->preset, pistol) << "the drop tells the template its thing";
    EXPECT_NEAR(loot->GetTransform().Position().x, 1.0f, 0.1001f);

    Inventory::Item swapped;
    swapped.preset = pistol;
    swapped.magazine = 2;
    Kelmont::KelEntity* thrown = Dropper::Drop(swapped, {}, 65.0f, false);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->GetComponent<Collectable>()->MagazineLoad, 2);
    EXPECT_FALSE(thrown->GetComponent<Collectable>()->DisableCollect);
    EXPECT_NEAR(ThrowAngle(*thrown), 65.0f, 0.5f);

    Kelmont::KelEntity* look = Dropper::Drop(swapped, {}, 90.0f, true);
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->GetComponent<Collectable>()->DisableCollect);
    EXPECT_NEAR(ThrowAngle(*look), 90.0f, 0.5f);
}

TEST_F(DropperTest, AThingWithoutAPoolWarnsAndGivesNothing) {
    const auto lost = Thing("lost", ThingKind::Pistol, 0, ThingCategory::Weapon, false);
    Inventory::Item item;
    item.preset = lost;
    Platform::ScopedLogCapture log;
    EXPECT_EQ(Dropper::Drop(item, {}, 90.0f, true), nullptr);
    EXPECT_EQ(MakeDropper().DropThing(lost, {}, Dropper::AngleKind::None), nullptr);
    EXPECT_TRUE(log.Contains("Can't find the object in the Pool for `lost` thing!"));
    EXPECT_EQ(Pickups(), 0);
}

// The drop system over droppers in the engine, with the level's bonus chances.
class DropSystemTest : public LootTest::LootWorld {
protected:
    void SetUp() override {
        LootWorld::SetUp();
        drops = &Kelmont::KelEngine::Add<DropSystem>(DropSystem::kPriority);
        drops->ThingsDB = database;
        slot = std::make_shared<StageSettingsSlot>();
        drops->Game = slot;
        Platform::SceneObject& stage = Platform::SceneObject::Create("Stage");
        settings = &stage.AddComponent<StageSettings>();
        settings->moneyDropChance = 0.3f;
        settings->ammoDropChance = 0.0f;
        slot->Set(settings);
    }
    // Runs the system aTimes (every dropper has interval 0: one entry each time).
    void Run(int aTimes) {
        for (int i = 0; i < aTimes; ++i)
            drops->Execute();
    }
    Dropper& Loaded(const std::shared_ptr<ThingPreset>& aThing, int aQuantity, float aChance) {
        Dropper& dropper = MakeDropper();
        dropper.GetInventory()->Add(aThing, aQuantity, aChance);
        Kelmont::KelEngine::AddEntity(*dropper.GetComponent<Kelmont::KelEntity>());
        return dropper;
    }

    DropSystem* drops = nullptr;
    std::shared_ptr<StageSettingsSlot> slot;
    StageSettings* settings = nullptr;
};

TEST_F(DropSystemTest, AMoneyEntryOfChanceTwoTenthsDropsAtHalfWithTheLevelsBonus) {
    const int packs = 2000;
    Loaded(coin, packs * 5, 0.2f);
    Run(packs);
    EXPECT_NEAR(static_cast<double>(PickupsOf(coin)) / packs, 0.5, 0.04);
}

TEST_F(DropSystemTest, ALevelWithoutSettingsGivesNoBonusWithOneWarning) {
    slot->Clear(settings);
    Platform::ScopedLogCapture log;
    Loaded(coin, 400 * 5, 0.2f);
    Run(400);
    EXPECT_NEAR(PickupsOf(coin) / 400.0, 0.2, 0.06);
    EXPECT_EQ(log.Count("The level has no StageSettings"), 1);
}

// 7 coins in packs of 5: one pack, then the remainder of 2 as a last pack, then the dropper is
// retired (it is no longer in the engine) instead of rolling the remainder for ever.
TEST_F(DropSystemTest, ARemainderSmallerThanAPackLeavesAsALastPackAndTheDropperRetires) {
    Dropper& dropper = Loaded(coin, 7, 1.0f);
    Kelmont::KelEntity* entity = dropper.GetComponent<Kelmont::KelEntity>();
    Run(2);
    EXPECT_EQ(PickupsOf(coin), 2);
    EXPECT_EQ(dropper.GetInventory()->Count(), 0);
    Run(1);
    EXPECT_FALSE(entity->IsAddedToEngine());
}

TEST_F(DropSystemTest, RandomAmmunitionForAHeroWithOnlyAKnifeDropsNothing) {
    HeroTesting::HeroWorld::MakeHero({5.0f, 0.0f, 0.0f}).Inventory->Add(knife, 1, 1.0f);
    Loaded(randomAmmo, 1, 1.0f);
    Run(3);
    EXPECT_EQ(Pickups(), 0);
    EXPECT_EQ(drops->RandomAmmo(), nullptr);
}

// Two ammunition kinds: both ends of the integer range, so pistol and shotgun packs equally often.
TEST_F(DropSystemTest, AHerosPistolAndShotgunGivePacksOfBothKindsEquallyOften) {
    auto& hero = HeroTesting::HeroWorld::MakeHero({5.0f, 0.0f, 0.0f});
    hero.Inventory->Add(pistol, 1, 1.0f);
    hero.Inventory->Add(shotgun, 1, 1.0f);
    int pistolPacks = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        const auto ammo = drops->RandomAmmo();
        ASSERT_TRUE(ammo == pistolAmmo || ammo == shotgunAmmo);
        pistolPacks += ammo == pistolAmmo ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(pistolPacks) / draws, 0.5, 0.03);
    // Through a dropper: a Random ammunition entry becomes one of those packs.
    Loaded(randomAmmo, 1, 1.0f);
    Run(1);
    EXPECT_EQ(PickupsOf(pistolAmmo) + PickupsOf(shotgunAmmo), 1);
}

TEST_F(DropSystemTest, AnEmptyDropperFromItsPoolGoesBackAtItsFirstTurn) {
    Kelmont::KelPoolContainer* pool = LootTest::AddDropperPool(1);
    auto* dropper = Kelmont::KelPool::Get<Dropper>("dropper");
    ASSERT_NE(dropper, nullptr);
    Kelmont::KelEngine::AddEntity(*dropper->GetComponent<Kelmont::KelEntity>());
    EXPECT_EQ(pool->Count(), 0);
    Run(1);
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_FALSE(dropper->GetComponent<Kelmont::KelEntity>()->IsAddedToEngine());
}

} // namespace
