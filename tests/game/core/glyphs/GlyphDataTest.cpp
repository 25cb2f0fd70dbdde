// The game's own glyph tables: they load, name only sprites the glyph atlas has, and cover every
// element the default maps bind.
#include <gtest/gtest.h>

#include "game/core/glyphs/GlyphInfo.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "platform/render/Atlas.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/core/input/InputTestWorld.h"
#include "tests/support/FreshStateTest.h"

namespace Vexmire {
namespace {

using Platform::ControllerType;
using Testing::InputTestWorld;

// Loads the shipped glyph tables and the atlas from the source tree, so the tests judge the real
// data and not samples.
class GlyphDataTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        // The asset root is process-wide and the table paths below are relative to it, so it is
        // set before the loads and put back in TearDown. The atlas is given its full path instead.
        Platform::Assets::SetRoot(::Testing::SourceDir() + "/data");
        // The missing-model warning is logged once per process. Without this reset an earlier test
        // could have used it up, and the count of 1 expected further down would fail.
        ControllerGlyphsList::ResetWarning();
        list = Platform::Assets::Load<ControllerGlyphsList>("Data/Glyphs/controller_glyphs_list");
        keys = Platform::Assets::Load<KeyboardGlyphs>("Data/Glyphs/keyboard_glyphs");
        mouse = Platform::Assets::Load<MouseGlyphs>("Data/Glyphs/mouse_glyphs");
        atlas = Platform::Atlas::Load(::Testing::SourceDir() + "/data/UI/Atlases/Glyphs");
    }
    void TearDown() override {
        Platform::Assets::SetRoot("data");
        ControllerGlyphsList::ResetWarning();
    }

    // Uses EXPECT, not ASSERT, so one run reports all the missing sprites of a table and not just
    // the first.
    void ExpectSprite(const std::string& aName) const {
        if (aName.empty())
            return; // a half without a picture
        EXPECT_NE(atlas->GetSprite(aName), nullptr) << "no sprite `" << aName << "` in the glyph atlas";
    }

    std::shared_ptr<ControllerGlyphsList> list;
    std::shared_ptr<KeyboardGlyphs> keys;
    std::shared_ptr<MouseGlyphs> mouse;
    std::shared_ptr<Platform::Atlas> atlas;
};

TEST_F(GlyphDataTest, EveryTableNamesOnlySpritesOfTheGlyphAtlas) {
    // These are assertions because the pointers are dereferenced below.
    ASSERT_NE(list, nullptr);
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(mouse, nullptr);
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(list->defaultController, nullptr) << "the data must set the default set";
    EXPECT_EQ(keys->keyboardGlyphs.size(), Platform::AllKeyCodes().size()) << "one entry a key";
    for (const KeyGlyphEntry& entry : keys->keyboardGlyphs)
        ExpectSprite(entry.glyph);
    for (const MouseGlyphEntry& entry : mouse->mouseGlyphs)
        ExpectSprite(entry.glyph);
    // Works on a copy of the vector, so the default set goes through the same checks without being
    // added to the loaded list.
    std::vector<std::shared_ptr<ControllerGlyphs>> sets = list->controllers;
    sets.push_back(list->defaultController);
    for (const auto& set : sets) {
        ASSERT_NE(set, nullptr);
        ExpectSprite(set->displayIcon);
        // A set needs one entry for each gamepad element; the path in the message tells which set
        // falls short.
        EXPECT_EQ(set->glyphs.size(), Platform::GamepadElements().size()) << set->Path();
        for (const GlyphItem& item : set->glyphs) {
            ExpectSprite(item.glyph);
            ExpectSprite(item.glyphPositive);
            ExpectSprite(item.glyphNegative);
        }
    }
    // These names are checked apart from the tables. "ico_unknown_controller" is the icon given
    // for an unknown model, and "key_unset" is the answer for an action with no binding.
    for (const char* icon : {"ico_unknown_controller", "ico_unknown_gamepad", "key_unset"})
        ExpectSprite(icon);
}

TEST_F(GlyphDataTest, EveryElementOfTheDefaultMapsHasAGlyph) {
    InputTestWorld world;
    // With no set for this model, the pad is answered from the default set, so the loop below
    // checks that set against the default gamepad map.
    world.Connect(1, "Pad", "03000000ffff0000ffff000000000000"); // a model without a set of its own
    world.Frame();
    auto object = Platform::SceneObject::CreateDetached("Glyphs");
    GlyphInfo& glyphs = object->AddComponent<GlyphInfo>();
    glyphs.controllerGlyphsList = list;
    glyphs.keyboardGlyphs = keys;
    glyphs.mouseGlyphs = mouse;
    glyphs.SetInputSystem(world.system);
    Platform::InputPlayer& player = world.system.Player(0);
    Platform::ScopedLogCapture log;
    for (Platform::ControllerMap* map : player.Maps()) {
        const Platform::Controller* controller = player.GetController(map->Type(), map->ControllerId());
        // A map whose controller is not there has nothing to ask about, and custom controllers
        // have no glyph table here.
        if (controller == nullptr || map->Type() == ControllerType::Custom)
            continue;
        for (const Platform::ElementBinding& binding : map->Bindings()) {
            // Bindings hold an action id, but glyphs are asked for by name, so the id is looked up
            // in the configuration first.
            const std::string& action = world.system.Config().FindAction(binding.actionId)->name;
            const std::string glyph = glyphs.GetGlyphForController(*controller, action, true);
            SCOPED_TRACE(action + " on " + std::string(Platform::ToString(map->Type())));
            // The three fallback texts: ":none:" for a key or mouse element without an entry, "?"
            // for a gamepad element without one, and "key_unset" when no binding or half picture
            // is found.
            EXPECT_NE(glyph, ":none:");
            EXPECT_NE(glyph, "?");
            EXPECT_NE(glyph, "key_unset");
        }
    }
    EXPECT_EQ(glyphs.GetGlyphForController(ControllerType::Keyboard, "Jump", true), "key_space");
    EXPECT_EQ(glyphs.GetGlyphForController(ControllerType::Mouse, "Fire", true), "mouse_left");
    EXPECT_EQ(glyphs.GetGlyphForController(ControllerType::Joystick, "Jump", true), "pad_a");
    EXPECT_EQ(glyphs.GetGlyphForController(ControllerType::Joystick, "Horizontal", true), "stick_l");
    // The pad was asked about many times above, yet falling back to the default set is logged just
    // once.
    EXPECT_EQ(log.Count("not found, used default preset."), 1);
}

TEST_F(GlyphDataTest, AKnownModelIsNamedFromItsSet) {
    std::string name;
    std::string icon;
    // The name and icon come back through the last two arguments, which the second call overwrites
    // with the values for an unknown model.
    list->GetNameAndIcon(Platform::Guid::Parse("030000005e040000e002000000000000").value(), name, icon);
    EXPECT_EQ(name, "Wireless Gamepad");
    EXPECT_EQ(icon, "ico_gamepad");
    list->GetNameAndIcon(Platform::Guid::Parse("03000000ffff0000ffff000000000000").value(), name, icon);
    EXPECT_EQ(name, "<Unknown>");
    EXPECT_EQ(icon, "ico_unknown_controller");
}

} // namespace
} // namespace Vexmire
