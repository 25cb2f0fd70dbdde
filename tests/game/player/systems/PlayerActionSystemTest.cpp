#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelActor.h"
#include "framework/effects/KelAnimation.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/level/ActionList.h"
#include "game/level/DistanceAction.h"
#include "game/level/InteractiveButton.h"
#include "game/level/InteractivePointer.h"
#include "game/core/nodes/CollectableNode.h"
#include "game/player/body/PlayerInput.h"
#include "game/player/body/ProcedureAnimation.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Collectable.h"
#include "game/player/loot/Dropper.h"
#include "game/player/loot/Magnet.h"
#include "game/player/systems/PlayerActionSystem.h"
#include "platform/physics/Body2D.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "tests/game/level/LevelObjectsFixture.h"
#include "tests/game/player/loot/LootFixture.h"

using LevelTest::Probe;
using Vexmire::DistanceAction;
using Vexmire::InteractivePointer;
using Vexmire::PlayerActionSystem;

namespace {

// The pointer template of the pool "pointer": an entity with a sprite, an actor with the seven
// animations ("open" and "close" of ten frames) and the pointer.
std::shared_ptr<Platform::Template> PointerTemplate() {
    std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached("pointer");
    root->AddComponent<Kelmont::KelEntity>();
    root->AddComponent<Kelmont::KelPoolable>();
    root->AddComponent<Platform::SpriteRenderer>();
    auto& actor = root->AddComponent<Kelmont::KelActor>();
    for (const char* key : {InteractivePointer::SHOW, InteractivePointer::IDLE, InteractivePointer::OPEN, InteractivePointer::OPENED_IDLE,
                            InteractivePointer::CLOSE, InteractivePointer::ACTIVATE, InteractivePointer::HIDE}) {
        auto animation = std::make_shared<Kelmont::KelAnimation>();
        animation->key = key;
        animation->frames.resize(std::string(key) == "open" || std::string(key) == "close" ? 10 : 4);
        actor.animations.push_back(animation);
    }
    actor.initialAnimation = InteractivePointer::IDLE;
    root->AddComponent<InteractivePointer>();
    return std::make_shared<Platform::Template>(std::move(root));
}

// Usable objects in the engine with the action system over them, and a hero node that the test
// moves and whose action key it presses (the system's frame is run for it by hand).
class PlayerActionSystemTest : public LevelTest::LevelObjectsTest {
protected:
    void SetUp() override {
        LevelObjectsTest::SetUp();
        Kelmont::KelPool::Reset();
        Kelmont::KelPoolPreset::Item item;
        item.prefab = PointerTemplate();
        item.initialSize = 4;
        item.isGrow = true;
        Kelmont::KelPool::Add(item);
        _system = &Kelmont::KelEngine::Add<PlayerActionSystem>(PlayerActionSystem::kPriority);
        Platform::SceneObject& hero = Platform::SceneObject::Create("Hero");
        _hero.Transform = &hero.GetTransform();
        _hero.Entity = &hero.AddComponent<Kelmont::KelEntity>();
    }
    void TearDown() override {
        LevelObjectsTest::TearDown();
        Kelmont::KelPool::Reset();
    }

    // A usable object at x on the ground line, the hero inside its area from the start.
    struct Usable {
        Probe* behaviour;
        DistanceAction* action;
    };
    Usable AddUsable(const std::string& aName, float aX, bool aOnce = false) {
        Probe& probe = AddProbe(aName);
        probe.isOnce = aOnce;
        probe.GetTransform().SetPosition({aX, 0.0f, 0.0f});
        auto& action = probe.GetSceneObject().AddComponent<DistanceAction>();
        action.pointerOffset = {0.0f, 1.0f, 0.0f};
        action.SetOver(true);
        Kelmont::KelEngine::AddEntity(probe.GetSceneObject().AddComponent<Kelmont::KelEntity>());
        return {&probe, &action};
    }
    // aSeconds of frames: the hero at aX, the action key pressed on the first frame when aPress.
    void Walk(float aX, double aSeconds = 0.5, bool aPress = false) {
        _hero.Transform->SetPosition({aX, 0.0f, 0.0f});
        for (int i = 0; i < static_cast<int>(aSeconds / kFrame + 0.5); ++i) {
            _system->Step(_hero, aPress && i == 0, static_cast<float>(kFrame));
            _harness.Step(1); // the engine's frame: the system's pointer step, the pointers' actors
        }
    }
    static InteractivePointer& PointerOf(const Usable& aUsable) { return *aUsable.action->Pointer(); }
    static std::string AnimationOf(const Usable& aUsable) {
        return PointerOf(aUsable).GetSceneObject().GetComponent<Kelmont::KelActor>()->AnimationName();
    }

    PlayerActionSystem* _system = nullptr;
    Vexmire::PlayerNode _hero;
};

} // namespace

TEST_F(PlayerActionSystemTest, EachUsableObjectGetsAPointerPlacedAboveItAndShownByItsActivity) {
    const Usable on = AddUsable("Lever", 2.0f);
    Probe& offProbe = AddProbe("Hatch", false);
    auto& offAction = offProbe.GetSceneObject().AddComponent<DistanceAction>();
    offAction.frontLayer = true;
    offAction.pointerOffsetZ = -2.0f;
    Kelmont::KelEngine::AddEntity(offProbe.GetSceneObject().AddComponent<Kelmont::KelEntity>());
    Walk(10.0f);
    ASSERT_NE(on.action->Pointer(), nullptr);
    ASSERT_NE(offAction.Pointer(), nullptr);
    EXPECT_EQ(PointerOf(on).GetTransform().Position(), (Platform::Vec3{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(offAction.Pointer()->GetTransform().Position().z, -2.0f);
    EXPECT_TRUE(offAction.Pointer()->IsFront());
    EXPECT_TRUE(PointerOf(on).IsActive());
    EXPECT_FALSE(offAction.Pointer()->IsActive());
    EXPECT_EQ(offAction.Pointer()->GetSceneObject().GetComponent<Kelmont::KelActor>()->AnimationName(), InteractivePointer::HIDE);

    // Switched by a list: the pointer follows the activity both ways.
    offProbe.SetActivity(true);
    Walk(10.0f);
    EXPECT_TRUE(offAction.Pointer()->IsActive());
    offProbe.SetActivity(false);
    Walk(10.0f);
    EXPECT_FALSE(offAction.Pointer()->IsActive());
    EXPECT_FALSE(offAction.Pointer()->GetSceneObject().GetComponent<Platform::SpriteRenderer>()->IsEnabled());

    // Leaving the engine returns the pointer to its pool and stops following the activity.
    Kelmont::KelPoolContainer* pool = Kelmont::KelPool::GetContainer("pointer");
    ASSERT_NE(pool, nullptr);
    const int available = pool->Count();
    InteractivePointer* gone = offAction.Pointer();
    Kelmont::KelEngine::RemoveEntity(*offProbe.GetSceneObject().GetComponent<Kelmont::KelEntity>());
    EXPECT_EQ(pool->Count(), available + 1);
    EXPECT_EQ(offAction.Pointer(), nullptr);
    EXPECT_FALSE(gone->GetSceneObject().IsActiveSelf());
    offProbe.SetActivity(true);
    EXPECT_FALSE(gone->GetSceneObject().IsActiveSelf());
}

struct MarkCase {
    const char* name;
    float heroX;
    bool over;    // the hero inside both areas
    int selected; // -1 none, 0 the lever, 1 the switch
};

// Two objects 0.7 apart within reach of one spot: the nearer one is selected, beyond reach or
// outside its area none; walking on swaps them.
TEST_F(PlayerActionSystemTest, TheNearestObjectWithinReachIsSelected) {
    const Usable lever = AddUsable("Lever", -2.2f);
    const Usable toggle = AddUsable("Switch", -1.5f);
    const MarkCase cases[] = {
        {"nearer the switch", -1.7f, true, 1},
        {"walked on, nearer the lever", -2.0f, true, 0},
        {"right between, ties go to one", -1.85f, true, -2},
        {"out of reach of both", 0.0f, true, -1},
        {"beside the lever but outside the areas", -2.2f, false, -1},
        {"exactly at the reach", -3.2f, true, 0},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        lever.action->SetOver(c.over);
        toggle.action->SetOver(c.over);
        Walk(c.heroX);
        if (c.selected == -2) {
            EXPECT_NE(lever.action->IsSelected(), toggle.action->IsSelected());
            continue;
        }
        EXPECT_EQ(lever.action->IsSelected(), c.selected == 0);
        EXPECT_EQ(PointerOf(lever).IsSelected(), c.selected == 0);
        EXPECT_EQ(toggle.action->IsSelected(), c.selected == 1);
        EXPECT_EQ(PointerOf(toggle).IsSelected(), c.selected == 1);
        if (c.selected >= 0) {
            const Usable& chosen = c.selected == 0 ? lever : toggle;
            const Usable& other = c.selected == 0 ? toggle : lever;
            EXPECT_EQ(AnimationOf(chosen), InteractivePointer::OPENED_IDLE);
            EXPECT_EQ(PointerOf(chosen).CurrentState(), 2);
            EXPECT_EQ(PointerOf(other).CurrentState(), 0);
        }
    }
}

// The action key uses the selected object through "Default" with the hero as caller, once a
// press; a repeatable object's pointer returns after the cooldown, a one-time one's stays hidden.
TEST_F(PlayerActionSystemTest, TheActionKeyUsesTheSelectedObjectAndItsPointerRestsByItsKind) {
    const Usable lever = AddUsable("Lever", 0.0f);
    const Usable hatch = AddUsable("Hatch", 5.0f, true);
    Walk(0.2f, 0.1, true); // the pointers still play "show": nothing to use yet
    EXPECT_TRUE(lever.behaviour->calls.empty());
    Walk(0.2f, 0.5);
    Walk(0.2f, 0.5, true);
    ASSERT_EQ(lever.behaviour->calls.size(), 1u);
    EXPECT_EQ(lever.behaviour->calls[0].caller, "Hero");
    EXPECT_EQ(lever.behaviour->calls[0].port, "Default");
    EXPECT_FALSE(PointerOf(lever).IsActive()); // 0.5 s after the use: the cooldown of 0.6 s runs
    Walk(0.2f, 0.5);
    EXPECT_TRUE(PointerOf(lever).IsActive());
    EXPECT_TRUE(lever.action->IsSelected()); // selected and open again
    Walk(0.2f, 0.5, true);
    EXPECT_EQ(lever.behaviour->calls.size(), 2u);

    Walk(5.0f, 1.0, true);
    ASSERT_EQ(hatch.behaviour->calls.size(), 1u);
    EXPECT_FALSE(hatch.behaviour->isActive);
    Walk(5.0f, 3.0, true); // refused: its pointer is gone, so it is no candidate
    EXPECT_EQ(hatch.behaviour->calls.size(), 1u);
    EXPECT_FALSE(PointerOf(hatch).IsActive());
    EXPECT_FALSE(PointerOf(hatch).GetSceneObject().GetComponent<Platform::SpriteRenderer>()->IsEnabled());

    // A failed use asks for the pointer back: it shows again 0.25 s later.
    hatch.behaviour->SetActivity(true);
    hatch.behaviour->calls.clear();
    Walk(5.0f, 1.0);
    PointerOf(hatch).CallAction(0.6f, false);
    Walk(5.0f, 1.0);
    EXPECT_FALSE(PointerOf(hatch).IsActive());
    hatch.action->RestorePointer = true;
    Walk(5.0f, 0.2);
    EXPECT_FALSE(hatch.action->RestorePointer);
    EXPECT_FALSE(PointerOf(hatch).IsActive());
    Walk(5.0f, 0.5);
    EXPECT_TRUE(PointerOf(hatch).IsActive());
}

TEST_F(PlayerActionSystemTest, NothingSelectedMeansTheActionKeyDoesNothingAndALostHeroClearsTheMarks) {
    const Usable lever = AddUsable("Lever", 0.0f);
    Walk(3.0f, 0.5, true);
    EXPECT_TRUE(lever.behaviour->calls.empty());
    Walk(0.0f);
    ASSERT_TRUE(lever.action->IsSelected());
    lever.action->SetOver(false); // the hero left the area
    Walk(0.0f, 0.1);
    EXPECT_FALSE(lever.action->IsSelected());
    EXPECT_FALSE(PointerOf(lever).IsSelected());
}

// The area counts bodies by tag, as a flag: any valid body leaving clears it.
TEST_F(PlayerActionSystemTest, TheAreaIsOverWhileAValidBodyIsInsideAndAnyValidBodyLeavingClearsIt) {
    Platform::SceneObject& door = Platform::SceneObject::Create("Door");
    door.AddComponent<Platform::BoxCollider2DComponent>().SetSize({2.0f, 2.0f}).SetTrigger(true);
    auto& action = door.AddComponent<DistanceAction>();
    EXPECT_EQ(action.callDistance, 1.0f);
    EXPECT_FLOAT_EQ(action.cooldown, 0.6f);
    EXPECT_EQ(action.tags, (std::vector<std::string>{"Player"}));
    auto body = [](const std::string& aName, const std::string& aTag) -> Platform::SceneObject& {
        Platform::SceneObject& object = Platform::SceneObject::Create(aName);
        object.SetTag(aTag);
        object.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        object.AddComponent<Platform::Body2DComponent>().Body().SetGravityScale(0.0f);
        object.AddComponent<Platform::BoxCollider2DComponent>().SetSize({0.5f, 0.5f});
        return object;
    };
    auto move = [this](Platform::SceneObject& aBody, float aX) {
        aBody.GetTransform().SetPosition({aX, 0.0f, 0.0f});
        aBody.GetComponent<Platform::Body2DComponent>()->Body().WakeUp();
        _harness.Step(10);
    };
    Platform::SceneObject& stone = body("Stone", "Untagged");
    Platform::SceneObject& hero = body("Hero", "Player");
    Platform::SceneObject& friendBody = body("Friend", "Player");
    move(stone, 0.0f);
    EXPECT_FALSE(action.IsOver());
    move(hero, 0.0f);
    EXPECT_TRUE(action.IsOver());
    move(friendBody, 0.3f);
    move(friendBody, 10.0f);
    EXPECT_FALSE(action.IsOver()); // though the hero is still inside
    action.isCheckForTag = false;
    move(stone, 10.0f);
    move(stone, 0.0f);
    EXPECT_TRUE(action.IsOver());
    action.Reset();
    EXPECT_FALSE(action.IsOver());
    EXPECT_FALSE(action.IsSelected());
    (void)hero;
}

TEST_F(PlayerActionSystemTest, CallingAnObjectWithoutABehaviourWarnsAndRefuses) {
    Platform::SceneObject& coin = Platform::SceneObject::Create("Coin");
    auto& action = coin.AddComponent<DistanceAction>();
    Platform::SceneObject& hero = Platform::SceneObject::Create("Hero 2");
    const Usable lever = AddUsable("Lever", 0.0f);
    Platform::ScopedLogCapture log;
    EXPECT_FALSE(action.CallAction(&hero));
    EXPECT_TRUE(log.Contains("`Coin` has no InteractiveBehaviour to call."));
    EXPECT_TRUE(lever.action->CallAction(&hero));
    EXPECT_EQ(lever.behaviour->calls.back().port, "Default");
    EXPECT_EQ(lever.action->Position(), (Platform::Vec3{0.0f, 0.0f, 0.0f}));
    lever.action->areaOffset = {0.0f, -1.0f, 0.0f};
    EXPECT_EQ(lever.action->Position(), (Platform::Vec3{0.0f, -1.0f, 0.0f}));
}

// A one-time switcher pressed with the action key fires its list once; its pointer hides for good,
// so later presses find nothing to use.
TEST_F(PlayerActionSystemTest, AOneTimeSwitcherFiresOnceAndItsPointerHides) {
    Probe& lamp = AddProbe("Lamp");
    Platform::SceneObject& object = Platform::SceneObject::Create("Button");
    object.SetActive(false);
    object.AddComponent<Vexmire::ActionList>().list = {Item(&lamp, 0.0f)};
    auto& button = object.AddComponent<Vexmire::InteractiveButton>();
    button.isActive = true;
    button.isOnce = true;
    button.states = {{Vexmire::InteractiveButton::State::On, nullptr}, {Vexmire::InteractiveButton::State::Off, nullptr}};
    auto& action = object.AddComponent<DistanceAction>();
    action.SetOver(true);
    object.SetActive(true);
    Kelmont::KelEngine::AddEntity(object.AddComponent<Kelmont::KelEntity>());
    Walk(0.0f);
    ASSERT_TRUE(action.IsSelected());
    Walk(0.0f, 0.5, true);
    EXPECT_EQ(button.CurrentState(), Vexmire::InteractiveButton::State::On);
    EXPECT_FALSE(button.isActive);
    Walk(0.0f, 2.0, true);
    Walk(0.0f, 0.5, true);
    EXPECT_EQ(lamp.calls.size(), 1u);
    EXPECT_EQ(button.CurrentState(), Vexmire::InteractiveButton::State::On);
    EXPECT_FALSE(action.Pointer()->IsActive());
    EXPECT_FALSE(action.Pointer()->GetSceneObject().GetComponent<Platform::SpriteRenderer>()->IsEnabled());
}

namespace {

using Vexmire::Collectable;
using Vexmire::EquipSlotKind;
using Vexmire::Inventory;
using Vexmire::ThingPreset;

// Things lying in reach of the hero, who now has an inventory, eight slots (two weapon slots), a
// magnet of radius 1 and a facing; each thing has a pooled pick-up template named after it.
class PickupTest : public PlayerActionSystemTest {
protected:
    void SetUp() override {
        PlayerActionSystemTest::SetUp();
        Platform::SceneObject& hero = _hero.Transform->GetSceneObject();
        _hero.Inventory = &hero.AddComponent<Inventory>();
        _hero.Equipment = &hero.AddComponent<Vexmire::Equipment>();
        _hero.Magnet = &hero.AddComponent<Vexmire::Magnet>();
        _hero.Animation = &hero.AddComponent<Vexmire::ProcedureAnimation>();
        _hero.Input = &hero.AddComponent<Vexmire::PlayerInput>();
        Kelmont::KelEngine::AddEntity(*_hero.Entity);
        pistol = Gun("pistol");
        rifle = Gun("rifle");
        launcher = Gun("launcher");
    }
    static std::shared_ptr<ThingPreset> Gun(const std::string& aName) {
        auto thing = LootTest::PooledThing(aName, Vexmire::ThingKind::Pistol, 0, Vexmire::ThingCategory::Weapon, true, true);
        thing->fireWeapon.magazineCapacity = 6;
        return thing;
    }
    // A thing lying at (aX, 0), in the engine.
    Collectable& Lying(const std::shared_ptr<ThingPreset>& aThing, float aX, int aMagazine = 6) {
        Platform::SceneObject& object = Platform::SceneObject::Create(aThing->GetName() + " lying");
        object.GetTransform().SetPosition({aX, 0.0f, 0.0f});
        auto& collectable = object.AddComponent<Collectable>();
        collectable.preset = aThing;
        collectable.MagazineLoad = aMagazine;
        object.AddComponent<DistanceAction>().pointerOffset = {0.0f, 0.5f, 0.0f};
        Kelmont::KelEngine::AddEntity(object.AddComponent<Kelmont::KelEntity>());
        return collectable;
    }
    // Gives the hero aThing into its first free slot with aMagazine rounds.
    void Hold(const std::shared_ptr<ThingPreset>& aThing, int aMagazine) {
        auto item = _hero.Inventory->Pickup(aThing, 1);
        item->magazine = aMagazine;
        ASSERT_TRUE(_hero.Equipment->EquipToEmptySlot(item));
    }
    // Picked up (destroyed) or out of the engine.
    static bool Gone(const Platform::Ref<Collectable>& aThing) {
        const Collectable* thing = aThing.Get();
        return thing == nullptr || !thing->GetSceneObject().GetComponent<Kelmont::KelEntity>()->IsAddedToEngine();
    }

    std::shared_ptr<ThingPreset> pistol, rifle, launcher;
};

// The magnet radius is the reach: 1 from the hero is a candidate, 1.01 is not.
TEST_F(PickupTest, AThingExactlyAtTheMagnetRadiusIsMarkedOneFartherIsNot) {
    Collectable& at = Lying(pistol, 1.0f);
    Walk(0.0f, 0.1);
    EXPECT_TRUE(at.IsSelected);
    EXPECT_TRUE(at.GetComponent<DistanceAction>()->Pointer()->IsSelected());
    Walk(-0.01f, 0.1);
    EXPECT_FALSE(at.IsSelected);
}

TEST_F(PickupTest, AThingBeatsAUsableObjectAndWhileReloadingTheKeyOnlyUsesAMarkedObject) {
    const Usable lever = AddUsable("Lever", 0.2f);
    Collectable& lying = Lying(launcher, 0.5f, 3);
    const Platform::Ref<Collectable> gun(&lying);
    Walk(0.0f, 0.1);
    EXPECT_TRUE(lying.IsSelected);
    EXPECT_FALSE(lever.action->IsSelected()) << "only the thing is marked";
    _hero.Input->isReload = true;
    Walk(0.0f, 0.3, true);
    EXPECT_FALSE(Gone(gun)) << "no pick-up while reloading";
    EXPECT_TRUE(lever.behaviour->calls.empty()) << "the object was not marked";
    Walk(-1.0f, 0.1); // the gun out of reach, the lever still within its own
    Walk(-0.7f, 0.3, true);
    EXPECT_EQ(lever.behaviour->calls.size(), 1u) << "reloading: the marked object is used";
    _hero.Input->isReload = false;
    Walk(0.0f, 0.1);
    Walk(0.0f, 0.5, true);
    EXPECT_TRUE(Gone(gun)) << "picked up";
    EXPECT_EQ(lever.behaviour->calls.size(), 1u);
    const auto item = _hero.Inventory->GetByPreset(launcher);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->magazine, 3);
    EXPECT_EQ(_hero.Equipment->GetThingPreset(EquipSlotKind::Weapon1), launcher.get());
}

// Two weapon slots full: the third gun takes the current slot and the old gun drops, with its
// magazine, up and ahead: 65 degrees facing right, 115 facing left.
TEST_F(PickupTest, AThirdGunSwapsWithTheCurrentOneWhichDropsAheadWithItsMagazine) {
    struct Case {
        float facing;
        float angle;
    };
    for (const Case& c : {Case{1.0f, 65.0f}, Case{-1.0f, 115.0f}}) {
        _hero.Inventory->Clear();
        _hero.Equipment->Clear();
        Hold(pistol, 4);
        Hold(rifle, 5);
        _hero.Equipment->SetCurrentSlot(EquipSlotKind::Weapon1);
        _hero.Animation->SetDirection(c.facing);
        const Platform::Ref<Collectable> gun(&Lying(launcher, 0.3f));
        Walk(0.0f, 0.1);
        Walk(0.0f, 0.5, true);
        ASSERT_TRUE(Gone(gun));
        EXPECT_EQ(_hero.Equipment->GetThingPreset(EquipSlotKind::Weapon1), launcher.get());
        EXPECT_EQ(_hero.Equipment->GetThingPreset(EquipSlotKind::Weapon2), rifle.get());
        EXPECT_FALSE(_hero.Inventory->Contains(pistol)) << "the old gun left the inventory";
        // The thrown pistol: a pick-up of its pool, its magazine kept, flying at the angle.
        Collectable* thrown = nullptr;
        auto nodes = Kelmont::KelEngine::GetNodes<Vexmire::CollectableNode>();
        for (int i = 0; i < nodes->Count(); ++i) {
            if ((*nodes)[i]->Collectable->preset == pistol)
                thrown = (*nodes)[i]->Collectable;
        }
        ASSERT_NE(thrown, nullptr);
        EXPECT_EQ(thrown->MagazineLoad, 4);
        EXPECT_FALSE(thrown->DisableCollect) << "it can be picked up again";
        const Platform::Vec2 v = thrown->GetComponent<Platform::Body2DComponent>()->Body().Velocity();
        EXPECT_NEAR(std::atan2(v.y, v.x) * 180.0f / 3.14159265f, c.angle, 1.0f) << "facing " << c.facing;
        Kelmont::KelEngine::RemoveEntity(*thrown->GetComponent<Kelmont::KelEntity>());
        thrown->GetComponent<Kelmont::KelPoolable>()->ReturnToPool();
    }
}

TEST_F(PickupTest, APickupEndingAfterTheHeroLeftLeavesTheThingWithAFreshPointer) {
    Collectable& gun = Lying(pistol, 0.3f);
    Walk(0.0f, 0.1);
    _system->Step(_hero, true, static_cast<float>(kFrame));
    EXPECT_TRUE(gun.IsCollected);
    Kelmont::KelEngine::RemoveEntity(*_hero.Entity); // the hero dies during the flight
    Advance(0.3);
    EXPECT_FALSE(Gone(Platform::Ref<Collectable>(&gun)));
    EXPECT_FALSE(gun.IsCollected);
    ASSERT_NE(gun.GetComponent<DistanceAction>()->Pointer(), nullptr) << "a fresh pointer";
    EXPECT_TRUE(gun.GetComponent<DistanceAction>()->Pointer()->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(_hero.Inventory->Contains(pistol));
}

TEST_F(PickupTest, AThrownLookVanishesTwoSecondsAfterItAppearedAndIsNeverMarked) {
    Inventory::Item look;
    look.preset = pistol;
    Kelmont::KelEntity* thrown = Vexmire::Dropper::Drop(look, {0.2f, 0.0f, 0.0f}, 90.0f, true);
    ASSERT_NE(thrown, nullptr);
    auto* collectable = thrown->GetComponent<Collectable>();
    Advance(0.05); // it starts
    Walk(0.0f, 1.5);
    EXPECT_FALSE(collectable->IsSelected);
    EXPECT_EQ(collectable->GetComponent<DistanceAction>()->Pointer(), nullptr) << "no pointer over scenery";
    EXPECT_TRUE(thrown->IsAddedToEngine());
    Walk(0.0f, 0.6);
    EXPECT_FALSE(thrown->IsAddedToEngine());
}

// More candidates than the queue holds: the nearest of them all is still the one marked.
TEST_F(PickupTest, MoreThingsThanTheQueueHoldsKeepTheNearest) {
    // The nearest is first in the list: the marking walks the things from the last, so it meets
    // the farther ones first and has to let them go for it.
    Collectable& nearest = Lying(pistol, 0.1f);
    std::vector<Collectable*> far;
    for (int i = 0; i < PlayerActionSystem::kQueueCapacity + 5; ++i)
        far.push_back(&Lying(rifle, 0.9f - 0.001f * static_cast<float>(i)));
    Walk(0.0f, 0.1);
    EXPECT_TRUE(nearest.IsSelected);
    int marked = 0;
    for (Collectable* c : far)
        marked += c->IsSelected ? 1 : 0;
    EXPECT_EQ(marked, 0);
}

} // namespace
