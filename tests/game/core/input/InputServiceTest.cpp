/*
 * Tests how the input service picks the kind of input in use and reports gamepads. The kind is
 * worked out during a frame from the setting, the device type, the last used controller and the
 * connected pads, and then drives the keyboard and mouse switches, the cursor and
 * EventChangeController. Connects and disconnects take another path: they act as soon as the input
 * system handles the event, writing a log line, scheduling a popup and telling their own event.
 * Names and icons come from glyph records, the description from the texts.
 */
#include "game/core/input/InputService.h"

#include <gtest/gtest.h>

#include "game/core/glyphs/GlyphInfo.h"
#include "game/core/text/TextLoader.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/core/input/InputTestWorld.h"
#include "tests/support/FreshStateTest.h"

namespace Vexmire {
namespace {

using Platform::ControllerType;
using Platform::DeviceType;
using Platform::KeyCode;
using Testing::InputTestWorld;

// The reference stays valid as long as aWorld.services keeps the service. Gamepads connected
// before this call are unknown to the service's own count.
InputService& AddInputService(InputTestWorld& aWorld) {
    auto service = std::make_shared<InputService>();
    service->SetInputSystem(aWorld.system);
    InputService& result = *service;
    aWorld.services->Add(std::move(service));
    return result;
}

// Makes a controller of that type the last one used ('-' none).
void UseLast(InputTestWorld& aWorld, char aLast) {
    // Each input is pressed, given a frame and released with another frame, since events count
    // only once the system is updated. For J, device 1 has to be connected beforehand.
    switch (aLast) {
    case 'K': aWorld.Tap(KeyCode::Space); break;
    case 'M':
        aWorld.system.HandleEvent(Platform::InputEvent::MouseButton(0, true));
        aWorld.Frame();
        aWorld.system.HandleEvent(Platform::InputEvent::MouseButton(0, false));
        aWorld.Frame();
        break;
    case 'J': aWorld.PadButton(1, Platform::GamepadButton::A); break;
    case 'C': {
        Platform::Controller* touch = aWorld.system.FindCustomController("TouchControls");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(touch, nullptr);
        touch->SetButtonValue(0, true);
        aWorld.Frame();
        touch->SetButtonValue(0, false);
        aWorld.Frame();
        break;
    }
    default: aWorld.Frame(); break;
    }
}

// Settings 1, 2 and 3 force keyboard and mouse, gamepad and touch. Setting 0 decides by itself:
// touch controls used last win even over a connected pad, otherwise a connected pad wins even
// after a key press, and with no pad the device type decides.
TEST(InputService, KindFollowsSettingDeviceLastControllerAndConnectedGamepads) {
    struct Case {
        int setting;
        DeviceType device;
        char last; // K keyboard, M mouse, J joystick, C custom (touch controls), - none
        int pads;  // gamepads connected after the service started
        InputKind expected;
        bool keyboardOn; // player 0's keyboard and mouse switches afterwards
    };
    // With setting 0 keyboardOn follows the device, not the kind: a desktop on Touch or Gamepad
    // keeps both switches on, a handheld has them off. Setting 1 turns them on, 2 and 3 turn them
    // off, and the unknown values 7 and -1 leave them on as they were at the start.
    const Case cases[] = {
        {0, DeviceType::Desktop, '-', 0, InputKind::KeyboardAndMouse, true},
        {0, DeviceType::Handheld, '-', 0, InputKind::Touch, false}, // a phone without a gamepad: touch
        {0, DeviceType::Handheld, 'K', 0, InputKind::Touch, false},
        {0, DeviceType::Desktop, 'K', 0, InputKind::KeyboardAndMouse, true},
        {0, DeviceType::Desktop, 'M', 0, InputKind::KeyboardAndMouse, true},
        {0, DeviceType::Desktop, 'K', 1, InputKind::Gamepad, true}, // the keyboard falls back to the gamepad
        {0, DeviceType::Desktop, 'J', 1, InputKind::Gamepad, true},
        {0, DeviceType::Handheld, 'J', 1, InputKind::Gamepad, false},
        {0, DeviceType::Desktop, 'C', 0, InputKind::Touch, true}, // touch controls used last, even on a desktop
        {0, DeviceType::Desktop, 'C', 1, InputKind::Touch, true},
        {1, DeviceType::Handheld, 'J', 1, InputKind::KeyboardAndMouse, true},
        {1, DeviceType::Desktop, 'C', 0, InputKind::KeyboardAndMouse, true},
        {2, DeviceType::Desktop, 'K', 0, InputKind::Gamepad, false},
        {2, DeviceType::Handheld, '-', 0, InputKind::Gamepad, false},
        {3, DeviceType::Desktop, 'J', 1, InputKind::Touch, false},
        {3, DeviceType::Desktop, '-', 0, InputKind::Touch, false},
        {7, DeviceType::Desktop, 'J', 1, InputKind::KeyboardAndMouse, true}, // unknown: keyboard and mouse
        {-1, DeviceType::Handheld, 'C', 0, InputKind::KeyboardAndMouse, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << ", handheld " << (c.device == DeviceType::Handheld) << ", last "
                                        << c.last << ", pads " << c.pads);
        // A new world for each row keeps the last used controller and the switches of one case out
        // of the next.
        InputTestWorld world;
        InputTestWorld::SetDevice(c.device);
        world.setting = c.setting;
        InputService& service = AddInputService(world);
        // The pads come after the service is added, so it hears each connect. Device numbers start
        // at 1, the number UseLast presses its button on.
        for (int pad = 1; pad <= c.pads; ++pad)
            world.Connect(pad, "Pad", Testing::kPadGuid);
        if (c.last == 'J' && c.pads == 0)
            world.Connect(1, "Pad", Testing::kPadGuid);
        UseLast(world, c.last);
        EXPECT_EQ(service.Kind(), c.expected);
        EXPECT_EQ(service.Raw()->IsKeyboardEnabled(), c.keyboardOn);
        EXPECT_EQ(service.Raw()->IsMouseEnabled(), c.keyboardOn);
    }
}

// Setting 2 turns both switches off first. Setting 9 then changes the kind to keyboard and mouse
// without turning them back on, so the kind alone does not tell whether the keyboard is read.
TEST(InputService, AnUnknownSettingLeavesTheKeyboardAndMouseSwitchesAsTheyAre) {
    InputTestWorld world;
    InputService& service = AddInputService(world);
    world.setting = 2;
    world.Frame();
    ASSERT_FALSE(service.Raw()->IsKeyboardEnabled());
    world.setting = 9;
    world.Frame();
    EXPECT_EQ(service.Kind(), InputKind::KeyboardAndMouse);
    EXPECT_FALSE(service.Raw()->IsKeyboardEnabled());
    EXPECT_FALSE(service.Raw()->IsMouseEnabled());
}

TEST(InputService, TheSystemCursorShowsOnlyForKeyboardAndMouse) {
    InputTestWorld world;
    InputService& service = AddInputService(world);
    // Starts from a visible cursor, so that the hidden state checked later must come from the
    // service.
    Platform::Device::SetCursorVisible(true);
    std::vector<InputKind> changes;
    service.EventChangeController.Add([&](InputKind aKind) { changes.push_back(aKind); });
    // Two frames without a change show that neither the first decision nor a repeated one raises
    // the event.
    world.Frame();
    world.Frame();
    EXPECT_TRUE(changes.empty()) << "nothing is told while the kind stays keyboard and mouse";
    world.setting = 3;
    world.Frame();
    EXPECT_FALSE(Platform::Device::IsCursorVisible());
    world.setting = 2;
    world.Frame();
    EXPECT_FALSE(Platform::Device::IsCursorVisible());
    world.setting = 1;
    world.Frame();
    EXPECT_TRUE(Platform::Device::IsCursorVisible());
    EXPECT_EQ(changes, (std::vector<InputKind>{InputKind::Touch, InputKind::Gamepad, InputKind::KeyboardAndMouse}));
}

// Each frame compares with the kind of the frame before, so returning to the starting kind is a
// change of its own: Gamepad in the first frame, KeyboardAndMouse in the second.
TEST(InputService, AKindChangingBackAndForthWithinTwoFramesIsToldTwice) {
    InputTestWorld world;
    InputService& service = AddInputService(world);
    std::vector<InputKind> changes;
    const auto id = service.EventChangeController.Add([&](InputKind aKind) { changes.push_back(aKind); });
    world.setting = 2;
    world.Frame();
    world.setting = 0;
    world.Frame();
    EXPECT_EQ(changes, (std::vector<InputKind>{InputKind::Gamepad, InputKind::KeyboardAndMouse}));
    // The id returned by Add is the handle for taking the handler off. Setting 3 then causes a
    // real change, which leaves the list at two entries.
    service.EventChangeController.Remove(id);
    world.setting = 3;
    world.Frame();
    EXPECT_EQ(changes.size(), 2u) << "a removed handler hears nothing";
}

TEST(InputService, TouchCountIsTheFingersOnTheScreenThisFrame) {
    InputTestWorld world;
    InputService& service = AddInputService(world);
    world.system.HandleEvent(Platform::InputEvent::Touch(Platform::InputEvent::Kind::TouchDown, 1, 10, 10));
    world.system.HandleEvent(Platform::InputEvent::Touch(Platform::InputEvent::Kind::TouchDown, 2, 50, 10));
    // Both fingers went down without a release in between, so a single update counts them
    // together.
    world.Frame();
    EXPECT_EQ(service.TouchCount(), 2);
}

// Supplies what the popups need: a glyph list with one known pad and a default record, and the
// game's texts in English. Tests that use plain TEST run without these and get the fallbacks.
class InputServiceGamepads : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        auto list = std::make_shared<ControllerGlyphsList>();
        auto pad = std::make_shared<ControllerGlyphs>();
        pad->joystick.guid = Testing::kPadGuid;
        pad->displayName = "Wireless Pad";
        pad->displayIcon = "ico_wireless_pad";
        list->controllers.push_back(pad);
        list->defaultController = std::make_shared<ControllerGlyphs>();
        // The glyph and text components need an object to live on, and a detached one does without
        // a scene.
        _object = Platform::SceneObject::CreateDetached("Glyphs");
        glyphs = &_object->AddComponent<GlyphInfo>();
        glyphs->controllerGlyphsList = list;
        glyphs->SetInputSystem(world.system);
        // The root has to be set before the load below, which finds the texts by a path relative
        // to it.
        Platform::Assets::SetRoot(::Testing::SourceDir() + "/data");
        texts = &_object->AddComponent<TextLoader>();
        texts->localizationData = Platform::Assets::Load<Kelmont::LocalizationAsset>("Data/Texts/localization");
        texts->SetLanguage(LanguageId::English);
        service.SetInputSystem(world.system).SetGlyphInfo(glyphs).SetTextLoader(texts);
        // The service is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing. With the default one the engine's release would delete an object it does not
        // own.
        world.services->Add(std::shared_ptr<InputService>(&service, [](InputService*) {}));
    }

    // The asset root is shared by the whole process and InputTestWorld does not restore it, so it
    // is put back here.
    void TearDown() override { Platform::Assets::SetRoot("data"); }

    InputTestWorld world;
    InputService service;
    GlyphInfo* glyphs = nullptr;
    TextLoader* texts = nullptr;

private:
    // Holds the two components that glyphs and texts point to.
    std::unique_ptr<Platform::SceneObject> _object;
};

// No frame is run: the log line, the popup and the event all come out of the Connect call itself.
// That is why the handler is told KeyboardAndMouse although a pad is now present, as the kind is
// decided again only in a frame.
TEST_F(InputServiceGamepads, AConnectLogsTheGamepadAndSchedulesItsPopup) {
    std::vector<InputKind> told;
    service.EventGamepadConnected.Add([&](InputKind aKind) { told.push_back(aKind); });
    Platform::ScopedLogCapture log;
    world.Connect(1, "Controller (XBOX 360 For Windows)", Testing::kPadGuid);
    EXPECT_TRUE(log.Contains("Gamepad `Wireless Pad` Connected!"));
    EXPECT_TRUE(log.Contains("InputService"));
    ASSERT_EQ(world.popups.size(), 1u);
    const GamepadPopup& popup = world.popups.front();
    EXPECT_EQ(popup.maxValue, 100.0f);
    EXPECT_EQ(popup.fromValue, 0.0f);
    EXPECT_EQ(popup.toValue, 100.0f);
    // The title comes from the glyph record matched by the pad's guid, not from the name the
    // device reported.
    EXPECT_EQ(popup.title, "Wireless Pad");
    EXPECT_EQ(popup.picture, "ico_wireless_pad");
    EXPECT_EQ(popup.description, "Gamepad connected");
    EXPECT_EQ(popup.delay, 3.0f);
    EXPECT_EQ(service.ConnectedGamepads(), 1);
    EXPECT_TRUE(service.IsGamepadConnected());
    EXPECT_EQ(told, std::vector<InputKind>{InputKind::KeyboardAndMouse}) << "told with the kind of the frame before";
}

TEST_F(InputServiceGamepads, ADisconnectMirrorsTheConnect) {
    world.Connect(1, "Pad", Testing::kPadGuid);
    world.Frame();
    // Removes the popup of the connect, so the one counted below belongs to the disconnect. Its
    // bar runs from 100 down to 0, the reverse of the connect.
    world.popups.clear();
    int told = 0;
    service.EventGamepadDisconnected.Add([&](InputKind) { ++told; });
    Platform::ScopedLogCapture log;
    world.Disconnect(1);
    EXPECT_TRUE(log.Contains("Gamepad `Wireless Pad` Disconnected!"));
    ASSERT_EQ(world.popups.size(), 1u);
    EXPECT_EQ(world.popups[0].maxValue, 100.0f);
    EXPECT_EQ(world.popups[0].fromValue, 100.0f);
    EXPECT_EQ(world.popups[0].toValue, 0.0f);
    EXPECT_EQ(world.popups[0].description, "Gamepad disconnected");
    EXPECT_EQ(world.popups[0].title, "Wireless Pad");
    EXPECT_EQ(world.popups[0].delay, 3.0f);
    EXPECT_EQ(service.ConnectedGamepads(), 0);
    EXPECT_FALSE(service.IsGamepadConnected());
    EXPECT_EQ(told, 1);
}

TEST(InputService, TheCountNeverGoesBelowZeroAndThePopupStillShows) {
    // A gamepad the service never heard of: it came before the service subscribed.
    InputTestWorld world;
    world.Connect(1, "Pad", Testing::kPadGuid);
    InputService& service = AddInputService(world);
    EXPECT_TRUE(service.IsGamepadConnected()) << "the mapping's own count";
    EXPECT_EQ(service.ConnectedGamepads(), 0);
    // The service's count is already 0, so this disconnect must leave it there and not take it to
    // -1. The popup is scheduled regardless of the count.
    world.Disconnect(1);
    EXPECT_EQ(service.ConnectedGamepads(), 0);
    ASSERT_EQ(world.popups.size(), 1u);
    EXPECT_EQ(world.popups[0].toValue, 0.0f);
    EXPECT_EQ(world.popups[0].title, "") << "no glyph records: the empty record";
    EXPECT_EQ(world.popups[0].description, "PTO-V30") << "no texts: the key";
}

// The guid is not in the fixture's list, so the default record supplies both the name and the
// icon, and the reported name "Some Pad" is not used.
TEST_F(InputServiceGamepads, AnUnknownModelIsNamedFromTheDefaults) {
    Platform::ScopedLogCapture log;
    world.Connect(2, "Some Pad", Testing::kOtherPadGuid);
    EXPECT_TRUE(log.Contains("Gamepad `<Unknown>` Connected!"));
    ASSERT_EQ(world.popups.size(), 1u);
    EXPECT_EQ(world.popups[0].picture, "ico_unknown_controller");
}

// Find gives null until a service has been added, so code that runs earlier has to expect that.
TEST(InputService, IsFoundInTheServiceScenario) {
    InputTestWorld world;
    EXPECT_EQ(InputService::Find(), nullptr);
    InputService& service = AddInputService(world);
    EXPECT_EQ(InputService::Find(), &service);
}

TEST(InputService, SetMapSwitchesEveryMapOfTheCategory) {
    InputTestWorld world;
    InputService& service = AddInputService(world);
    const Platform::InputCategory* infantry = world.system.Config().FindMapCategory("Infantry");
    ASSERT_NE(infantry, nullptr);
    service.SetMap(infantry->id, false);
    // Maps of other categories must stay enabled, so the expected state is worked out for each map
    // from its category id.
    for (Platform::ControllerMap* map : world.system.Player(0).Maps()) {
        EXPECT_EQ(map->Enabled(), map->CategoryId() != infantry->id);
    }
    world.system.HandleEvent(Platform::InputEvent::Key(KeyCode::Space, true));
    world.Frame();
    EXPECT_FALSE(world.system.Player(0).GetButton("Jump"));
    // No new key event is sent: Space is still held from before, and enabling the maps is enough
    // for the next frame to report Jump.
    service.SetMap(infantry->id, true);
    world.Frame();
    EXPECT_TRUE(world.system.Player(0).GetButton("Jump"));
}

} // namespace
} // namespace Vexmire
