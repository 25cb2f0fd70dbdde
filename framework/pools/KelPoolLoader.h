#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/pools/KelPoolLoadProgress.h"
#include "framework/pools/KelPoolPreset.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {

/// The scene-component twin of `KelPoolLoaderSystem`: fills the pool registry from its presets,
/// `countPerStep` items per frame, in a routine of its own (so it stops when its object switches
/// off). With `loadOnStart` it starts on its first frame.
class KelPoolLoader : public Platform::SceneComponent {
public:
    using PoolLoaderDelegate = KelEvent<KelPoolLoader*>;
    using PoolLoaderProgressDelegate = KelEvent<KelPoolLoader*, float>;
    using PoolLoaderCallback = std::function<void(KelPoolLoader*)>;

    PoolLoaderDelegate EventStart;
    PoolLoaderDelegate EventComplete;
    PoolLoaderProgressDelegate EventProcess;

    std::vector<std::shared_ptr<KelPoolPreset>> pools; // presets by {"asset": path}; a missing one stays null
    int32_t countPerStep = 5;                          // items made per frame, > 0
    bool loadOnStart = false;

    KelPoolLoader& OnStart(PoolLoaderCallback aCallback);
    KelPoolLoader& OnComplete(PoolLoaderCallback aCallback);
    /// Starts loading (silently ignored while started): the start is raised one frame later,
    /// then one step a frame. With nothing to load it completes with the start.
    KelPoolLoader& StartLoading();

    [[nodiscard]] bool IsStarted() const { return _isStarted; }
    [[nodiscard]] int32_t Current() const { return _progress.Current(); }
    [[nodiscard]] int32_t Count() const { return _progress.Count(); }

    void OnStart() override;

    static void Describe(Platform::TypeBuilder<KelPoolLoader>& aType);

private:
    Platform::Routine Load();

    KelPoolLoadProgress _progress;
    bool _isStarted = false;
    PoolLoaderCallback _startCallback;
    PoolLoaderCallback _completeCallback;
};

} // namespace Kelmont
