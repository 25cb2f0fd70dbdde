/*
 * Drives buttons, doors, indicators, lights and walls through CallAction, with a port name
 * deciding what a call does, and checks the state, animation, sprite or collider that results. The
 * fixture's builders wire a mechanism to a probe through an ActionList, so the probe's recorded
 * calls show how often the list ran. Fields are filled in before the harness steps, and time then
 * moves only when a test advances it. Waits are therefore chosen against the lengths of the
 * animations: 0.2 s for a button press and 0.5 s for a door's travel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/level/ActionList.h"
#include "game/level/AnimationHelpers.h"
#include "game/level/InteractiveButton.h"
#include "game/level/InteractiveDoor.h"
#include "game/level/InteractiveLamps.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/skeleton/SkeletonJson.h"
#include "tests/game/level/LevelObjectsFixture.h"

using Vexmire::InteractiveButton;
using Vexmire::InteractiveDoor;
using ButtonState = Vexmire::InteractiveButton::State;
using ButtonMode = Vexmire::InteractiveButton::Mode;
using DoorState = Vexmire::InteractiveDoor::State;

namespace {

// A door rig: opening and closing take half a second, sound at their start and end with "end_anim".
constexpr const char* kDoorRig = R"({
  "name": "door",
  "bones": [{"name": "root"}, {"name": "leaf", "parent": "root"}],
  "events": {"end_anim": {}, "snd_open": {}, "snd_close": {}},
  "animations": {
    "Open": {"bones": {"leaf": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 2}]}},
             "events": [{"time": 0, "name": "snd_open"}, {"time": 0.5, "name": "end_anim"}]},
    "Opened": {"bones": {"leaf": {"translate": [{"time": 0, "x": 0, "y": 2}]}}},
    "Close": {"bones": {"leaf": {"translate": [{"time": 0, "x": 0, "y": 2}, {"time": 0.5, "x": 0, "y": 0}]}},
              "events": [{"time": 0, "name": "snd_close"}, {"time": 0.5, "name": "end_anim"}]},
    "Closed": {"bones": {"leaf": {"translate": [{"time": 0, "x": 0, "y": 0}]}}}
  }
})";

// Holds the builders shared by the tests below. Each builder steps one frame before returning, so
// a test receives a mechanism that has already taken up its starting state.
class LevelMechanismsTest : public LevelTest::LevelObjectsTest {
protected:
    // A button with an On and an Off entry, a press animation and a list calling aProbe.
    InteractiveButton& Button(ButtonMode aMode, ButtonState aDefault, LevelTest::Probe* aProbe, bool aOnce = false, bool aWithList = true) {
        Platform::SceneObject& object = Platform::SceneObject::Create("Button");
        object.SetActive(false); // wakes once set up, as a loaded one does
        if (aWithList) {
            auto& list = object.AddComponent<Vexmire::ActionList>();
            list.list = {Item(aProbe, 0.0f)};
        }
        // The press animation lasts 0.2 s and serves as the visible sign of an accepted call.
        // Tests that press repeatedly must wait longer than that between calls, or a running
        // animation could be left over from the press before.
        auto& press = object.AddComponent<Vexmire::AngleAnimation>();
        Vexmire::AngleAnimationItem item;
        item.target = &object.GetTransform();
        item.state = Vexmire::AnimationStateKind::On;
        item.to = 10.0f;
        item.duration = 0.2f;
        press.animations = {item};
        auto& button = object.AddComponent<InteractiveButton>();
        button.isActive = true;
        button.isOnce = aOnce;
        button.buttonMode = aMode;
        button.defaultState = aDefault;
        // The order matters to tests that read StateIndex: On is entry 0 and Off is entry 1. Both
        // go without a second value, as these tests look only at states and calls.
        button.states = {{ButtonState::On, nullptr}, {ButtonState::Off, nullptr}};
        object.SetActive(true);
        _harness.Step();
        return button;
    }
    // Needs the press animation that Button always adds; the component pointer is used without a
    // null check.
    static bool Pressing(const InteractiveButton& aButton) { return aButton.GetComponent<Vexmire::AngleAnimation>()->IsAnimate(); }

    InteractiveDoor& Door(LevelTest::Probe* aProbe) {
        Platform::SceneObject& object = Platform::SceneObject::Create("Door");
        auto& rig = object.AddComponent<Platform::SkeletonAnimationComponent>();
        rig.SetSkeletonData(Platform::SkeletonJson::Parse(kDoorRig, "door"));
        // Without a probe the door gets no ActionList at all, which is how the test of missing
        // lists asks for one.
        if (aProbe != nullptr)
            object.AddComponent<Vexmire::ActionList>().list = {Item(aProbe, 0.0f)};
        auto& door = object.AddComponent<InteractiveDoor>();
        door.doorAnimation = &rig;
        // Names must match the rig's animations exactly. Only "Open" and "Close" carry "end_anim",
        // so those two states move on by themselves, while "Opened" and "Closed" have no events
        // and last until a call.
        door.states = {{DoorState::Open, "Open", false},
                       {DoorState::Opened, "Opened", true},
                       {DoorState::Close, "Close", false},
                       {DoorState::Closed, "Closed", true}};
        _harness.Step();
        return door;
    }
    // Reads track 0 and gives an empty string when nothing plays there, so a comparison with a
    // name fails cleanly instead of dereferencing null.
    static std::string Playing(const InteractiveDoor& aDoor) {
        const auto entry = aDoor.doorAnimation->State().GetCurrent(0);
        return entry != nullptr ? entry->AnimationName() : std::string();
    }
};

// Separates three effects of a call: the press animation, the change of state and the run of the
// list. A Switcher starting Off and pressed three times goes On, Off, On and runs its list three
// times; a TurnOn button starting Off runs it on the first press only, and the other two merely
// animate.
TEST_F(LevelMechanismsTest, ButtonsByModeAndPort) {
    struct Case {
        const char* name;
        ButtonMode mode;
        ButtonState start;
        bool once;
        const char* port;
        int presses;
        int listRuns;       // the probe's calls
        ButtonState ending; // the state after the presses
        bool acceptsMore;   // a further call is accepted
    };
    const Case cases[] = {
        {"a TurnOn button already on only presses", ButtonMode::TurnOn, ButtonState::On, false, "Default", 2, 0, ButtonState::On, true},
        {"a TurnOn button turns on once", ButtonMode::TurnOn, ButtonState::Off, false, "Default", 3, 1, ButtonState::On, true},
        {"a TurnOff button turns off once", ButtonMode::TurnOff, ButtonState::On, false, "Default", 2, 1, ButtonState::Off, true},
        {"a Switcher alternates and fires each press", ButtonMode::Switcher, ButtonState::Off, false, "Default", 3, 3, ButtonState::On,
         true},
        {"a one-time Switcher fires once", ButtonMode::Switcher, ButtonState::Off, true, "Default", 1, 1, ButtonState::On, false},
        {"On is silent", ButtonMode::Switcher, ButtonState::Off, false, "On", 2, 0, ButtonState::On, true},
        {"Off is silent", ButtonMode::Switcher, ButtonState::On, false, "Off", 1, 0, ButtonState::Off, true},
        {"another port does nothing but press", ButtonMode::Switcher, ButtonState::Off, false, "Toggle", 1, 0, ButtonState::Off, true},
    };
    // Earlier buttons and probes stay in the scene, under the same names. Counts remain separate
    // because each pass makes a new probe and points only its own button's list at it.
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        LevelTest::Probe& probe = AddProbe("Probe");
        InteractiveButton& button = Button(entry.mode, entry.start, &probe, entry.once);
        EXPECT_EQ(button.CurrentState(), entry.start);
        for (int i = 0; i < entry.presses; ++i) {
            EXPECT_TRUE(button.CallAction(nullptr, entry.port, ""));
            EXPECT_TRUE(Pressing(button)); // every accepted call presses
            // Outlasts the 0.2 s press, so the next pass of the loop sees an animation started by
            // its own call.
            Advance(0.5);
        }
        EXPECT_EQ(static_cast<int>(probe.calls.size()), entry.listRuns);
        for (const auto& call : probe.calls)
            EXPECT_EQ(call.caller, "Button");
        // Must be read before the further call below, which an accepting Switcher would answer by
        // changing state again.
        EXPECT_EQ(button.CurrentState(), entry.ending);
        EXPECT_EQ(button.CallAction(nullptr, entry.port, ""), entry.acceptsMore);
        if (!entry.acceptsMore) {
            Advance(0.5);
            EXPECT_EQ(static_cast<int>(probe.calls.size()), entry.listRuns);
            EXPECT_FALSE(Pressing(button));
        }
    }
}

TEST_F(LevelMechanismsTest, DoorsByPortAndState) {
    LevelTest::Probe& probe = AddProbe("Probe");
    InteractiveDoor& door = Door(&probe);
    EXPECT_EQ(Playing(door), "Closed");
    door.isActive = false; // a door obeys whatever its activity
    EXPECT_TRUE(door.CallAction(nullptr, "Open", ""));
    EXPECT_EQ(door.CurrentState(), DoorState::Open);
    // The travel ends at 0.5 s, so 0.6 s is enough for "end_anim" to fire. Each full travel adds
    // one call to the probe: one after opening, two after closing.
    Advance(0.6);
    EXPECT_EQ(door.CurrentState(), DoorState::Opened); // "end_anim" moved it on
    EXPECT_EQ(Playing(door), "Opened");
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls[0].caller, "Door");
    EXPECT_TRUE(door.CallAction(nullptr, "Open", "")); // already open: nothing
    Advance(0.6);
    EXPECT_EQ(door.CurrentState(), DoorState::Opened);
    EXPECT_EQ(probe.calls.size(), 1u);
    EXPECT_TRUE(door.CallAction(nullptr, "Default", ""));
    EXPECT_EQ(Playing(door), "Close");
    Advance(0.6);
    EXPECT_EQ(door.CurrentState(), DoorState::Closed);
    EXPECT_EQ(probe.calls.size(), 2u);
    EXPECT_TRUE(door.CallAction(nullptr, "Close", "")); // already closed: nothing
    EXPECT_EQ(door.CurrentState(), DoorState::Closed);
    // "Default" while opening reverses it.
    EXPECT_TRUE(door.CallAction(nullptr, "Default", ""));
    // Stops short of the 0.5 s "end_anim", so the door is still in Open, not Opened. The next
    // "Default" has to turn it straight to Close without passing through the opened state.
    Advance(0.2);
    EXPECT_TRUE(door.CallAction(nullptr, "Default", ""));
    EXPECT_EQ(door.CurrentState(), DoorState::Close);
    EXPECT_EQ(Playing(door), "Close");
    EXPECT_FALSE(door.isActive);
}

TEST_F(LevelMechanismsTest, ADestroyedDoorStopsListeningToItsRig) {
    // The rig lives on after the door: its events must reach no freed door.
    auto& rig = Platform::SceneObject::Create("Leaf").AddComponent<Platform::SkeletonAnimationComponent>();
    rig.SetSkeletonData(Platform::SkeletonJson::Parse(kDoorRig, "door"));
    // A separate object from the rig's, unlike in Door(), where destroying the door's object would
    // take the rig along and leave nothing to send events.
    Platform::SceneObject& object = Platform::SceneObject::Create("Door");
    object.AddComponent<Vexmire::ActionList>();
    auto& door = object.AddComponent<InteractiveDoor>();
    door.doorAnimation = &rig;
    // Opened is left out on purpose for the checks at the end: a door still reacting to "end_anim"
    // would either change the animation or warn about the missing entry.
    door.states = {{DoorState::Open, "Open", false}, {DoorState::Closed, "Closed", true}};
    _harness.Step();
    door.CallAction(nullptr, "Open", "");
    Platform::Destroy(&object);
    _harness.Step();
    // Capturing starts only after the door has gone, so the count of entries covers nothing but
    // the rig's advance.
    Platform::ScopedLogCapture log;
    // Moves the rig by hand, 1 s in one go, well past the event at 0.5 s.
    rig.Advance(1.0f); // "end_anim" passes
    EXPECT_EQ(rig.State().GetCurrent(0)->AnimationName(), "Open");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(LevelMechanismsTest, IndicatorsLightsAndWallsSwitchByName) {
    Platform::SceneObject& lampObject = Platform::SceneObject::Create("Indicator");
    auto& spin = lampObject.AddComponent<Vexmire::RotationAnimation>();
    spin.animations = {Vexmire::RotationItem{&lampObject.GetTransform(), 180.0f}};
    auto& indicator = lampObject.AddComponent<Vexmire::InteractiveDoorIndicator>();
    indicator.isActive = true;
    _harness.Step();
    // "Default" flips the current state: the indicator begins Off and goes On here, while the
    // light further down begins On and goes Off.
    EXPECT_TRUE(indicator.CallAction(nullptr, "Default", ""));
    EXPECT_EQ(indicator.GetState(), Vexmire::LampState::On);
    EXPECT_TRUE(spin._isAnimate);
    EXPECT_TRUE(indicator.CallAction(nullptr, "Off", ""));
    EXPECT_FALSE(spin._isAnimate);                             // no colour animation to wait for
    EXPECT_TRUE(indicator.CallAction(nullptr, "default", "")); // names match exactly: nothing
    EXPECT_EQ(indicator.GetState(), Vexmire::LampState::Off);

    Platform::SceneObject& lightObject = Platform::SceneObject::Create("Light");
    auto& renderer = lightObject.AddComponent<Platform::SpriteRenderer>();
    // The two sprites have equal contents, so the checks below rely on comparing shared pointers
    // by identity.
    auto on = std::make_shared<Platform::Sprite>(nullptr, Platform::Rect{});
    auto off = std::make_shared<Platform::Sprite>(nullptr, Platform::Rect{});
    auto& light = lightObject.AddComponent<Vexmire::InteractiveLight>();
    light.isActive = true;
    light.isOnce = true;
    light.states = {{Vexmire::LampState::On, on}, {Vexmire::LampState::Off, off}};
    _harness.Step();
    EXPECT_EQ(renderer.GetSprite(), on); // the first look is forced
    EXPECT_TRUE(light.CallAction(nullptr, "Default", ""));
    EXPECT_EQ(renderer.GetSprite(), off);
    // The single allowed use was spent on "Default", so even a port that would change the state is
    // turned down and the off sprite stays.
    EXPECT_FALSE(light.CallAction(nullptr, "On", "")); // one-time: refused
    EXPECT_EQ(renderer.GetSprite(), off);
}

// Checks the wall by its physical effect as well as by the flag: Off turns the collider into a
// trigger, which still detects overlap but no longer blocks, and On makes it solid again.
TEST_F(LevelMechanismsTest, AWallTurnedOffLetsABodyFallThroughAndOnHoldsIt) {
    Platform::SceneObject& wallObject = Platform::SceneObject::Create("Wall");
    wallObject.SetActive(false);
    wallObject.AddComponent<Platform::Body2DComponent>().bodyType = Platform::BodyType2D::Static;
    auto& collider = wallObject.AddComponent<Platform::BoxCollider2DComponent>();
    collider.SetSize({4.0f, 0.5f});
    auto& wall = wallObject.AddComponent<Vexmire::InteractiveWall>();
    wall.isActive = true;
    wallObject.SetActive(true);
    // Drops a crate from y = 2 and returns its height after 1.5 s. With a wall 0.5 high around y =
    // 0 and a crate of the same height, a held crate rests near y = 0.5, above the 0 asked for,
    // and a falling one ends below -1.
    auto drop = [this]() {
        Platform::SceneObject& crate = Platform::SceneObject::Create("Crate");
        crate.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        crate.AddComponent<Platform::Body2DComponent>();
        crate.AddComponent<Platform::BoxCollider2DComponent>().SetSize({0.5f, 0.5f});
        Advance(1.5);
        // Read before the crate is destroyed. The crate is removed after each drop so that the
        // next one meets the wall and not an old crate.
        const float y = crate.GetTransform().Position().y;
        Platform::Destroy(&crate);
        _harness.Step();
        return y;
    };
    _harness.Step();
    EXPECT_FALSE(collider.isTrigger);
    EXPECT_GT(drop(), 0.0f); // held on top
    EXPECT_TRUE(wall.CallAction(nullptr, "Off", ""));
    EXPECT_TRUE(collider.isTrigger);
    EXPECT_LT(drop(), -1.0f); // fell through
    EXPECT_TRUE(wall.CallAction(nullptr, "On", ""));
    EXPECT_FALSE(collider.isTrigger);
    EXPECT_GT(drop(), 0.0f);
}

TEST_F(LevelMechanismsTest, BadTablesAndAMissingListAreWarnedAboutAndKeepTheCurrentEntry) {
    // Opened before anything is built, so warnings raised during setup or by any later call are
    // all caught.
    Platform::ScopedLogCapture log;
    LevelTest::Probe& probe = AddProbe("Probe");
    InteractiveButton& button = Button(ButtonMode::TurnOn, ButtonState::Off, &probe, false, /*aWithList=*/false);
    EXPECT_TRUE(button.CallAction(nullptr, "Default", "")); // turns on, skips the list
    EXPECT_EQ(button.CurrentState(), ButtonState::On);
    EXPECT_TRUE(log.Contains("`Button` has no ActionList: its list is skipped."));

    // The button is On at index 0, and the shortened table keeps On there. The failed lookup of
    // Off must therefore leave the index at 0.
    button.states = {{ButtonState::On, nullptr}}; // no Off entry
    button.SetState(ButtonState::Off, false);
    EXPECT_TRUE(log.Contains("`Button` has no entry for state `Off` in its states; it keeps its current one."));
    EXPECT_EQ(button.StateIndex(), 0);
    // With an empty table there is no next entry to wrap round to. The index stays 0 although it
    // no longer points at an entry, so code reading the table through it has to check the size
    // first.
    button.states.clear();
    button.NextState();
    EXPECT_TRUE(log.Contains("`Button` has no states to step to; it keeps its current one."));
    EXPECT_EQ(button.StateIndex(), 0);

    InteractiveDoor& door = Door(nullptr);
    door.CallAction(nullptr, "Open", "");
    // A missing list must not hold up the door: the warning is logged and "end_anim" still brings
    // it to Opened.
    Advance(0.6);
    EXPECT_TRUE(log.Contains("`Door` has no ActionList: its list is skipped."));
    EXPECT_EQ(door.CurrentState(), DoorState::Opened);
    // With a full table, "Open" on an opened door does nothing. With an empty one the same call
    // looks for the Open entry, warns and leaves the rig playing what it had.
    door.states.clear();
    door.CallAction(nullptr, "Open", "");
    EXPECT_TRUE(log.Contains("`Door` has no entry for state `Open` in its states; it keeps its current one."));
    EXPECT_EQ(Playing(door), "Opened"); // the current animation kept
    // The probe was never put in a list, because the button was built without one, so skipping
    // must leave it uncalled.
    EXPECT_EQ(probe.calls.size(), 0u);
}

} // namespace
