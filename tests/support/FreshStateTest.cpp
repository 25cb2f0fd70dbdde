#include "tests/support/FreshStateTest.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "framework/ads/AdWrapper.h"
#include "framework/ads/StatusGDPR.h"
#include "framework/analytics/Analyst.h"
#include "framework/analytics/RemoteConfig.h"
#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/tools/ToolsSave.h"
#include "framework/pools/KelPool.h"
#include "framework/tweening/KelTweening.h"
#include "game/core/glyphs/ControllerGlyphsList.h"
#include "game/core/saves/LevelBoxLoader.h"
#include "game/core/saves/SaveStatsLoader.h"
#include "game/core/saves/SecretsBoxLoader.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/sound/HapticPreset.h"
#include "game/ui/screens/flow/FlowTrace.h"
#include "game/ui/screens/flow/LevelFlow.h"
#include "game/ui/screens/flow/LevelStart.h"
#include "platform/assets/Assets.h"
#include "platform/core/Clock.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/GameAnalytics.h"
#include "platform/skeleton/SkeletonDataCache.h"

namespace Testing {
namespace {

// The preferences folder of this test process: an empty store for every test, never the user's.
std::string TestPrefsDirectory() {
    static const std::string directory =
        (std::filesystem::temp_directory_path() / ("vexmire-test-prefs-" + std::to_string(getpid()))).string();
    return directory;
}

} // namespace

void ResetGlobals() {
    // 1. The framework's registries and the scene world they hold objects of.
    Kelmont::KelPool::Reset();
    Kelmont::KelEngine::Shutdown();
    Kelmont::DI::SetInjector(nullptr);
    Platform::SceneManager::Reset();
    // 2. The game's shared records, which the systems removed above may still have read.
    Vexmire::SettingsBoxLoader::ResetInstance();
    Vexmire::LevelBoxLoader::ResetCache();
    Vexmire::SecretsBoxLoader::ResetCache();
    Vexmire::SaveStatsLoader::ResetCache();
    Vexmire::HapticPreset::ResetCurrent();
    Vexmire::ControllerGlyphsList::ResetWarning();
    Vexmire::LevelFlow::Reset();
    Vexmire::FlowTrace::Stop();
    Vexmire::LevelStart::Reset();
    Kelmont::Ab::RemoteConfig::ClearDebugValues();
    Kelmont::Analytics::Analyst::Reset();
    Kelmont::Ads::AdWrapper::Reset();
    Kelmont::Ads::StatusGDPR::Reset();
    Kelmont::Tools::ToolsSaveLoader::ResetCache();
    Kelmont::Tweening::KelTweening::ResetPreset();
    // 3. The platform's clocks, generator, caches and device facts.
    Platform::Time::Reset();
    Platform::Random::SeedRun(0);
    Platform::Assets::ClearCache();
    Platform::SkeletonDataCache::Clear();
    Platform::Device::Reset();
    Platform::Clock::ClearOverrides();
    // The service stand-ins hold calls scheduled by the previous test's objects.
    Platform::AdNetwork::Instance().Reset();
    Platform::GameAnalytics::Instance().Reset();
    Platform::InputSystem::Instance().SetCaptured(false);
    // The preferences: whatever a test stored is written out and thrown away, and the next store opens empty.
    Platform::Prefs::SetDirectory(TestPrefsDirectory());
    std::error_code error;
    std::filesystem::remove_all(TestPrefsDirectory(), error);
    // 4. The log: the logger's settings, then the sink's listeners, break handler and console.
    Kelmont::K::verbosity = Verbosity::Normal;
    Kelmont::K::editorVerbosity = Verbosity::Normal;
    Kelmont::K::enabled = true;
    Kelmont::K::stripHtmlTags = false;
    Platform::LogSink::Reset();
}

} // namespace Testing
