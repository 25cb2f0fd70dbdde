/*
 * Loads presets by path and turns their items into pools as an engine system. StartLoading raises
 * the start itself and then joins the engine, whose Execute calls each advance the shared walk by
 * one step. Complete raises the end and leaves the engine. Presets must be queued before
 * StartLoading, because the total is counted there.
 */
#include "framework/pools/KelPoolLoaderSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont {

namespace {
constexpr const char* kSender = "KelPoolLoaderSystem";
}

KelPoolLoaderSystem& KelPoolLoaderSystem::AddPresets(const std::vector<std::string>& aFileNames) {
    for (const std::string& fileName : aFileNames)
        AddPreset(fileName);
    return *this;
}

KelPoolLoaderSystem& KelPoolLoaderSystem::AddPreset(const std::string& aFileName) {
    std::shared_ptr<KelPoolPreset> preset = Platform::Assets::Load<KelPoolPreset>(aFileName);
    // The condition passed is the failure itself, the reverse of the standard `assert`. The null
    // is queued all the same, and the walk counts it as having no items.
    K::Assert(preset == nullptr, "Can't load `" + aFileName + "` pool asset!", kSender);
    pools.push_back(std::move(preset));
    return *this;
}

KelPoolLoaderSystem& KelPoolLoaderSystem::OnStart(PoolLoaderCallback aCallback) {
    _startCallback = std::move(aCallback);
    return *this;
}

KelPoolLoaderSystem& KelPoolLoaderSystem::OnComplete(PoolLoaderCallback aCallback) {
    _completeCallback = std::move(aCallback);
    return *this;
}

KelPoolLoaderSystem& KelPoolLoaderSystem::StartLoading() {
    // 1. Refuse a second start.
    if (_isStarted) {
        K::Editor::Warning("Already started!", kSender);
        return *this;
    }
    // `weak_from_this` gives an empty handle when no shared pointer owns the loader, where
    // `shared_from_this` would throw. This is tested before the parent or the progress is touched.
    std::shared_ptr<ISystem> self = weak_from_this().lock();
    if (self == nullptr) {
        K::Error("The loader must be owned by a std::shared_ptr to join the engine; nothing is loaded.", kSender);
        return *this;
    }
    // 2. Nothing queued is worth telling, though the boot goes on.
    K::Assert(pools.empty(), "Nothig for loading!", kSender);
    // 3. The parent of this load's pool holders.
    KelPool::SetParent(&Platform::SceneObject::Create("Pools"));
    // 4. Count what there is to do.
    _progress.Begin(pools);
    // 5. Tell the start.
    EventStart.Invoke(this);
    // Called after the count, so `Count()` is already right inside the start handlers.
    if (PoolLoaderCallback callback = std::exchange(_startCallback, nullptr))
        callback(this);
    // 6. Load from the next frame on; with nothing to load, finish now (the boot waits on it).
    _isStarted = true;
    // `_inEngine` is still false here, so `Complete` does not try to remove a system that was not
    // added for this load.
    if (_progress.IsDone()) {
        Complete();
        return *this;
    }
    KelEngine::Add(std::move(self), 0);
    _inEngine = true;
    return *this;
}

void KelPoolLoaderSystem::Execute() {
    if (!_isStarted)
        return;
    // The step comes first, so handlers see the items just added. For 12 items at 5 a step they
    // get about 0.42, 0.83 and 1, the last one just before completion.
    _progress.Step(pools, countPerStep);
    if (!EventProcess.Empty())
        EventProcess.Invoke(this, _progress.Progress());
    if (_progress.IsDone())
        Complete();
}

void KelPoolLoaderSystem::Complete() {
    _isStarted = false;
    EventComplete.Invoke(this);
    if (PoolLoaderCallback callback = std::exchange(_completeCallback, nullptr))
        callback(this);
    if (_inEngine) {
        _inEngine = false;
        // Kept last: the engine was given a shared pointer to this system, and dropping it may
        // destroy the object. No member may be used after this, here or in `Execute`.
        KelEngine::Remove(*this);
    }
}

} // namespace Kelmont
