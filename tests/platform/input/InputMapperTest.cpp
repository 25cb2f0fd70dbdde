/*
 * Tests rebinding of controls and the saving of the result. A mapper is started for one row of a
 * controller map, listens to the InputSystem it was built on, and changes that map when a fitting
 * input arrives with an Update. It goes back to idle after a mapping, a timeout or the loss of the
 * gamepad. The later tests write the changed maps to a data store and configure new InputSystems
 * from it, which stands for restarting the game.
 */
#include <gtest/gtest.h>

#include "platform/core/LogSink.h"
#include "platform/input/InputMapper.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PrefsInputDataStore.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/support/TestSupport.h"
#include "tests/platform/input/InputTestConfig.h"

using namespace Platform;

namespace {

// An input system on the test bindings with its own clock and store. The store is declared before
// the input system, which is given its address, and so is destroyed after it.
struct Rig {
    MemoryInputDataStore store;
    InputSystem input;
    double now = 0.0;
    explicit Rig() { input.Configure(TestInputConfig(), &store); }
    // Time is passed to Update as an absolute value, so the rig adds up the seconds itself. The
    // default is one frame at 60 per second.
    void Step(double aSeconds = 1.0 / 60.0) {
        now += aSeconds;
        input.Update(now);
    }
    // Press and release each get their own Update, so the input system sees the key down for one
    // whole step.
    void Tap(KeyCode aKey) {
        input.HandleEvent(InputEvent::Key(aKey, true));
        Step();
        input.HandleEvent(InputEvent::Key(aKey, false));
        Step();
    }
    ControllerMap& KeyboardMap() { return *input.Player().GetFirstMapInCategory(ControllerType::Keyboard, 0, "Infantry"); }
    // Finds the first keyboard binding of an action, or null when it has none. The pointer leads
    // into the map's own list, so fetch it anew after a remap instead of keeping it. The action
    // name itself must exist in the configuration.
    const ElementBinding* Bound(const std::string& aAction) {
        const int id = input.Config().FindAction(aAction)->id;
        for (const ElementBinding& binding : KeyboardMap().Bindings()) {
            if (binding.actionId == id)
                return &binding;
        }
        return nullptr;
    }
    // Describes the Jump row as it is bound now. Jump must have a keyboard binding, since the id
    // is read without a null check.
    InputMapperContext JumpRow() {
        return {input.Config().FindAction("Jump")->id, AxisRange::Positive, KeyboardMap().Id(), Bound("Jump")->id};
    }
};

} // namespace

TEST(InputMapper, AKeyReplacesTheRowsBindingAndDropsAConflictingOne) {
    Rig rig;
    InputMapper mapper(rig.input);
    std::vector<InputMappedEvent> mapped;
    // Events are gathered by copy, which lets the checks run after the mapper has finished.
    mapper.EventInputMapped.Add([&](const InputMappedEvent& aEvent) { mapped.push_back(aEvent); });
    const int jumpIndex = 2; // the row keeps its place in the map
    ASSERT_TRUE(mapper.Start(rig.JumpRow()));
    EXPECT_EQ(mapper.Status(), InputMapperStatus::Listening);
    rig.Tap(KeyCode::J); // J belongs to Fire
    EXPECT_EQ(mapper.Status(), InputMapperStatus::Idle);
    ASSERT_EQ(mapped.size(), 1u);
    EXPECT_EQ(mapped[0].binding.elementIdentifierName, "J");
    EXPECT_EQ(mapped[0].binding.keyCode, KeyCode::J);
    // The event reports what was lost as well as what was gained: Fire's old binding on J travels
    // along as a removed conflict.
    ASSERT_EQ(mapped[0].removedConflicts.size(), 1u);
    EXPECT_EQ(mapped[0].removedConflicts[0].actionId, rig.input.Config().FindAction("Fire")->id);
    EXPECT_EQ(rig.KeyboardMap().Bindings()[jumpIndex].elementIdentifierName, "J");
    EXPECT_EQ(rig.Bound("Fire"), nullptr);
    // A fresh press of J proves that the new binding is live in the player, beyond what the map
    // lists.
    rig.input.HandleEvent(InputEvent::Key(KeyCode::J, true));
    rig.Step();
    EXPECT_TRUE(rig.input.Player().GetButtonDown("Jump"));
    EXPECT_FALSE(rig.input.Player().GetButton("Fire"));
}

TEST(InputMapper, TenSecondsWithoutInputEndWithNoTimeLeft) {
    Rig rig;
    InputMapper mapper(rig.input);
    int timedOut = 0;
    int stopped = 0;
    mapper.EventTimedOut.Add([&] { ++timedOut; });
    mapper.EventStopped.Add([&] { ++stopped; });
    ASSERT_TRUE(mapper.Start(rig.JumpRow()));
    EXPECT_DOUBLE_EQ(mapper.TimeRemaining(), 10.0);
    // The clock follows Update: 10 - 4 leaves 6 seconds, and the second step of 6 uses up the
    // rest.
    rig.Step(4.0);
    EXPECT_NEAR(mapper.TimeRemaining(), 6.0, 1e-9);
    // A refused Start doesn't restart the countdown, or the mapper would still be listening after
    // the next 6 seconds.
    EXPECT_FALSE(mapper.Start(rig.JumpRow())); // already listening
    rig.Step(6.0);
    EXPECT_EQ(mapper.Status(), InputMapperStatus::Idle);
    EXPECT_EQ(mapper.TimeRemaining(), 0.0);
    EXPECT_EQ(timedOut, 1);
    // A timeout raises both events, once each, and the row keeps its old key.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(rig.Bound("Jump")->elementIdentifierName, "Space");
}

TEST(InputMapper, AKeyHeldBeforeListeningIsNotTaken) {
    Rig rig;
    InputMapper mapper(rig.input);
    rig.input.HandleEvent(InputEvent::Key(KeyCode::K, true));
    // The press is processed before the mapper starts. Later updates see K merely held, and only a
    // new press counts, so L is the key taken.
    rig.Step();
    ASSERT_TRUE(mapper.Start(rig.JumpRow()));
    rig.Step();
    EXPECT_EQ(mapper.Status(), InputMapperStatus::Listening);
    rig.Tap(KeyCode::L);
    EXPECT_EQ(rig.Bound("Jump")->elementIdentifierName, "L");
}

TEST(InputMapper, ConflictResponsesReplaceCancelOrAdd) {
    struct Case {
        ConflictResponse response;
        const char* jumpAfter; // J belongs to Fire before
        bool fireKeepsJ;
    };
    for (const Case c : {Case{ConflictResponse::Replace, "J", false}, Case{ConflictResponse::Cancel, "Space", true},
                         Case{ConflictResponse::Add, "J", true}}) {
        // A new rig for each response, because the remap changes the bindings the next case starts
        // from.
        Rig rig;
        InputMapper mapper(rig.input);
        mapper.Options().conflictResponse = c.response;
        mapper.Start(rig.JumpRow());
        rig.Tap(KeyCode::J);
        EXPECT_EQ(mapper.Status(), InputMapperStatus::Idle);
        EXPECT_EQ(rig.Bound("Jump")->elementIdentifierName, c.jumpAfter) << static_cast<int>(c.response);
        // Replace takes J away from Fire, Cancel leaves both rows as they were, and Add lets J
        // serve both actions.
        EXPECT_EQ(rig.Bound("Fire") != nullptr, c.fireKeepsJ) << static_cast<int>(c.response);
    }
}

TEST(InputMapper, GamepadAxisRowsTakeAxesAndIgnoreButtons) {
    Rig rig;
    rig.input.HandleEvent(InputEvent::GamepadConnect(4, "Pad", {}));
    // The joystick map is looked up by controller index 0, while events carry the device id 4. The
    // pad has to be connected first for the map to be there.
    ControllerMap* map = rig.input.Player().GetFirstMapInCategory(ControllerType::Joystick, 0, "Infantry");
    ASSERT_NE(map, nullptr);
    InputMapper mapper(rig.input);
    // A copy, since the remap below rewrites the entry in the map.
    const ElementBinding stick = map->Bindings()[0];
    ASSERT_TRUE(mapper.Start({stick.actionId, AxisRange::Full, map->Id(), stick.id}));
    // A row with the full axis range needs an axis; a button press leaves the mapper listening.
    rig.input.HandleEvent(InputEvent::GamepadButton(4, static_cast<int>(GamepadButton::X), true));
    rig.Step();
    EXPECT_EQ(mapper.Status(), InputMapperStatus::Listening);
    rig.input.HandleEvent(InputEvent::GamepadAxis(4, static_cast<int>(GamepadAxis::RightX), -0.9f));
    rig.Step();
    EXPECT_EQ(mapper.Status(), InputMapperStatus::Idle);
    EXPECT_EQ(map->Bindings()[0].elementIdentifierName, "Right Stick X");
    // The stick was pushed to -0.9, but the row asked for the full range and keeps it, instead of
    // shrinking to the negative half.
    EXPECT_EQ(map->Bindings()[0].axisRange, AxisRange::Full);
}

TEST(InputMapper, ListeningEndsWhenTheGamepadGoes) {
    Rig rig;
    rig.input.HandleEvent(InputEvent::GamepadConnect(4, "Pad", {}));
    ControllerMap* map = rig.input.Player().GetFirstMapInCategory(ControllerType::Joystick, 0, "Infantry");
    InputMapper mapper(rig.input);
    // The ids are copied into the context here; after the disconnect the map pointer isn't used
    // again.
    ASSERT_TRUE(mapper.Start({map->Bindings()[1].actionId, AxisRange::Positive, map->Id(), map->Bindings()[1].id}));
    rig.input.HandleEvent(InputEvent::GamepadDisconnect(4));
    rig.Step();
    EXPECT_EQ(mapper.Status(), InputMapperStatus::Idle);
}

TEST(InputUserData, SavedBindingsSurviveARestartAndDefaultsRestore) {
    // Declared outside the inner block so that the saved data outlives the first input system.
    MemoryInputDataStore store;
    {
        InputSystem input;
        input.Configure(TestInputConfig(), &store);
        ControllerMap& map = *input.Player().GetFirstMapInCategory(ControllerType::Keyboard, 0, "Infantry");
        InputMapper mapper(input);
        const int jump = input.Config().FindAction("Jump")->id;
        ASSERT_TRUE(mapper.Start({jump, AxisRange::Positive, map.Id(), map.Bindings()[2].id}));
        input.HandleEvent(InputEvent::Key(KeyCode::W, true));
        // The mapper takes the W press during this Update, so it must come before the save.
        input.Update(0.1);
        input.SaveUserData();
    }
    InputSystem restarted;
    // Saved bindings are read while configuring; no separate load call is needed.
    restarted.Configure(TestInputConfig(), &store);
    restarted.HandleEvent(InputEvent::Key(KeyCode::W, true));
    restarted.Update(0.1);
    EXPECT_TRUE(restarted.Player().GetButtonDown("Jump"));

    restarted.LoadDefaultMaps(ControllerType::Keyboard);
    // W is let go before Space is pressed, so the next Jump press can come from Space alone.
    restarted.HandleEvent(InputEvent::Key(KeyCode::W, false));
    restarted.Update(0.15);
    restarted.HandleEvent(InputEvent::Key(KeyCode::Space, true));
    restarted.Update(0.2);
    EXPECT_TRUE(restarted.Player().GetButtonDown("Jump"));
    // Saving after the defaults were restored overwrites the stored remap, which the third system
    // shows by starting with Space.
    restarted.SaveUserData();
    InputSystem third;
    third.Configure(TestInputConfig(), &store);
    const ControllerMap& map = *third.Player().GetFirstMapInCategory(ControllerType::Keyboard, 0, "Infantry");
    EXPECT_EQ(map.Bindings()[2].elementIdentifierName, "Space");
}

TEST(InputUserData, UnreadableSavedBindingsKeepTheDefaults) {
    ScopedLogCapture log;
    MemoryInputDataStore store;
    store.Save("input_map_Keyboard_Infantry", "{broken");
    store.Save("input_map_Mouse_Infantry", R"({"version": 1, "bindings": [{"action": "Fire", "element": "Tentacle"}]})");
    InputSystem input;
    input.Configure(TestInputConfig(), &store);
    // Text that isn't valid JSON is dropped as a whole, leaving the four default keyboard bindings
    // in place.
    EXPECT_EQ(input.Player().GetFirstMapInCategory(ControllerType::Keyboard, 0, "Infantry")->Bindings().size(), 4u);
    // This entry parses, so it does replace the mouse map. Its single binding names an unknown
    // element and is skipped, which leaves the map empty.
    EXPECT_TRUE(input.Player().GetFirstMapInCategory(ControllerType::Mouse, 0, "Infantry")->Bindings().empty());
    EXPECT_TRUE(log.Contains("input_map_Keyboard_Infantry"));
    EXPECT_TRUE(log.Contains("Tentacle"));
}

TEST(InputUserData, BindingsKeptInAPreferencesFileSurviveARestart) {
    Testing::TempDir dir;
    const std::string path = dir.Path() + "/prefs.json";
    {
        // Leaves scope before the file is opened again, so the second store can know the binding
        // only from disk.
        PrefsStore prefs(path);
        PrefsInputDataStore store(&prefs);
        InputSystem input;
        input.Configure(TestInputConfig(), &store);
        ControllerMap& map = *input.Player().GetFirstMapInCategory(ControllerType::Keyboard, 0, "Infantry");
        map.MutableBindings()[2].elementIdentifierName = "K"; // as a remap leaves it
        // Name and id are changed together so that both describe K.
        map.MutableBindings()[2].elementIdentifierId = static_cast<int>(KeyCode::K);
        input.SaveUserData(); // saves the file too
    }
    PrefsStore reopened(path);
    PrefsInputDataStore store(&reopened);
    InputSystem input;
    input.Configure(TestInputConfig(), &store);
    input.HandleEvent(InputEvent::Key(KeyCode::K, true));
    input.Update(0.1);
    EXPECT_TRUE(input.Player().GetButtonDown("Jump"));
}
