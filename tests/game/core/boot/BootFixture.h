#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/analytics/RemoteConfig.h"
#include "framework/core/KelEngine.h"
#include "framework/pools/KelPool.h"
#include "game/core/boot/Game.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/core/LogSink.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

namespace Vexmire::Testing {

/// A headless run of the game's own data: the boot scene loaded into a fresh world, stepped at
/// 60 frames a second, with the consent already given (so no popup holds the boot).
class BootFixture : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Platform::HarnessOptions options;
        options.dataRoot = ::Testing::SourceDir() + "/data";
        _harness = std::make_unique<Platform::TestHarness>(options);
        Platform::ProjectSettings::Current().Load(options.dataRoot + "/ProjectSettings.json");
        Platform::ProjectSettings::Current().Apply();
        Kelmont::Ab::RemoteConfig::ClearDebugValues();
    }
    void TearDown() override {
        _harness.reset();
        Kelmont::KelEngine::Shutdown();
        Kelmont::KelPool::Reset();
        Kelmont::Ab::RemoteConfig::ClearDebugValues();
    }

    /// Starts the boot scene; the composition root wakes at the end of the next frame.
    void LoadBoot(int aConsentState = 2) {
        Platform::Prefs::SetInt("GDPR_Ads", aConsentState);
        (void)Platform::SceneManager::LoadSceneAsync("Scenes/Boot");
    }
    /// Steps until the lobby is shown; false when it did not come within aMaxFrames.
    bool BootToLobby(int aMaxFrames = 600) {
        return _harness->StepUntil([] { return Game::Current() != nullptr && Game::Current()->IsBooted(); }, aMaxFrames);
    }

    std::unique_ptr<Platform::TestHarness> _harness;
};

} // namespace Vexmire::Testing
