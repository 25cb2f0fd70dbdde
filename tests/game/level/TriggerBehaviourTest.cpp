#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/creatures/TriggerSystem.h"
#include "game/level/ActionList.h"
#include "game/level/TriggerBehaviour.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/scene/Transform.h"
#include "tests/game/level/LevelObjectsFixture.h"

using LevelTest::Probe;
using Vexmire::TriggerBehaviour;
using Vexmire::TriggerTouchMode;

namespace {

constexpr Platform::Vec3 kInside{0.0f, 0.0f, 0.0f};

// A trigger area of 2 x 2 units at the origin, an entity of the engine with the trigger system,
// and bodies that are moved in and out of it.
class TriggerBehaviourTest : public LevelTest::LevelObjectsTest {
protected:
    void SetUp() override {
        LevelObjectsTest::SetUp();
        Kelmont::KelEngine::Add(std::make_shared<Vexmire::TriggerSystem>(), Vexmire::TriggerSystem::kPriority);
        Platform::SceneObject& area = Platform::SceneObject::Create("Arena Gate");
        area.AddComponent<Platform::BoxCollider2DComponent>().SetSize({2.0f, 2.0f}).SetTrigger(true);
        _trigger = &area.AddComponent<TriggerBehaviour>();
        _trigger->isActive = true;
        Kelmont::KelEngine::AddEntity(area.AddComponent<Kelmont::KelEntity>());
        _entry = &AddProbe("Entry");
        _exit = &AddProbe("Exit");
        _both = &AddProbe("Both");
        _trigger->list = {Touch(_entry, TriggerTouchMode::BeganTouch), Touch(_exit, TriggerTouchMode::EndTouch),
                          Touch(_both, TriggerTouchMode::BeganAndEndTouch)};
    }

    static Vexmire::ActionItem Touch(Probe* aTarget, TriggerTouchMode aMode, float aDelay = 0.0f) {
        Vexmire::ActionItem item = Item(aTarget, aDelay);
        item.touchMode = aMode;
        return item;
    }
    // A weightless body far to the right of the area.
    Platform::SceneObject& Body(const std::string& aName, const std::string& aTag = "Player") {
        Platform::SceneObject& body = Platform::SceneObject::Create(aName);
        body.SetTag(aTag);
        body.GetTransform().SetPosition(Away());
        body.AddComponent<Platform::Body2DComponent>().Body().SetGravityScale(0.0f);
        body.AddComponent<Platform::BoxCollider2DComponent>().SetSize({0.5f, 0.5f});
        return body;
    }
    static Platform::Vec3 Away() { return {10.0f, 0.0f, 0.0f}; }
    void Move(Platform::SceneObject& aBody, Platform::Vec3 aAt) {
        aBody.GetTransform().SetPosition(aAt);
        aBody.GetComponent<Platform::Body2DComponent>()->Body().WakeUp(); // a body at rest sleeps, and a sleeping one makes no contacts
        _harness.Step(10); // a fixed step, its contacts, and the chain of the items of delay 0 (a step a frame)
    }
    std::vector<std::string> Fired() {
        std::vector<std::string> fired;
        fired.swap(_journal);
        return fired;
    }

    TriggerBehaviour* _trigger = nullptr;
    Probe* _entry = nullptr;
    Probe* _exit = nullptr;
    Probe* _both = nullptr;
};

} // namespace

TEST_F(TriggerBehaviourTest, TheTouchModeChoosesWhichContactsFireWhichItems) {
    struct Case {
        TriggerTouchMode mode;
        bool once;
        std::vector<std::string> onEntry;
        std::vector<std::string> onExit;
    };
    const Case cases[] = {
        {TriggerTouchMode::BeganTouch, false, {"Entry", "Both"}, {}},
        {TriggerTouchMode::EndTouch, false, {}, {"Exit", "Both"}},
        {TriggerTouchMode::BeganAndEndTouch, false, {"Entry", "Both"}, {"Exit", "Both"}},
        {TriggerTouchMode::BeganAndEndTouch, true, {"Entry", "Both"}, {}}, // inactive after its first firing
    };
    Kelmont::KelEngine::Initialize();
    Platform::SceneObject& hero = Body("Hero");
    _harness.Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.once);
        _trigger->touchMode = c.mode;
        _trigger->isOnce = c.once;
        _trigger->isActive = true;
        Move(hero, kInside);
        EXPECT_EQ(Fired(), c.onEntry);
        EXPECT_TRUE(_trigger->IsTouching());
        EXPECT_EQ(_trigger->currentObject.Get(), &hero);
        Move(hero, Away());
        EXPECT_EQ(Fired(), c.onExit);
        EXPECT_EQ(_trigger->IsEndTouch(), !c.once); // a one-time trigger's touch is never ended
        if (c.once)
            _trigger->Reset();
    }
    EXPECT_EQ(_entry->calls.front().caller, "Hero");
    EXPECT_EQ(_both->calls.back().caller, "Hero");
    for (const Vexmire::ActionItem& item : _trigger->list)
        EXPECT_TRUE(item.isCalled);
}

TEST_F(TriggerBehaviourTest, OneTouchAtATimeAndTheFirstValidBodyToLeaveEndsIt) {
    _trigger->touchMode = TriggerTouchMode::BeganAndEndTouch;
    Kelmont::KelEngine::Initialize();
    Platform::SceneObject& hero = Body("Hero");
    Platform::SceneObject& crate = Body("Crate");
    Platform::SceneObject& stone = Body("Stone", "Untagged");
    Move(stone, kInside); // not tagged "Player": never counts
    EXPECT_FALSE(_trigger->IsTouching());
    Move(hero, kInside);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"Entry", "Both"}));
    Move(crate, kInside); // a second body is ignored
    EXPECT_TRUE(Fired().empty());
    Move(crate, Away()); // ... but its exit ends the touch, with the body that began it as caller
    EXPECT_EQ(Fired(), (std::vector<std::string>{"Exit", "Both"}));
    EXPECT_EQ(_exit->calls.back().caller, "Hero");
    EXPECT_TRUE(_trigger->currentObject.IsNone());
    Move(hero, Away()); // the later exit of the other body is ignored
    EXPECT_TRUE(Fired().empty());
    Move(stone, Away());
    _trigger->isCheckForTag = false; // any collider counts
    Move(stone, kInside);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"Entry", "Both"}));
    EXPECT_EQ(_entry->calls.back().caller, "Stone");
}

TEST_F(TriggerBehaviourTest, ContactsCountOnlyBetweenTheEnginesInitialiseAndDeinitialise) {
    Platform::SceneObject& hero = Body("Hero");
    Move(hero, kInside); // the level's engine is not initialised yet
    Move(hero, Away());
    EXPECT_FALSE(_trigger->IsInitialized());
    EXPECT_FALSE(_trigger->IsTouching());
    EXPECT_FALSE(_trigger->IsEndTouch());
    Kelmont::KelEngine::Initialize();
    EXPECT_TRUE(_trigger->IsInitialized());
    Move(hero, kInside);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"Entry", "Both"}));
    Kelmont::KelEngine::Deinitialize();
    EXPECT_FALSE(_trigger->IsInitialized());
    Move(hero, Away()); // ignored: the touch stays
    EXPECT_TRUE(_trigger->IsTouching());
    EXPECT_TRUE(Fired().empty());
}

TEST_F(TriggerBehaviourTest, DelaysAddUpInOneChainAndLeavingTheLevelDropsPendingSteps) {
    _trigger->list = {Touch(_entry, TriggerTouchMode::BeganTouch, 0.5f), Touch(_exit, TriggerTouchMode::BeganTouch, 0.5f),
                      Touch(_both, TriggerTouchMode::BeganTouch, 1.0f)};
    Kelmont::KelEngine::Initialize();
    Platform::SceneObject& hero = Body("Hero");
    _harness.Step(2);
    hero.GetTransform().SetPosition(kInside);
    hero.GetComponent<Platform::Body2DComponent>()->Body().WakeUp();
    ASSERT_TRUE(_harness.StepUntil([&] { return _trigger->IsTouching(); }, 10));
    const double entry = Now();
    Advance(2.5);
    ASSERT_EQ(_journal, (std::vector<std::string>{"Entry", "Exit", "Both"}));
    EXPECT_NEAR(_entry->calls[0].time - entry, 0.5, 2.5 * kFrame);
    EXPECT_NEAR(_exit->calls[0].time - entry, 1.0, 3.5 * kFrame);
    EXPECT_NEAR(_both->calls[0].time - entry, 2.0, 4.5 * kFrame);

    // A second firing, with the level left 0.7 s after it: the steps still pending are dropped.
    _journal.clear();
    EXPECT_TRUE(_trigger->CallAction(nullptr, "Default", "")); // as from another object's list: the entry items
    Advance(0.7);
    Kelmont::KelEngine::Deinitialize();
    Advance(2.0);
    EXPECT_EQ(_journal, (std::vector<std::string>{"Entry"}));
}

TEST_F(TriggerBehaviourTest, TargetsAndCallersGoneBeforeTheirStepAreSkippedOrArriveAsNone) {
    _trigger->list = {Touch(nullptr, TriggerTouchMode::BeganTouch), Touch(_entry, TriggerTouchMode::BeganTouch, 0.5f),
                      Touch(_both, TriggerTouchMode::BeganTouch, 0.5f)};
    Kelmont::KelEngine::Initialize();
    Platform::SceneObject& hero = Body("Hero");
    _harness.Step(2);
    Platform::ScopedLogCapture log;
    Move(hero, kInside);
    EXPECT_EQ(log.Count("Can't find target for `Arena Gate`."), 1); // at once, for the item without one
    Platform::Destroy(&_entry->GetSceneObject());
    Platform::Destroy(&hero);
    Advance(1.5);
    EXPECT_EQ(log.Count("Can't find target for `Arena Gate`."), 2); // the destroyed one, when its step came due
    ASSERT_EQ(_both->calls.size(), 1u);
    EXPECT_EQ(_both->calls[0].caller, "<none>");
    EXPECT_TRUE(_trigger->currentObject.IsNone());
}

TEST_F(TriggerBehaviourTest, AnInactiveTriggerRefusesCallsAndSchedulesNothing) {
    _trigger->isActive = false;
    EXPECT_FALSE(_trigger->CallAction(nullptr, "", ""));
    Advance(0.2);
    EXPECT_TRUE(_journal.empty());
    EXPECT_EQ(_trigger->Ports(), (std::vector<std::string>{"Default"}));
    // Calls from another object's list write the activity without the event.
    int events = 0;
    _trigger->EventActivityChanged.Add([&events](Vexmire::InteractiveBehaviour&) { ++events; });
    _trigger->isActive = true;
    _trigger->isOnce = true;
    Vexmire::ActionList& list = Platform::SceneObject::Create("Lever").AddComponent<Vexmire::ActionList>();
    list.list = {Item(_trigger, 0.0f)};
    list.CallAction(nullptr);
    Advance(0.2);
    EXPECT_EQ(_journal, (std::vector<std::string>{"Entry", "Both"}));
    EXPECT_FALSE(_trigger->isActive);
    EXPECT_EQ(events, 0);
}
