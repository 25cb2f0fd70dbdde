/*
 * Checks how an action name becomes the name of a glyph picture, and how gamepads are recorded as
 * they come and go. The fixture joins small hand-made glyph tables to a simulated input world; the
 * tests connect pads, press things and ask for glyphs. The answer depends on which controller was
 * last active, what the action is bound to there, and whether the tables have an entry for that
 * element. A connected pad or an event takes effect after the world has run a frame.
 */
#include "game/core/glyphs/GlyphInfo.h"

#include <gtest/gtest.h>

#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/core/input/InputTestWorld.h"
#include "tests/support/FreshStateTest.h"

namespace Vexmire {
namespace {

using Platform::AxisRange;
using Platform::ControllerType;
using Platform::KeyCode;
using Testing::InputTestWorld;

// Builds a small pad set. The icon name is derived from the display name, so "Wireless Pad" gives
// "ico_Wireless Pad".
std::shared_ptr<ControllerGlyphs> PadSet(const std::string& aGuid, const std::string& aName) {
    auto set = std::make_shared<ControllerGlyphs>();
    set->joystick.guid = aGuid;
    set->displayName = aName;
    set->displayIcon = "ico_" + aName;
    // Each entry ends with three pictures: whole element, positive half, negative half. The
    // differing names let a test see which one was picked, and the empty ones lead to a fallback
    // text.
    set->glyphs = {
        {"A", 6, "pad_a", "pad_a_pos", ""},
        {"Left Stick X", 0, "stick_l_x", "stick_l_right", "stick_l_left"},
        {"Right Trigger", 5, "trigger_r", "", ""}, // no half pictures
    };
    return set;
}

// Holds the glyph component and the input world it reads from. The tables are deliberately sparse,
// so that elements without an entry are easy to reach.
class GlyphInfoTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        ControllerGlyphsList::ResetWarning();
        auto list = std::make_shared<ControllerGlyphsList>();
        // One model has a set of its own; all other pads get the default set, which has the same
        // pictures under another name.
        list->controllers.push_back(PadSet(Testing::kPadGuid, "Wireless Pad"));
        list->defaultController = PadSet("", "Default");
        auto keys = std::make_shared<KeyboardGlyphs>();
        keys->keyboardGlyphs = {{KeyCode::Space, "key_space"}, {KeyCode::J, "key_j"}, {KeyCode::A, "key_a"}};
        auto mouse = std::make_shared<MouseGlyphs>();
        mouse->mouseGlyphs = {{"Left Mouse Button", "mouse_left"}, {"Mouse Horizontal", "mouse_move"}};
        // The object stays outside the scene and owns the component; `glyphs` merely points into
        // it.
        _object = Platform::SceneObject::CreateDetached("Glyphs");
        glyphs = &_object->AddComponent<GlyphInfo>();
        glyphs->controllerGlyphsList = list;
        glyphs->keyboardGlyphs = keys;
        glyphs->mouseGlyphs = mouse;
        glyphs->SetInputSystem(world.system);
    }
    void TearDown() override { ControllerGlyphsList::ResetWarning(); }

    // Needs a connected pad, since it takes the front of the joystick list without checking it.
    Platform::Controller& Pad() { return *world.system.Player(0).Joysticks().front(); }
    Platform::ControllerMap& PadMap() { return *world.system.Player(0).GetFirstMapInCategory(ControllerType::Joystick, 0, "Infantry"); }
    // Removes the action from all maps of the controller with id 0 of the given type, leaving its
    // bindings on other types alone. The action must exist in the configuration, as the lookup
    // result is used unchecked.
    void Unbind(ControllerType aType, const std::string& aAction) {
        const Platform::InputAction* action = world.system.Config().FindAction(aAction);
        for (Platform::ControllerMap* map : world.system.Player(0).GetMaps(aType, 0)) {
            std::erase_if(map->MutableBindings(),
                          [&](const Platform::ElementBinding& aBinding) { return aBinding.actionId == action->id; });
        }
    }

    InputTestWorld world;
    GlyphInfo* glyphs = nullptr;

private:
    // Declared after `world`, so it is destroyed first and the component never outlives the input
    // system it was given.
    std::unique_ptr<Platform::SceneObject> _object;
};

TEST_F(GlyphInfoTest, BeforeAnyInputTheKeyboardAnswers) {
    EXPECT_EQ(glyphs->GetGlyph("Jump", true), "key_space");
    EXPECT_EQ(glyphs->GetGlyphForController(ControllerType::Keyboard, "Fire", true), "key_j");
    EXPECT_EQ(glyphs->GetGlyphForController(ControllerType::Mouse, "Fire", true), "mouse_left");
}

TEST_F(GlyphInfoTest, FallbackTexts) {
    world.Connect(1, "Pad", Testing::kPadGuid);
    world.Frame();
    struct Case {
        const char* what;
        std::string glyph;
        const char* expected;
    };
    // The glyphs are fetched while this array is being built, so the pad has to be connected and
    // the frame run before it. The loop afterwards just compares strings. "Fire" on the pad is
    // half of the right trigger, whose half pictures are empty, so it ends as "key_unset" and does
    // not fall back to "trigger_r".
    const Case cases[] = {
        {"a key without an entry", glyphs->GetGlyphForController(ControllerType::Keyboard, "Reload", false), ":none:"},
        {"a mouse element without an entry", glyphs->GetGlyphForController(ControllerType::Mouse, "Elimination", false), ":none:"},
        {"a gamepad element without an entry", glyphs->GetGlyphForController(ControllerType::Joystick, "Reload", false), "?"},
        {"an action the mapping does not hold", glyphs->GetGlyph("Dance", false), "key_unset"},
        {"an action without a binding there", glyphs->GetGlyphForController(ControllerType::Mouse, "Jump", false), "key_unset"},
        {"a half axis without its picture", glyphs->GetGlyphForController(ControllerType::Joystick, "Fire", false), "key_unset"},
        {"a button by its positive half", glyphs->GetGlyphForController(ControllerType::Joystick, "Jump", false), "pad_a_pos"},
        {"a whole axis", glyphs->GetGlyphForController(ControllerType::Joystick, "Horizontal", false), "stick_l_x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.glyph, c.expected) << c.what;
}

TEST_F(GlyphInfoTest, AHalfAxisBindingShowsItsHalf) {
    world.Connect(1, "Pad", Testing::kPadGuid);
    world.Frame();
    // A reference into the live map: changing its range below changes the next answer without any
    // reload, and the same table entry yields a different picture.
    Platform::ElementBinding& binding = PadMap().MutableBindings().front(); // Horizontal on Left Stick X
    ASSERT_EQ(binding.elementIdentifierName, "Left Stick X");
    binding.axisRange = AxisRange::Positive;
    EXPECT_EQ(glyphs->GetGlyphForController(Pad(), "Horizontal", false), "stick_l_right");
    binding.axisRange = AxisRange::Negative;
    EXPECT_EQ(glyphs->GetGlyphForController(Pad(), "Horizontal", false), "stick_l_left");
}

TEST_F(GlyphInfoTest, AMouseOnlyBindingAskedWithTheKeyboardLastActiveYieldsTheMouseGlyph) {
    world.Tap(KeyCode::Space);
    ASSERT_EQ(world.system.Player(0).LastActiveControllerType(), ControllerType::Keyboard);
    Platform::ScopedLogCapture log;
    // Keyboard and mouse stand in for each other: the action has no key, so the mouse binding
    // answers.
    EXPECT_EQ(glyphs->GetGlyph("Aim Horizontal", true), "mouse_move");
    // And the other way: a keyboard-only action with the mouse last active.
    world.system.HandleEvent(Platform::InputEvent::MouseButton(0, true));
    // The event has to go through a frame before the mouse counts as last active.
    world.Frame();
    ASSERT_EQ(world.system.Player(0).LastActiveControllerType(), ControllerType::Mouse);
    EXPECT_EQ(glyphs->GetGlyph("Jump", true), "key_space");
    // Warnings were asked for in both calls, but a binding found on the partner device is not a
    // miss.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GlyphInfoTest, AKeyboardOnlyBindingAskedWithAGamepadLastActiveIsUnsetAndWarns) {
    world.Connect(1, "Pad", Testing::kPadGuid);
    world.PadButton(1, Platform::GamepadButton::A);
    // "Reload" is now left on the keyboard alone. With a gamepad last active there is no crossing
    // over to it, unlike between keyboard and mouse.
    Unbind(ControllerType::Joystick, "Reload");
    Platform::ScopedLogCapture log;
    // The last argument decides whether a miss is logged: the answer is "key_unset" both times,
    // but the warning comes with true.
    EXPECT_EQ(glyphs->GetGlyph("Reload", false), "key_unset");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(glyphs->GetGlyph("Reload", true), "key_unset");
    EXPECT_TRUE(log.Contains("Action `Reload` not found! [Joystick]"));
    EXPECT_TRUE(log.Contains("GlyphInfo"));
}

TEST_F(GlyphInfoTest, NoBindingOnAGivenControllerIsUnsetWithoutAWarning) {
    Platform::ScopedLogCapture log;
    // "Jump" exists and is merely unbound on the mouse, so nothing is logged even with warnings
    // on. "Dance" is no action at all, and that is logged.
    EXPECT_EQ(glyphs->GetGlyphForController(world.system.Mouse(), "Jump", true), "key_unset");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(glyphs->GetGlyphForController(world.system.Mouse(), "Dance", true), "key_unset");
    EXPECT_TRUE(log.Contains("Action `Dance` not found! [Mouse]")) << "an action the mapping does not hold warns";
}

TEST_F(GlyphInfoTest, AJoystickAskWithoutAGamepadUsesTheLastActiveController) {
    world.system.HandleEvent(Platform::InputEvent::MouseButton(0, true));
    world.Frame();
    // With no pad connected the requested type cannot be served, so the last active controller,
    // the mouse, answers. A custom controller is treated the same way.
    EXPECT_EQ(glyphs->GetGlyphForController(ControllerType::Joystick, "Fire", false), "mouse_left");
    EXPECT_EQ(glyphs->GetGlyphForController(ControllerType::Custom, "Fire", false), "mouse_left");
}

TEST_F(GlyphInfoTest, AMissingModelWarnsOncePerProcess) {
    // Neither model has a set in the list, so both pads are answered from the default one.
    world.Connect(1, "Odd Pad", Testing::kOtherPadGuid);
    world.Connect(2, "Odder Pad", "03000000ffff0000ffff000000000000");
    world.Frame();
    Platform::ScopedLogCapture log;
    EXPECT_EQ(glyphs->GetGlyphForController(*world.system.Player(0).Joysticks()[0], "Jump", false), "pad_a_pos") << "the default set";
    // The flag behind this is shared by the process and not kept per model, which is why the
    // second pad adds no line below.
    EXPECT_EQ(log.Count("Controller Glyphs for GUID `"), 1);
    EXPECT_TRUE(log.Contains("not found, used default preset."));
    EXPECT_TRUE(log.Contains("CotrollerGlyphsList"));
    (void)glyphs->GetGlyphForController(*world.system.Player(0).Joysticks()[0], "Jump", false);
    (void)glyphs->GetGlyphForController(*world.system.Player(0).Joysticks()[1], "Jump", false);
    EXPECT_EQ(log.Count("Controller Glyphs for GUID `"), 1) << "later misses, even of another model, are silent";
    EXPECT_TRUE(ControllerGlyphsList::HasWarned());
}

TEST_F(GlyphInfoTest, GamepadsAreRecordedByModel) {
    // With nothing registered the getter returns an empty record and does not fail.
    EXPECT_EQ(glyphs->GetLastRegisteredGamepad(), GlyphInfo::ControllerInfo{});
    EXPECT_EQ(glyphs->GetLastRegisteredGamepad().name, "");
    world.Connect(1, "Pad one", Testing::kPadGuid);
    // The call takes no argument: it looks at the connected pads itself and adds a record for a
    // model it does not have yet. The second pad therefore leaves the count at 1.
    glyphs->RegisterGamepad();
    world.Connect(2, "Pad two", Testing::kPadGuid); // the same model
    glyphs->RegisterGamepad();
    ASSERT_EQ(glyphs->RegisteredGamepads().size(), 1u);
    EXPECT_EQ(glyphs->GetLastRegisteredGamepad().name, "Wireless Pad");
    EXPECT_EQ(glyphs->GetLastRegisteredGamepad().icon, "ico_Wireless Pad");
    EXPECT_EQ(glyphs->GetLastRegisteredGamepad().controllerId, 0);
    world.Disconnect(1);
    // A record goes away when the last pad of its model has gone. After the first disconnect one
    // pad of the model is still there, so nothing is moved to the unregistered list.
    glyphs->UnregisterGamepad();
    EXPECT_EQ(glyphs->RegisteredGamepads().size(), 1u) << "the other one of the model remains";
    EXPECT_TRUE(glyphs->UnregisteredGamepads().empty());
    world.Disconnect(2);
    glyphs->UnregisterGamepad();
    EXPECT_TRUE(glyphs->RegisteredGamepads().empty());
    EXPECT_EQ(glyphs->GetLastUnregisteredGamepad().name, "Wireless Pad");
}

TEST_F(GlyphInfoTest, UnknownModelsGetTheUnknownNameAndSeveralVanishedArriveNewestFirst) {
    world.Connect(1, "Pad one", Testing::kPadGuid);
    world.Connect(2, "Pad two", Testing::kOtherPadGuid);
    // One call picks up both pads, in the order they were connected.
    glyphs->RegisterGamepad();
    ASSERT_EQ(glyphs->RegisteredGamepads().size(), 2u);
    EXPECT_EQ(glyphs->RegisteredGamepads()[1].name, "<Unknown>");
    EXPECT_EQ(glyphs->RegisteredGamepads()[1].icon, "ico_unknown_controller");
    EXPECT_EQ(glyphs->GetInfoFor(0).name, "Wireless Pad");
    EXPECT_EQ(glyphs->GetInfoFor(1).name, "<Unknown>");
    // Id 7 matches no record. The last registered one happens to be the unknown model, so its name
    // here comes from that record.
    EXPECT_EQ(glyphs->GetInfoFor(7).name, "<Unknown>") << "an unknown id gives the last registered record";
    world.Disconnect(1);
    world.Disconnect(2);
    glyphs->UnregisterGamepad();
    ASSERT_EQ(glyphs->UnregisteredGamepads().size(), 2u);
    // Both pads vanished before the one call, and the later registered comes first: index 0 is the
    // second pad, index 1 the first.
    EXPECT_EQ(glyphs->UnregisteredGamepads()[0].name, "<Unknown>");
    EXPECT_EQ(glyphs->UnregisteredGamepads()[1].name, "Wireless Pad");
    // With no record left there is no last registered one to fall back on, so even id 0 gives an
    // empty record.
    EXPECT_EQ(glyphs->GetInfoFor(0), GlyphInfo::ControllerInfo{});
}

} // namespace
} // namespace Vexmire
