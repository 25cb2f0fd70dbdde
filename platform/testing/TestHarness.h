#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

/// How a test run is set up. The defaults give a deterministic headless run.
struct HarnessOptions {
    double frameSeconds = 1.0 / 60.0; // the stepped clock's frame time (unscaled and real), > 0
    float fixedStepSeconds = 0.02f;   // the fixed step, > 0
    uint32_t seed = 1;                // installed in Random::Shared()
    std::string dataRoot;             // when set, the asset root (scenes, templates, data assets)
};

/// A headless engine for tests: a stepped clock, a fixed seed, deterministic worker jobs, default
/// physics settings, a temporary folder for preferences and files, an input injection point and a
/// screenshot hook.
/// It starts from an empty scene world and leaves one behind (every object is destroyed, with
/// callbacks, when it ends). One at a time; main thread only.
///
///     Platform::TestHarness harness;
///     auto& hero = Platform::SceneObject::Create("Hero");
///     hero.AddComponent<Walker>();
///     harness.Step(60); // one second
class TestHarness {
public:
    using InputInjector = std::function<void(int64_t aFrame)>;

    explicit TestHarness(HarnessOptions aOptions = {});
    ~TestHarness();
    TestHarness(const TestHarness&) = delete; // owns the world's state for its lifetime
    TestHarness& operator=(const TestHarness&) = delete;

    /// Runs aFrames whole frames of the frame loop.
    void Step(int aFrames = 1);
    /// Runs frames until aCondition holds (checked after each frame) or aMaxFrames ran; true when it held.
    bool StepUntil(const std::function<bool()>& aCondition, int aMaxFrames = 600);
    /// Frames run so far.
    [[nodiscard]] int64_t Frames() const { return _frames; }
    [[nodiscard]] const HarnessOptions& Options() const { return _options; }

    /// A fresh folder removed when the harness ends: the preferences store lives in its "prefs"
    /// folder while the harness runs (the store goes back to the user's data directory after).
    [[nodiscard]] const std::string& TemporaryDir() const { return _temporaryDir; }
    [[nodiscard]] std::string PreferencesDir() const { return _temporaryDir + "/prefs"; }

    /// Called at the start of every frame's Events phase with the frame number (0 first), to
    /// feed keys, pointers, touches or controller values into the input layer.
    void SetInputInjector(InputInjector aInjector) { _injector = std::move(aInjector); }

    /// Writes the last drawn frame of the renderer plugged into the frame loop (RenderHooks) as a
    /// PNG; false (with a warning) when none is.
    bool Screenshot(const std::string& aPngPath);

private:
    HarnessOptions _options;
    InputInjector _injector;
    std::string _temporaryDir;
    int64_t _frames = 0;
    double _realtime = 0.0;
    int _injectHook = 0;
    int _inputHook = 0; // input mapping and services
    int _audioHook = 0; // mixer pull
};

} // namespace Platform
