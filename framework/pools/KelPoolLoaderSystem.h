#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ISystem.h"
#include "framework/core/KelEvent.h"
#include "framework/core/SystemPhases.h"
#include "framework/pools/KelPoolLoadProgress.h"
#include "framework/pools/KelPoolPreset.h"

namespace Kelmont {

/// Fills the pool registry from pool presets, `countPerStep` items per frame, as a system of the
/// engine's root scenario (priority 0) from `StartLoading` until it completes. Make it through
/// `std::make_shared`: it adds itself to the engine.
class KelPoolLoaderSystem : public ISystem, public IExecuteSystem {
public:
    using PoolLoaderDelegate = KelEvent<KelPoolLoaderSystem*>;
    using PoolLoaderProgressDelegate = KelEvent<KelPoolLoaderSystem*, float>;
    using PoolLoaderCallback = std::function<void(KelPoolLoaderSystem*)>;

    PoolLoaderDelegate EventStart;
    PoolLoaderDelegate EventComplete;
    PoolLoaderProgressDelegate EventProcess; // after each step, with items done over items in all

    std::vector<std::shared_ptr<KelPoolPreset>> pools; // queued presets; a failed load stays as null
    int32_t countPerStep = 5;                          // items made per frame, > 0

    /// `AddPreset` for each resource path, in order.
    KelPoolLoaderSystem& AddPresets(const std::vector<std::string>& aFileNames);
    /// Loads a preset by resource path and queues it; a preset that does not load asserts
    /// "Can't load `path` pool asset!" and adds nothing to load.
    KelPoolLoaderSystem& AddPreset(const std::string& aFileName);
    KelPoolLoaderSystem& OnStart(PoolLoaderCallback aCallback);
    KelPoolLoaderSystem& OnComplete(PoolLoaderCallback aCallback);
    /// Makes the "Pools" parent, raises the start, and loads from the next frame on. With nothing
    /// to load it completes at once.
    KelPoolLoaderSystem& StartLoading();

    [[nodiscard]] bool IsStarted() const { return _isStarted; }
    [[nodiscard]] int32_t Current() const { return _progress.Current(); }
    [[nodiscard]] int32_t Count() const { return _progress.Count(); }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override;

private:
    void Complete();

    KelPoolLoadProgress _progress;
    bool _isStarted = false;
    bool _inEngine = false;
    PoolLoaderCallback _startCallback;
    PoolLoaderCallback _completeCallback;
};

} // namespace Kelmont
