#include <gtest/gtest.h>

#include "framework/core/KelEngine.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/player/systems/PlayerEquipSystem.h"
#include "game/ui/hud/CursorController.h"
#include "game/ui/hud/IngameController.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "platform/render/LineRenderer.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;

namespace {

// The hero with a laser sight (one straight line), the HUD, cursor and touch controllers in the
// menu scenario (without views), a gun and a helmet made in code, and the equip system added.
class PlayerEquipSystemTest : public HeroWorld {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        menu = std::make_shared<Menu>();
        Kelmont::KelEngine::Add(menu, 1);
        gun = Thing("gun", ThingKind::Pistol, ThingCategory::Weapon, SkinSlot::WeaponA, "pistol_01");
        gun->attackCursorId = CursorId::SimpleAim;
        gun->animation.items.push_back({AnimationId::PrimaryAttack, "gun_shot"});
        helmet = Thing("helmet", ThingKind::Helmet, ThingCategory::Helmet, SkinSlot::Head, "helmet_01");
    }
    static std::shared_ptr<ThingPreset> Thing(const std::string& aName, ThingKind aKind, ThingCategory aCategory, SkinSlot aSlot,
                                              const std::string& aSkin) {
        auto thing = std::make_shared<ThingPreset>();
        thing->SetName(aName);
        thing->kind = aKind;
        thing->category = aCategory;
        thing->equipment.items.push_back({aSlot, aSkin});
        return thing;
    }
    PlayerNode& Start(bool aLaserSetting = true) {
        SettingsBoxLoader::Shared().laserAim = aLaserSetting;
        PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f}, [this](Platform::SceneObject& aHero) {
            line = &Platform::SceneObject::Create("Line", &aHero.GetTransform()).AddComponent<Platform::LineRenderer>();
            aHero.GetComponent<PlayerLaserAiming>()->linearLineRenderer = line;
        });
        ingame = &Add<IngameController>();
        cursor = &Add<CursorController>();
        touch = &Add<TouchInputController>();
        // A button held as the hero arrives: the equip system releases every touch control.
        if (TouchInputView* view = touch->View(); view != nullptr && !view->buttons.empty() && view->buttons[0])
            view->buttons[0]->IsPressed = true;
        equip = &Kelmont::KelEngine::Add<PlayerEquipSystem>(PlayerEquipSystem::kPriority);
        return hero;
    }
    template <class T>
    T& Add() {
        auto controller = std::make_shared<T>();
        T& result = *controller;
        menu->Add(std::shared_ptr<Kelmont::ISystem>(controller), 0);
        return result;
    }
    Inventory::ItemPtr Give(PlayerNode& aHero, const std::shared_ptr<ThingPreset>& aThing) { return aHero.Inventory->Add(aThing, 1, 1.0f); }
    // The skin the slot's attachment comes from.
    static std::string SkinOf(PlayerNode& aHero, const std::string& aSlot) {
        for (const auto& item : aHero.Skin->Slots())
            if (item.targetSlot == aSlot + "_Slot")
                return item.sourcePath.substr(0, item.sourcePath.find('/'));
        return "";
    }
    bool ReloadShown() const { return touch->View() != nullptr && touch->View()->IsVisibleReloadButton(); }
    static bool HoldsGun(PlayerNode& aHero) { return aHero.Animation->GetAnimation(AnimationId::PrimaryAttack) == "gun_shot"; }

    std::shared_ptr<Menu> menu;
    std::shared_ptr<ThingPreset> gun;
    std::shared_ptr<ThingPreset> helmet;
    Platform::LineRenderer* line = nullptr;
    IngameController* ingame = nullptr;
    CursorController* cursor = nullptr;
    TouchInputController* touch = nullptr;
    PlayerEquipSystem* equip = nullptr;
};

} // namespace

TEST_F(PlayerEquipSystemTest, AdoptingTheHeroDressesTheCurrentGunAndBindsTheHud) {
    PlayerNode& hero = Start();
    ASSERT_NE(touch->View(), nullptr);
    ASSERT_FALSE(touch->View()->buttons.empty());
    EXPECT_FALSE(touch->View()->buttons[0]->IsPressed);
    EXPECT_FALSE(ReloadShown());
    hero.Equipment->EquipTo(EquipSlotKind::Weapon1, Give(hero, gun));
    EXPECT_TRUE(HoldsGun(hero));
    EXPECT_EQ(SkinOf(hero, "WeaponA"), "pistol_01");
    EXPECT_EQ(cursor->Current(), CursorId::SimpleAim);
    EXPECT_TRUE(hero.LaserAiming->IsEnabled());
    EXPECT_TRUE(line->IsEnabled());
    EXPECT_TRUE(ReloadShown());
    ASSERT_EQ(ingame->WeaponBar().size(), 2u) << "the two unlocked weapon slots";
    EXPECT_TRUE(ingame->WeaponBar()[0].hasThing);
    // Leaving Gameplay drops the hero: the HUD lets go and the cursor is the default one.
    Kelmont::KelEngine::Remove(*equip);
    EXPECT_TRUE(ingame->WeaponBar().empty());
    EXPECT_EQ(cursor->Current(), CursorId::Default);
}

TEST_F(PlayerEquipSystemTest, AHelmetWhileAGunIsCurrentReskinsAtOnceWithTheDefaultCursor) {
    PlayerNode& hero = Start();
    hero.Equipment->EquipTo(EquipSlotKind::Weapon1, Give(hero, gun));
    hero.Equipment->EquipTo(EquipSlotKind::Helmet, Give(hero, helmet));
    EXPECT_EQ(SkinOf(hero, "Head"), "helmet_01");
    EXPECT_EQ(cursor->Current(), CursorId::Default);
    EXPECT_TRUE(HoldsGun(hero)) << "the gun stays in the hands";
}

TEST_F(PlayerEquipSystemTest, AGunIntoANonCurrentSlotShowsNothingUntilThatSlotIsCurrent) {
    PlayerNode& hero = Start();
    hero.Equipment->EquipTo(EquipSlotKind::Weapon2, Give(hero, gun));
    EXPECT_FALSE(HoldsGun(hero));
    EXPECT_NE(SkinOf(hero, "WeaponA"), "pistol_01");
    EXPECT_FALSE(hero.LaserAiming->IsEnabled());
    EXPECT_FALSE(ReloadShown());
    EXPECT_TRUE(ingame->StepWeapon(1)) << "the weapon key";
    EXPECT_EQ(equip->CurrentSlot(), EquipSlotKind::Weapon2);
    EXPECT_TRUE(HoldsGun(hero));
    EXPECT_TRUE(hero.LaserAiming->IsEnabled());
}

TEST_F(PlayerEquipSystemTest, AnEmptySlotLeavesBareHandsWithTheLaserAndReloadButtonOff) {
    PlayerNode& hero = Start();
    hero.Equipment->EquipTo(EquipSlotKind::Weapon1, Give(hero, gun));
    hero.Input->isReload = true;
    EXPECT_FALSE(ingame->StepWeapon(1)) << "no switch while reloading";
    hero.Input->isReload = false;
    hero.Equipment->SetCurrentSlot(EquipSlotKind::Weapon2);
    EXPECT_FALSE(HoldsGun(hero));
    EXPECT_NE(SkinOf(hero, "WeaponA"), "pistol_01");
    EXPECT_FALSE(hero.LaserAiming->IsEnabled());
    EXPECT_FALSE(line->IsEnabled());
    EXPECT_FALSE(ReloadShown());
    EXPECT_EQ(cursor->Current(), CursorId::Default);
    EXPECT_EQ(equip->CurrentSlot(), EquipSlotKind::Weapon2);
    // The slot that is current already: nothing at all.
    const CursorId before = cursor->Previous();
    hero.Equipment->SetCurrentSlot(EquipSlotKind::Weapon2);
    EXPECT_EQ(cursor->Previous(), before);
}

TEST_F(PlayerEquipSystemTest, WithTheLaserSettingOffTheSightNeverShows) {
    PlayerNode& hero = Start(false);
    hero.Equipment->EquipTo(EquipSlotKind::Weapon1, Give(hero, gun));
    EXPECT_TRUE(HoldsGun(hero));
    EXPECT_FALSE(hero.LaserAiming->IsEnabled());
    EXPECT_FALSE(line->IsEnabled());
    EXPECT_TRUE(ReloadShown());
}
