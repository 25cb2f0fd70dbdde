/*
 * Puts the engine's global state into a known condition, then drives the frame loop by hand with a
 * constant time step. The constructor resets the world and clock and registers frame hooks; each
 * step runs one frame, in which those hooks feed input, services and audio. The destructor removes
 * the hooks before it tears the world down.
 */
#include "platform/testing/TestHarness.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/app/FrameLoop.h"
#include "platform/app/PlatformRuntime.h"
#include "platform/scene/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/core/Tasks.h"
#include "platform/assets/Assets.h"
#include "platform/prefs/Prefs.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderHooks.h"
#include "platform/scene/SceneManager.h"

namespace Platform {
namespace {

std::string MakeTemporaryDir() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::random_device device;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::filesystem::path path = base / ("vexmire-harness-" + std::to_string(device()));
        // create_directories returns false for a folder that already exists, so only a newly made
        // one is accepted and a name clash leads to another attempt.
        if (std::filesystem::create_directories(path / "prefs", error))
            return path.string();
    }
    LogSink::Write(LogSeverity::Warning, "[TestHarness] No temporary folder could be made");
    return {};
}

} // namespace

TestHarness::TestHarness(HarnessOptions aOptions) : _options(std::move(aOptions)) {
    // Written as a negation so that NaN is replaced too, not just zero and negative values.
    if (!(_options.frameSeconds > 0.0))
        _options.frameSeconds = 1.0 / 60.0;
    SceneManager::Reset();
    Time::Reset();
    Physics2D::ResetSettings();
    Time::SetFixedDeltaTime(_options.fixedStepSeconds);
    Random::SeedRun(_options.seed);
    Tasks::SetMode(TaskMode::Deterministic);
    _temporaryDir = MakeTemporaryDir();
    if (!_temporaryDir.empty())
        Prefs::SetDirectory(PreferencesDir()); // no test touches the user's real store
    if (!_options.dataRoot.empty())
        Assets::SetRoot(_options.dataRoot);
    _injectHook = FrameLoop::AddHook(
        FramePhase::Events,
        [this] {
            // Looked up on each frame, so an injector may be set or replaced at any time between
            // steps.
            if (_injector)
                _injector(_frames);
        },
        -1000);
    // The input mapping and services step after the injected input, the mix is pulled after drawing.
    _inputHook = FrameLoop::AddHook(
        FramePhase::Events, [] { PlatformRuntime::StepInputAndServices(); }, 1000);
    _audioHook = FrameLoop::AddHook(FramePhase::Audio, [] { PlatformRuntime::StepAudio(true); });
}

TestHarness::~TestHarness() {
    // The injection hook captures this object and must not stay registered after it is gone.
    FrameLoop::RemoveHook(_injectHook);
    FrameLoop::RemoveHook(_inputHook);
    FrameLoop::RemoveHook(_audioHook);
    SceneManager::Reset();
    // Waiting after the scene reset also covers jobs started by callbacks of the objects being
    // destroyed, before the folder is deleted.
    Tasks::WaitAll();
    Time::Reset();
    if (!_temporaryDir.empty()) {
        Prefs::Close();
        Prefs::SetDirectory(""); // back to the user's data directory for whatever runs next
        std::error_code error;
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        std::filesystem::remove_all(_temporaryDir, error);
    }
}

void TestHarness::Step(int aFrames) {
    for (int i = 0; i < aFrames; ++i) {
        // Real time is summed from the frame length rather than read from a clock, so it does not
        // depend on how fast the machine runs.
        _realtime += _options.frameSeconds;
        FrameLoop::RunFrame(_options.frameSeconds, _realtime);
        ++_frames;
    }
}

bool TestHarness::StepUntil(const std::function<bool()>& aCondition, int aMaxFrames) {
    // At least one frame runs even if the condition already holds; with a limit of 0 the condition
    // is not evaluated and the result is false.
    for (int i = 0; i < aMaxFrames; ++i) {
        Step(1);
        if (aCondition())
            return true;
    }
    return false;
}

bool TestHarness::Screenshot(const std::string& aPngPath) {
    const std::optional<Image> frame = RenderHooks::ReadFrame();
    if (!frame) {
        LogSink::Write(LogSeverity::Warning, "[TestHarness] No renderer is plugged into the frame loop; `" + aPngPath + "` not written");
        return false;
    }
    return PngFile::Write(aPngPath, *frame);
}

} // namespace Platform
