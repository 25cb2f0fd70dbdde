/*
 * Boots the game to the lobby without a window and checks, pixel by pixel, that a camera shake
 * moves the picture and then dies out. The fixture lets the scene settle and keeps one frame as
 * the reference; the tests then ask the service for shakes, step the harness and compare newly
 * drawn frames with that reference.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "framework/effects/KelCameraShake.h"
#include "framework/effects/KelEffectSpawner.h"
#include "game/core/feedback/ShakeService.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Service.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Image.h"
#include "platform/render/RenderHooks.h"
#include "tests/game/core/boot/BootFixture.h"

namespace Vexmire::Testing {
namespace {

/// The game booted to the lobby and drawn headless at a small size; the menu scene's ambience is
/// stopped and left to die out, so only a shake can move the picture.
class ShakeServiceBootTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        // A failed assertion ends the set-up and skips the test body, but TearDown still runs, so
        // it has to cope with a device or hooks that were never made.
        _device = Platform::GraphicsDevice::OpenHeadless(320, 180);
        ASSERT_NE(_device, nullptr) << "no headless OpenGL 3.3 context";
        _hooks = std::make_unique<Platform::RenderHooks>(*_device);
        LoadBoot();
        ASSERT_TRUE(BootToLobby());
        Platform::SceneObject* ambience = Platform::SceneManager::FindActive("Ambience");
        ASSERT_NE(ambience, nullptr);
        ambience->GetComponent<Kelmont::KelEffectSpawner>()->StopAll();
        _harness->Step(420); // the last ember and puff have lived their lives
        rest = Platform::RenderHooks::ReadFrame();
        ASSERT_TRUE(rest.has_value());
        service = Kelmont::KelEngine::Get<Service>()->Get<ShakeService>();
        ASSERT_NE(service, nullptr);
    }
    void TearDown() override {
        BootFixture::TearDown();
        SettingsBoxLoader::ResetInstance();
        // The hooks were built on the device, so they are released before it.
        _hooks.reset();
        _device.reset();
    }

    // Counts the pixels whose first three channel differences add up to more than 6: (2, 2, 2)
    // sums to 6 and is ignored, (3, 2, 2) sums to 7 and counts. The bounds come from the first
    // image, so the second must be at least as large.
    [[nodiscard]] static int ChangedPixels(const Platform::Image& aA, const Platform::Image& aB) {
        int changed = 0;
        for (int y = 0; y < aA.Height; ++y) {
            for (int x = 0; x < aA.Width; ++x) {
                const uint8_t* a = aA.At(x, y);
                const uint8_t* b = aB.At(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6)
                    ++changed;
            }
        }
        return changed;
    }

    std::unique_ptr<Platform::GraphicsDevice> _device;
    std::unique_ptr<Platform::RenderHooks> _hooks;
    std::optional<Platform::Image> rest;
    ShakeService* service = nullptr;
};

} // namespace

TEST_F(ShakeServiceBootTest, AnExplosionMovesTheDrawnFrameAndItComesBackToRest) {
    auto* shaker = Kelmont::KelCameraShake::Current();
    ASSERT_NE(shaker, nullptr);
    int steady = 0;
    _harness->Step();
    steady = ChangedPixels(*rest, *Platform::RenderHooks::ReadFrame());
    EXPECT_EQ(steady, 0); // at rest the lobby draws the same picture frame after frame

    service->Shake("explosion");
    EXPECT_TRUE(shaker->IsShaking());
    int moved = 0;
    // Keeps the largest change of six frames, since a swinging camera can pass close to its rest
    // position in a single one.
    for (int frame = 0; frame < 6; ++frame) {
        _harness->Step();
        moved = std::max(moved, ChangedPixels(*rest, *Platform::RenderHooks::ReadFrame()));
    }
    // The picture has 320 x 180 = 57600 pixels, so 300 is about half a percent of it.
    EXPECT_GT(moved, 300) << "the scene behind the lobby swings";
    ASSERT_TRUE(_harness->StepUntil([&] { return !shaker->IsShaking(); }, 120));
    // One more frame is drawn with the shake already over, so the compared picture carries no
    // leftover offset.
    _harness->Step();
    EXPECT_EQ(ChangedPixels(*rest, *Platform::RenderHooks::ReadFrame()), 0);
}

TEST_F(ShakeServiceBootTest, WithTheCameraShakeSettingOffNothingMoves) {
    // This writes to the shared settings; the reset in TearDown keeps the change from reaching
    // later tests.
    SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey).cameraShake = false;
    service->Shake("explosion").Shake("player_damage").Shake("pistol_shot");
    EXPECT_FALSE(Kelmont::KelCameraShake::Current()->IsShaking());
    for (int frame = 0; frame < 6; ++frame) {
        _harness->Step();
        EXPECT_EQ(ChangedPixels(*rest, *Platform::RenderHooks::ReadFrame()), 0);
    }
}

} // namespace Vexmire::Testing
