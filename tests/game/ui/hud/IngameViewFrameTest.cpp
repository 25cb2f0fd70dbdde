/*
 * Renders the HUD template off screen and compares the picture with a stored golden frame. The
 * fixture builds a complete small world: a harness that steps time, a headless graphics device
 * with its render hooks, an object that ticks the engine, and a UI root with its camera. The test
 * fills the HUD with fixed values, lets its animations finish, then takes a screenshot and reads
 * it back for the comparison. The values, the colour behind the HUD and the number of steps all
 * affect the golden picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/ObjectFactory.h"
#include "game/ui/hud/HeartBar.h"
#include "game/ui/hud/IngameView.h"
#include "game/ui/hud/MagazineBar.h"
#include "game/ui/hud/WeaponBar.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderHooks.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "tests/app/GoldenFrames.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

namespace Vexmire {
namespace {

// Runs the engine once in each scene frame, so stepping the harness also advances whatever the
// engine drives.
struct EngineTicker : Platform::SceneComponent {
    void OnFrame() override { Kelmont::KelEngine::Execute(); }
};

// The HUD template drawn headless at 1280 x 720 over a plain background, as the game's UI camera
// sees it.
class IngameViewFrameTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value that the environment already has.
        setenv("LP_NUM_THREADS", "0", 0); // the software rasteriser on this thread
        Platform::HarnessOptions options;
        // 1/64 is exact in binary, so 64 steps add up to exactly one second without rounding
        // drift.
        options.frameSeconds = 1.0 / 64.0;
        options.dataRoot = ::Testing::SourceDir() + "/data";
        _harness = std::make_unique<Platform::TestHarness>(options);
        _device = Platform::GraphicsDevice::OpenHeadless(1280, 720);
        ASSERT_NE(_device, nullptr) << "no headless OpenGL 3.3 context";
        // The hooks are built on a reference to the device, so the device must outlive them.
        // TearDown resets them in that order.
        _hooks = std::make_unique<Platform::RenderHooks>(*_device);
        Platform::SceneObject::Create("Engine").AddComponent<EngineTicker>();
        _root = &Platform::UIRoot::Create("UI Root", 5, 720);
        Platform::SceneObject& camera = Platform::SceneObject::Create("UI Camera", &_root->GetTransform());
        camera.GetTransform().SetLocalPosition({0.0f, 0.0f, -100.0f});
        auto& lens = camera.AddComponent<Platform::Camera>();
        lens.orthographic = true;
        lens.orthographicSize = 1.0f;
        lens.nearClipPlane = 0.01f;
        // The colour fills each pixel the HUD leaves open and shows through its transparent parts,
        // so changing it changes the golden frame.
        lens.backgroundColor = {0.32f, 0.36f, 0.46f, 1.0f};
        camera.AddComponent<Platform::UICamera>();
    }
    void TearDown() override {
        _harness.reset();
        _hooks.reset();
        _device.reset();
        Kelmont::KelEngine::Shutdown();
    }

    std::unique_ptr<Platform::TestHarness> _harness;
    std::unique_ptr<Platform::GraphicsDevice> _device;
    std::unique_ptr<Platform::RenderHooks> _hooks;
    Platform::UIRoot* _root = nullptr;
};

TEST_F(IngameViewFrameTest, ThreeHeartsATwelveBulletMagazineAndTwoWeaponItemsMatchTheGolden) {
    IngameView* view = ObjectFactory::Create<IngameView>("UI/IngameView/IngameView", &_root->GetTransform());
    ASSERT_NE(view, nullptr);
    view->SetAnchor(&_root->GetSceneObject(), -10, 10, 10, -10);
    // The total comes first because it builds the hearts that the value then fills. SetValue
    // places both fills at once, so no heart is caught in the middle of an animation.
    view->heartBar.Get()->Total(3.0f);
    view->heartBar.Get()->SetValue(3.0f);
    // 10 of 12 bullets are loaded, so the picture shows both looks, with two bullets spent.
    view->SetMagazineKind(ConsumableKind::PistolAmmo, 12).SetMagazine(10, 48, false).ShowMagazine(true);
    view->weaponBar.Get()->BindData(
        {{EquipSlotKind::Weapon1, "hud_pistol_01", {64, 32}}, {EquipSlotKind::Weapon2, "hud_knife_01", {64, 32}}});
    view->weaponBar.Get()->SetSelectedIndex(0);
    view->pagination.Get()->SetCount(2);
    view->pagination.Get()->Select(0);
    view->Show();
    // One second, well past the 0.55 s the view needs to slide in, so the picture is taken at
    // rest.
    _harness->Step(64);
    ASSERT_TRUE(view->IsVisible());
    // These counts come before the picture so that a missing bullet or heart fails with a plain
    // number and not just as a difference in pixels.
    ASSERT_EQ(view->magazine.Get()->Bar().size(), 12u);
    ASSERT_EQ(view->heartBar.Get()->Hearts().size(), 3u);
    const std::string shot = _harness->TemporaryDir() + "/hud.png";
    ASSERT_TRUE(_harness->Screenshot(shot));
    const auto frame = Platform::PngFile::Read(shot);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->Width, 1280);
    EXPECT_EQ(frame->Height, 720);
    ::Testing::ExpectGoldenFrame(*frame, "hud_view");
}

} // namespace
} // namespace Vexmire
