/*
 * Checks how a change of equipment reaches what the player sees: the skin, the attack animation,
 * the cursor, the laser sight, the reload button and the weapon bar. Start makes the hero, then
 * the menu's controllers, then the equip system; after it a test equips items or changes the slot
 * through the hero's Equipment or the HUD. No test steps the engine in between, so each effect has
 * to arrive within the call that caused it.
 */
#include <gtest/gtest.h>

#include "framework/core/KelEngine.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/player/systems/PlayerEquipSystem.h"
#include "game/ui/hud/CursorController.h"
#include "game/ui/hud/IngameController.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/MagazineBar.h"
#include "game/ui/hud/WeaponBar.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UIRoot.h"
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
        // The animation name is the mark HoldsGun looks for: it comes from this preset, so finding
        // it on the hero means the gun's animations are in use.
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
    // Must run before a test uses line, ingame, cursor, touch or equip. The laser setting lives in
    // a shared object that outlasts the hero, so it is written on each call and does not depend on
    // what an earlier test left there.
    PlayerNode& Start(bool aLaserSetting = true) {
        SettingsBoxLoader::Shared().laserAim = aLaserSetting;
        // The callback wires the line into the laser aiming while the hero is being made, before
        // any system of this test reads it.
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
        // Added last, so the system meets a hero, a HUD and a held button that are already there,
        // and has to adopt them when it is added and not through later changes.
        equip = &Kelmont::KelEngine::Add<PlayerEquipSystem>(PlayerEquipSystem::kPriority);
        return hero;
    }
    // The local pointer ends with the call, so it is the menu that keeps the controller alive; the
    // returned reference is good for as long as the menu holds it.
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
    // A missing view counts as a hidden button, so a false result alone does not show that the
    // view exists.
    bool ReloadShown() const { return touch->View() != nullptr && touch->View()->IsVisibleReloadButton(); }
    static bool HoldsGun(PlayerNode& aHero) { return aHero.Animation->GetAnimation(AnimationId::PrimaryAttack) == "gun_shot"; }

    std::shared_ptr<Menu> menu;
    std::shared_ptr<ThingPreset> gun;
    std::shared_ptr<ThingPreset> helmet;
    // Borrowed pointers, null until Start has run; the scene and the engine's systems own what
    // they point to.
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
    // Weapon1 is the current slot from the start, so equipping into it takes effect at once, with
    // no slot change.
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
    // The gun asked for SimpleAim, but the helmet is the last thing equipped and the cursor falls
    // back to Default, although the gun is still current.
    EXPECT_EQ(cursor->Current(), CursorId::Default);
    EXPECT_TRUE(HoldsGun(hero)) << "the gun stays in the hands";
}

TEST_F(PlayerEquipSystemTest, AGunIntoANonCurrentSlotShowsNothingUntilThatSlotIsCurrent) {
    PlayerNode& hero = Start();
    // Weapon2 is not current here, so the item is stored in its slot while the hands, the sight
    // and the reload button stay as they were.
    hero.Equipment->EquipTo(EquipSlotKind::Weapon2, Give(hero, gun));
    EXPECT_FALSE(HoldsGun(hero));
    EXPECT_NE(SkinOf(hero, "WeaponA"), "pistol_01");
    EXPECT_FALSE(hero.LaserAiming->IsEnabled());
    EXPECT_FALSE(ReloadShown());
    // One step on from Weapon1 lands on Weapon2. The gun was equipped earlier, so it is the slot
    // change alone that now dresses the hero.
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
    // The reload flag is cleared first; this change goes straight to the Equipment, and all the
    // checks below are about a slot with nothing in it.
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
    // The reload button follows the gun and not the laser setting, so it shows even with the sight
    // off.
    EXPECT_TRUE(ReloadShown());
}

// With a UI root the HUD has its view: its weapon bar follows the unlocked slots and their
// things, picking an item changes the current slot and its magazine, nothing changes while the
// hero reloads, and a tap on the selected item steps to the next weapon.
TEST_F(PlayerEquipSystemTest, TheHudsWeaponBarFollowsTheEquipmentAndChangesTheSlot) {
    // The root is made before Start adds the controllers, and the gun's HUD data is filled in
    // before it is equipped, so both are there when the bar is built.
    Platform::UIRoot::Create("UI Root", 5, 720);
    gun->fireWeapon.ammoKind = ConsumableKind::PistolAmmo;
    gun->fireWeapon.magazineCapacity = 6;
    gun->fireWeapon.spriteName = "hud_pistol_01";
    gun->fireWeapon.spriteSize = {64, 32};
    PlayerNode& hero = Start();
    IngameView* view = ingame->View();
    ASSERT_NE(view, nullptr);
    WeaponBarScroll& bar = *view->weaponBar.Get();
    hero.Equipment->EquipTo(EquipSlotKind::Weapon1, Give(hero, gun));
    // One item for each unlocked slot: index 0 is Weapon1 with the gun's sprite, index 1 is
    // Weapon2, which is empty and shows the placeholder sprite.
    ASSERT_EQ(bar.Count(), 2);
    EXPECT_EQ(bar.Items()[0].Get()->sprIcon.Get()->spriteName, "hud_pistol_01");
    EXPECT_EQ(bar.Items()[1].Get()->sprIcon.Get()->spriteName, IngameController::EMPTY_SPRITE_NAME);
    EXPECT_EQ(bar.Items()[1].Get()->sprIcon.Get()->width, 108);
    EXPECT_EQ(view->pagination.Get()->Pages().size(), 2u);
    EXPECT_EQ(bar.SelectedIndex(), 0);
    // The magazine bar has one mark per round of capacity, here 6; the loaded count is a separate
    // value, which SetMagazine sets to 4 just below.
    EXPECT_EQ(view->magazine.Get()->Bar().size(), 6u);
    EXPECT_TRUE(view->magazine.Get()->IsShown());
    ingame->SetMagazine(4, 12);
    EXPECT_EQ(view->magazine.Get()->Value(), 4);

    // With an argument SelectedIndex acts as the player's pick: index 1 moves the Equipment to
    // Weapon2.
    bar.SelectedIndex(1);
    EXPECT_EQ(hero.Equipment->CurrentSlot(), EquipSlotKind::Weapon2);
    EXPECT_FALSE(view->magazine.Get()->IsShown()) << "no gun in the slot";
    EXPECT_TRUE(view->pagination.Get()->Pages()[1].isSelected);

    hero.Input->isReload = true;
    // The pick of 0 is refused, so the bar must be put back to 1; otherwise it would show a weapon
    // the hero does not hold.
    bar.SelectedIndex(0);
    EXPECT_EQ(hero.Equipment->CurrentSlot(), EquipSlotKind::Weapon2) << "no change while reloading";
    EXPECT_EQ(bar.SelectedIndex(), 1) << "the bar goes back to the current slot";
    bar.EventTapItem.Invoke(1);
    EXPECT_EQ(hero.Equipment->CurrentSlot(), EquipSlotKind::Weapon2);

    hero.Input->isReload = false;
    // Item 1 is the selected one, so the tap asks for the next slot: after index 1 of two comes
    // index 0. The same tap did nothing while the reload flag was set.
    bar.EventTapItem.Invoke(1);
    EXPECT_EQ(hero.Equipment->CurrentSlot(), EquipSlotKind::Weapon1) << "the tap steps on, wrapping to the first";
    EXPECT_EQ(bar.SelectedIndex(), 0);
    EXPECT_TRUE(view->magazine.Get()->IsShown());
}

// Leaving Gameplay removes the equip system; the hero list it shares with the systems that stay
// goes on following the engine.
TEST_F(PlayerEquipSystemTest, RemovingTheSystemLeavesTheSharedHeroListLive) {
    PlayerNode& hero = Start();
    // The list is taken before the system goes. If the removal had cut it off from the engine, the
    // hero's leaving would not reach it and its count would stay at 1.
    const auto heroes = Kelmont::KelEngine::GetNodes<PlayerNode>();
    Kelmont::KelEngine::Remove(*equip);
    Kelmont::KelEngine::RemoveEntity(*hero.Transform->GetSceneObject().GetComponent<Kelmont::KelEntity>());
    EXPECT_EQ(heroes->Count(), 0);
    // The same pointer shows that the engine still hands out this list and has not built a second
    // one beside it.
    EXPECT_EQ(Kelmont::KelEngine::GetNodes<PlayerNode>().get(), heroes.get()) << "the same family";
}
