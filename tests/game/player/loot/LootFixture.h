#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "framework/pools/KelPoolContainer.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/nodes/MagnetableNode.h"
#include "game/level/DistanceAction.h"
#include "game/level/InteractivePointer.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Collectable.h"
#include "game/player/loot/Dropper.h"
#include "game/player/loot/Magnetable.h"
#include "platform/assets/Template.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/player/HeroWorld.h"

namespace LootTest {

/// A thing whose pick-up template (a pooled entity with a body, a collectable and a magnetable, or
/// with aDistanceAction a distance action instead, named after the thing) has a pool unless
/// aPooled is false.
inline std::shared_ptr<Vexmire::ThingPreset> PooledThing(const std::string& aName, Vexmire::ThingKind aKind, int aQuantity,
                                                         Vexmire::ThingCategory aCategory = Vexmire::ThingCategory::Misc,
                                                         bool aPooled = true, bool aDistanceAction = false) {
    auto thing = std::make_shared<Vexmire::ThingPreset>();
    thing->SetName(aName);
    thing->kind = aKind;
    thing->category = aCategory;
    thing->canStack = aKind == Vexmire::ThingKind::Money || aKind == Vexmire::ThingKind::Ammo;
    thing->consumable.quantity = aQuantity;
    thing->playroom.dropForce = 4.0f;
    std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached(aName);
    root->SetActive(false);
    root->AddComponent<Kelmont::KelEntity>();
    root->AddComponent<Kelmont::KelPoolable>();
    root->AddComponent<Platform::Body2DComponent>().gravityScale = 0.0f;
    root->AddComponent<Platform::CircleCollider2DComponent>().radius = 0.1f;
    root->AddComponent<Vexmire::Collectable>();
    if (aDistanceAction) {
        root->AddComponent<Vexmire::DistanceAction>();
    } else {
        root->AddComponent<Vexmire::Magnetable>();
    }
    thing->playroom.prefab = std::make_shared<Platform::Template>(std::move(root));
    if (aPooled) {
        Kelmont::KelPoolPreset::Item item;
        item.prefab = thing->playroom.prefab;
        item.initialSize = 2;
        item.isGrow = true;
        Kelmont::KelPool::Add(item);
    }
    return thing;
}

/// The pool "dropper" of aSize droppers (an entity with its inventory), as the game has it.
inline Kelmont::KelPoolContainer* AddDropperPool(int aSize) {
    std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached("dropper");
    root->SetActive(false);
    root->AddComponent<Kelmont::KelEntity>();
    root->AddComponent<Kelmont::KelPoolable>();
    root->AddComponent<Vexmire::Inventory>();
    root->AddComponent<Vexmire::Dropper>();
    Kelmont::KelPoolPreset::Item item;
    item.prefab = std::make_shared<Platform::Template>(std::move(root));
    item.initialSize = aSize;
    return Kelmont::KelPool::Add(item);
}

/// A world without gravity with pooled pick-ups (each thing's own template, named after it) and
/// the things of the drop rules: a coin of 5, pistol and shotgun with their packs, a knife and a
/// random ammunition entry; the database holds them all.
class LootWorld : public HeroTesting::HeroWorld {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        Platform::Physics2D::World().SetGravity({0.0f, 0.0f});
        coin = Thing("coin", Vexmire::ThingKind::Money, 5);
        pistol = Thing("pistol", Vexmire::ThingKind::Pistol, 0, Vexmire::ThingCategory::Weapon);
        pistol->fireWeapon.magazineCapacity = 6;
        pistol->fireWeapon.ammoKind = Vexmire::ConsumableKind::PistolAmmo;
        shotgun = Thing("shotgun", Vexmire::ThingKind::Shotgun, 0, Vexmire::ThingCategory::Weapon);
        shotgun->fireWeapon.magazineCapacity = 2;
        shotgun->fireWeapon.ammoKind = Vexmire::ConsumableKind::ShotgunAmmo;
        pistolAmmo = Thing("pistol_ammo", Vexmire::ThingKind::Ammo, 12);
        pistolAmmo->consumable.kind = Vexmire::ConsumableKind::PistolAmmo;
        shotgunAmmo = Thing("shotgun_ammo", Vexmire::ThingKind::Ammo, 8);
        shotgunAmmo->consumable.kind = Vexmire::ConsumableKind::ShotgunAmmo;
        knife = Thing("knife", Vexmire::ThingKind::Melee, 0, Vexmire::ThingCategory::Weapon);
        randomAmmo = Thing("random_ammo", Vexmire::ThingKind::Random, 0);
        randomAmmo->randomKind = Vexmire::ThingKind::Ammo;
        database = std::make_shared<Vexmire::ThingsDB>();
        database->things = {coin, pistol, shotgun, pistolAmmo, shotgunAmmo, knife, randomAmmo};
        pickups = Kelmont::KelEngine::GetNodes<Vexmire::MagnetableNode>();
    }
    void TearDown() override {
        pickups.reset();
        HeroWorld::TearDown();
    }

    static std::shared_ptr<Vexmire::ThingPreset> Thing(const std::string& aName, Vexmire::ThingKind aKind, int aQuantity,
                                                       Vexmire::ThingCategory aCategory = Vexmire::ThingCategory::Misc,
                                                       bool aPooled = true) {
        return PooledThing(aName, aKind, aQuantity, aCategory, aPooled);
    }

    /// A dropper in code (an entity with its inventory), not yet in the engine.
    static Vexmire::Dropper& MakeDropper(float aX = 0.0f) {
        Platform::SceneObject& object = Platform::SceneObject::Create("Dropper");
        object.GetTransform().SetPosition({aX, 0.0f, 0.0f});
        object.AddComponent<Kelmont::KelEntity>();
        object.AddComponent<Vexmire::Inventory>().dropInterval = 0.0f;
        return object.AddComponent<Vexmire::Dropper>();
    }
    /// Pick-ups now in the engine.
    int Pickups() const { return pickups->Count(); }
    /// Pick-ups of that thing now in the engine.
    int PickupsOf(const std::shared_ptr<Vexmire::ThingPreset>& aThing) const {
        int count = 0;
        for (int i = 0; i < pickups->Count(); ++i)
            count += (*pickups)[i]->Collectable->preset == aThing ? 1 : 0;
        return count;
    }
    /// Sends every pick-up back to its pool.
    void ReturnPickups() {
        while (pickups->Count() > 0) {
            Platform::SceneObject& object = (*pickups)[pickups->Count() - 1]->Collectable->GetSceneObject();
            Kelmont::KelEngine::RemoveEntity(*object.GetComponent<Kelmont::KelEntity>());
            object.GetComponent<Kelmont::KelPoolable>()->ReturnToPool();
        }
    }

    std::shared_ptr<Vexmire::ThingPreset> coin, pistol, shotgun, pistolAmmo, shotgunAmmo, knife, randomAmmo;
    std::shared_ptr<Vexmire::ThingsDB> database;
    std::shared_ptr<Kelmont::KelNodeList<Vexmire::MagnetableNode>> pickups;
};

} // namespace LootTest
