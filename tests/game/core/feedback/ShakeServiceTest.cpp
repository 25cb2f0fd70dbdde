/*
 * Checks the shake service against a bare camera, with no game booted and nothing drawn. The
 * fixture wires a shaker with one preset into the service and counts the shaker's pre-shake
 * events, so the tests can tell a request that started a shake from one that was dropped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/effects/KelCameraShake.h"
#include "game/core/feedback/ShakeService.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "platform/core/LogSink.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using namespace Vexmire;

namespace {

class ShakeServiceTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        SettingsBoxLoader::ResetInstance();
        Platform::SceneObject& camera = Platform::SceneObject::Create("Main Camera");
        camera.AddComponent<Platform::Camera>();
        shaker = &camera.AddComponent<Kelmont::KelCameraShake>();
        // The listener captures the fixture, and its count is the sole evidence the tests use for
        // a shake having started.
        shaker->EventPreShake.Add([this](Kelmont::KelCameraShake&) { ++shakes; });
        damage = std::make_shared<Kelmont::KelCameraShakePreset>();
        damage->SetName("player_damage");
        shaker->presets = {damage};
        // The camera is assigned before the service is told it has joined the engine, a call the
        // fixture makes by hand.
        service.ShakeCamera = shaker;
        service.AddedToEngine();
    }
    void TearDown() override { SettingsBoxLoader::ResetInstance(); }

    Platform::TestHarness harness;
    Kelmont::KelCameraShake* shaker = nullptr;
    std::shared_ptr<Kelmont::KelCameraShakePreset> damage;
    ShakeService service;
    int shakes = 0; // shakes started on the camera
};

} // namespace

TEST_F(ShakeServiceTest, ShakesByNameOrPresetWhileTheSettingIsOn) {
    service.Shake("player_damage").Shake(damage.get());
    EXPECT_EQ(shakes, 2);
    // Neither call raises the count, and the chain carries on past a request that starts nothing.
    service.Shake("").Shake(nullptr);
    EXPECT_EQ(shakes, 2);
    Platform::ScopedLogCapture log;
    service.Shake("earthquake");
    EXPECT_TRUE(log.Contains("Can't find `earthquake` preset!"));
    EXPECT_EQ(shakes, 2);
}

TEST_F(ShakeServiceTest, TheSettingOffSkipsEveryShakeAtOnceAndRemovalStopsThem) {
    SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey).cameraShake = false;
    service.Shake("player_damage").Shake(damage.get());
    EXPECT_EQ(shakes, 0);
    // Turning the setting back on works without adding the service again, so it is looked up at
    // the time of the request.
    SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey).cameraShake = true;
    service.Shake("player_damage");
    EXPECT_EQ(shakes, 1);
    service.RemovedFromEngine();
    service.Shake("player_damage");
    EXPECT_EQ(shakes, 1);
}
