#include "framework/scene/SceneLoader.h"

#include "framework/log/K.h"
#include "platform/core/Time.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/NumberFormat.h"
#include "platform/scene/SceneManager.h"

namespace Kelmont {

SceneLoader& SceneLoader::LoadScene(const std::string& aName) {
    StartRoutine(LoadingRoutine(aName));
    return *this;
}

SceneLoader& SceneLoader::UnloadScene(const std::string& aName) {
    StartRoutine(UnloadingRoutine(aName));
    return *this;
}

SceneLoader& SceneLoader::UnloadCurrentAndLoad(const std::string& aName) {
    _nextScene = aName;
    if (!_hasScene) {
        return LoadScene(aName);
    }
    if (_unloadedHandler == 0) {
        _unloadedHandler = EventFinishUnloading.Add([this](const std::string& aSceneName) { UnloadedHandler(aSceneName); });
    }
    _awaitedUnload = _currentScene;
    return UnloadScene(_currentScene);
}

// Only the unload this loader started for the replacement continues it: another scene's unload
// finishing meanwhile must not start the next load early.
void SceneLoader::UnloadedHandler(const std::string& aSceneName) {
    if (aSceneName != _awaitedUnload) {
        return;
    }
    EventFinishUnloading.Remove(_unloadedHandler);
    _unloadedHandler = 0;
    _awaitedUnload.clear();
    LoadScene(_nextScene);
}

SceneLoader& SceneLoader::OnBeginLoading(SceneLoaderDelegate aCallback) {
    _beginLoadingCallback = std::move(aCallback);
    return *this;
}

SceneLoader& SceneLoader::OnFinishLoading(SceneLoaderDelegate aCallback) {
    _finishLoadingCallback = std::move(aCallback);
    return *this;
}

SceneLoader& SceneLoader::OnBeginUnloading(SceneLoaderDelegate aCallback) {
    _beginUnloadingCallback = std::move(aCallback);
    return *this;
}

SceneLoader& SceneLoader::OnFinishUnloading(SceneLoaderDelegate aCallback) {
    _finishUnloadingCallback = std::move(aCallback);
    return *this;
}

SceneLoader& SceneLoader::SetCurrentScene(std::string aName) {
    _currentScene = std::move(aName);
    return *this;
}

SceneLoader& SceneLoader::SetHasScene(bool aHasScene) {
    _hasScene = aHasScene;
    return *this;
}

void SceneLoader::RunOnce(SceneLoaderDelegate& aSlot, const std::string& aSceneName) {
    // Cleared before it runs, so a callback may set the next one-shot itself.
    SceneLoaderDelegate callback = std::move(aSlot);
    aSlot = nullptr;
    if (callback) {
        callback(aSceneName);
    }
}

void SceneLoader::StartStopwatch() { _stopwatchStart = Platform::Time::Realtime(); }

double SceneLoader::ElapsedMilliseconds() const { return (Platform::Time::Realtime() - _stopwatchStart) * 1000.0; }

bool SceneLoader::StoreProgress(float aProgress) {
    if (Platform::Math::Approximately(aProgress, _progress)) {
        return false;
    }
    _progress = aProgress;
    return true;
}

Platform::Routine SceneLoader::LoadingRoutine(std::string aName) {
    // 1. Announce the load, then wait a frame.
    K::Verbose("Start loading `" + aName + "` scene.", "SceneLoader");
    co_await Platform::NextFrame{};
    // 2. Start timing from zero progress, then tell the one-shot begin callback and, after it, the listeners.
    StartStopwatch();
    _progress = 0.0f;
    RunOnce(_beginLoadingCallback, aName);
    EventBeginLoading.Invoke(aName);
    // 3. Start the additive load with activation held back (loadThreadPriority has nothing to apply to
    // on this platform).
    _operation = Platform::SceneManager::LoadSceneAsync(aName);
    const std::shared_ptr<Platform::SceneOperation> operation = _operation;
    operation->SetAllowActivation(false);
    // 4. Give up on a failed load; once the load reaches 0.9, wait one more second of real time and go
    // on; otherwise wait a frame and report a change of progress.
    while (true) {
        if (operation->Failed()) {
            K::Warning("[SceneLoader] Scene `" + aName + "` could not be loaded; the current scene stays `" + _currentScene + "`");
            _finishLoadingCallback = nullptr;
            EventFailLoading.Invoke(aName);
            co_return;
        }
        if (operation->Progress() >= 0.9f) {
            co_await Platform::RealSeconds{1.0};
            break;
        }
        co_await Platform::NextFrame{};
        if (StoreProgress(operation->Progress())) {
            EventProcessLoading.Invoke(aName, _progress);
        }
    }
    // 5. Let the scene go live; it does so at the end of a frame.
    operation->SetAllowActivation(true);
    do {
        co_await Platform::NextFrame{};
    } while (!operation->IsDone());
    // 6. Record the loaded scene, log the time taken, then tell the listeners and, after them, the
    // one-shot finish callback.
    _progress = 1.0f;
    _currentScene = aName;
    _hasScene = true;
    scenesHistory.push_back(aName);
    K::Verbose("Scene `" + aName + "` loaded in " + Platform::NumberFormat::FormatDouble(ElapsedMilliseconds()) + " ms.", "SceneLoader");
    EventFinishLoading.Invoke(aName);
    RunOnce(_finishLoadingCallback, aName);
}

Platform::Routine SceneLoader::UnloadingRoutine(std::string aName) {
    // 1. Announce the unload, then wait a frame.
    K::Verbose("Start unloading `" + aName + "` scene.", "SceneLoader");
    co_await Platform::NextFrame{};
    // 2. Start timing from zero progress, then tell the one-shot begin callback and, after it, the listeners.
    StartStopwatch();
    _progress = 0.0f;
    RunOnce(_beginUnloadingCallback, aName);
    EventBeginUnloading.Invoke(aName);
    // 3. Start the unload, which takes the scene's objects with it.
    _operation = Platform::SceneManager::UnloadSceneAsync(aName);
    const std::shared_ptr<Platform::SceneOperation> operation = _operation;
    // 4. Each frame until the unload is done, report each change of progress; then wait one more frame.
    while (!operation->IsDone()) {
        co_await Platform::NextFrame{};
        if (StoreProgress(operation->Progress())) {
            EventProcessUnloading.Invoke(aName, _progress);
        }
    }
    co_await Platform::NextFrame{};
    // 5. Only the unload of the current scene ends it; unloading another scene leaves the current
    // one's state alone. Log the time taken, then tell the listeners and, after them, the one-shot
    // finish callback.
    _progress = 1.0f;
    if (aName == _currentScene) {
        _hasScene = false;
        _currentScene.clear();
    }
    K::Verbose("Scene `" + aName + "` unloaded in " + Platform::NumberFormat::FormatDouble(ElapsedMilliseconds()) + " ms.", "SceneLoader");
    EventFinishUnloading.Invoke(aName);
    RunOnce(_finishUnloadingCallback, aName);
}

void SceneLoader::Describe(Platform::TypeBuilder<SceneLoader>& aType) {
    aType.Base<Platform::SceneComponent>().Name("SceneLoader");
    aType.Field("loadThreadPriority", &SceneLoader::loadThreadPriority).Serialized();
}

} // namespace Kelmont

PLATFORM_REGISTER_TYPE(Kelmont::SceneLoader)
