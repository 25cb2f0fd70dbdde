#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SceneOperation;
}

namespace Kelmont {

/// Loads and unloads scenes additively, each by a per-frame routine, and reports the begin,
/// progress and end of each through events and one-shot callbacks. Remembers the current scene
/// and every completed load. At the begin of a load or unload the callback runs before the
/// event; at its finish the event is raised before the callback.
///
/// The loader keeps one operation and one progress value and does not guard against
/// overlapping calls. A scene the platform cannot find is reported with a warning; the load
/// then ends without its finish events, raises `EventFailLoading` and leaves the current scene
/// as it was.
///
/// Loading is no part of the game's play: the one-second settling wait after the scene is built
/// counts unscaled time, so a load started while the game's time scale is 0 (a paused game going
/// back to the menu) still completes.
class SceneLoader : public Platform::SceneComponent {
public:
    using SceneLoaderDelegate = std::function<void(const std::string& aSceneName)>;
    using ProgressSceneLoaderDelegate = std::function<void(const std::string& aSceneName, float aProgress)>;

    /// Background loading priorities, kept for scene data; the platform builds scenes on the
    /// main thread at the end of a frame, so the value has no effect there.
    enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };
    friend const Platform::EnumInfo& DescribeEnum(ThreadPriority) {
        static const auto info = Platform::EnumInfo::Make<ThreadPriority>("ThreadPriority", {{"Low", ThreadPriority::Low},
                                                                                             {"BelowNormal", ThreadPriority::BelowNormal},
                                                                                             {"Normal", ThreadPriority::Normal},
                                                                                             {"High", ThreadPriority::High}});
        return info;
    }

    KelEvent<const std::string&> EventBeginLoading;
    KelEvent<const std::string&, float> EventProcessLoading;
    KelEvent<const std::string&> EventFinishLoading;
    KelEvent<const std::string&> EventFailLoading; // a load ended because the scene could not be loaded
    KelEvent<const std::string&> EventBeginUnloading;
    KelEvent<const std::string&, float> EventProcessUnloading;
    KelEvent<const std::string&> EventFinishUnloading;

    ThreadPriority loadThreadPriority = ThreadPriority::Normal;
    std::vector<std::string> scenesHistory; // every completed load, in order, never trimmed

    SceneLoader& LoadScene(const std::string& aName);
    SceneLoader& UnloadScene(const std::string& aName);
    /// Unloads the current scene (when there is one) and, once that unload has finished, loads
    /// aName; without a current scene it loads aName at once.
    SceneLoader& UnloadCurrentAndLoad(const std::string& aName);

    /// Each sets its single one-shot slot, replacing a callback set before. A slot is cleared
    /// when its callback has run, or at the point where it would have run.
    SceneLoader& OnBeginLoading(SceneLoaderDelegate aCallback);
    SceneLoader& OnFinishLoading(SceneLoaderDelegate aCallback);
    SceneLoader& OnBeginUnloading(SceneLoaderDelegate aCallback);
    SceneLoader& OnFinishUnloading(SceneLoaderDelegate aCallback);

    /// The scene loaded last; empty when none is loaded.
    [[nodiscard]] const std::string& CurrentScene() const { return _currentScene; }
    SceneLoader& SetCurrentScene(std::string aName);
    /// True from the end of a load to the end of the unload of that scene.
    [[nodiscard]] bool HasScene() const { return _hasScene; }
    SceneLoader& SetHasScene(bool aHasScene);

    static void Describe(Platform::TypeBuilder<SceneLoader>& aType);

private:
    Platform::Routine LoadingRoutine(std::string aName);
    Platform::Routine UnloadingRoutine(std::string aName);
    void UnloadedHandler(const std::string& aSceneName);
    static void RunOnce(SceneLoaderDelegate& aSlot, const std::string& aSceneName);
    void StartStopwatch();
    [[nodiscard]] double ElapsedMilliseconds() const;
    bool StoreProgress(float aProgress);

    std::shared_ptr<Platform::SceneOperation> _operation;
    double _stopwatchStart = 0.0; // real seconds
    std::string _nextScene;
    std::string _awaitedUnload; // the unload UnloadCurrentAndLoad waits for
    KelEvent<const std::string&>::HandlerId _unloadedHandler = 0;
    float _progress = 0.0f;
    SceneLoaderDelegate _beginLoadingCallback;
    SceneLoaderDelegate _finishLoadingCallback;
    SceneLoaderDelegate _beginUnloadingCallback;
    SceneLoaderDelegate _finishUnloadingCallback;
    std::string _currentScene;
    bool _hasScene = false;
};

} // namespace Kelmont
