#include <gtest/gtest.h>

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
#include "game/player/systems/PlayerActionSystem.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "tests/game/level/LevelObjectsFixture.h"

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
