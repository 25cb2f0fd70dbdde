/*
 * Fills the pool registry over several frames from a coroutine on a scene component. StartLoading
 * sets the parent, counts the items and starts Load, which raises the start, advances the shared
 * walk once a frame and then raises completion. At both ends the event fires before the one-shot
 * callback.
 */
#include "framework/pools/KelPoolLoader.h"

#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelPoolLoader)

namespace Kelmont {

void KelPoolLoader::Describe(Platform::TypeBuilder<KelPoolLoader>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("pools", &KelPoolLoader::pools).Serialized();
    aType.Field("countPerStep", &KelPoolLoader::countPerStep).Serialized();
    aType.Field("loadOnStart", &KelPoolLoader::loadOnStart).Serialized();
}

KelPoolLoader& KelPoolLoader::OnStart(PoolLoaderCallback aCallback) {
    _startCallback = std::move(aCallback);
    return *this;
}

KelPoolLoader& KelPoolLoader::OnComplete(PoolLoaderCallback aCallback) {
    _completeCallback = std::move(aCallback);
    return *this;
}

void KelPoolLoader::OnStart() {
    if (loadOnStart)
        StartLoading();
}

KelPoolLoader& KelPoolLoader::StartLoading() {
    if (_isStarted)
        return *this;
    K::Assert(pools.empty(), "Nothing for pooling!", "KelPoolLoader", this);
    KelPool::SetParent(&Platform::SceneObject::Create("Pools"));
    _progress.Begin(pools);
    // Marked as started only when the routine got a non-zero result, so after a zero a later call
    // can try again.
    if (StartRoutine(Load()) != 0)
        _isStarted = true;
    return *this;
}

Platform::Routine KelPoolLoader::Load() {
    co_await Platform::NextFrame{};
    EventStart.Invoke(this);
    // Emptied before the call, so a callback serves one load and may set its own successor.
    if (PoolLoaderCallback callback = std::exchange(_startCallback, nullptr))
        callback(this);
    // With nothing to load the loop is skipped and the load completes with the start.
    while (!_progress.IsDone()) {
        _progress.Step(pools, countPerStep);
        if (!EventProcess.Empty())
            EventProcess.Invoke(this, _progress.Progress());
        // There is no wait after the last step: 12 items at 5 a step take three frames, and
        // completion is raised in the third.
        if (!_progress.IsDone())
            co_await Platform::NextFrame{};
    }
    EventComplete.Invoke(this);
    if (PoolLoaderCallback callback = std::exchange(_completeCallback, nullptr))
        callback(this);
    // Cleared after the completion handlers, so a `StartLoading` made from inside one of them is
    // ignored.
    _isStarted = false;
}

} // namespace Kelmont
