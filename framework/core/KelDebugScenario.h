#pragma once
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelBaseScenario.h"
#include "framework/core/KelSystemInfo.h"
#include "platform/core/Ref.h"

namespace Platform {
class SceneObject;
}

namespace Kelmont {

/// How often a profiling scenario resets its averages, in frames.
enum class AvgResetDuration : int {
    Always = 1,
    VeryFast = 30,
    Fast = 60,
    Normal = 120,
    Slow = 300,
    Never = 2147483647,
};

/// A drop-in replacement for `KelScenario` that times each of its systems in the initialize and
/// execute phases and shows a summary as the name of a scene object of its own, such as
/// "Gameplay (3 ini, 12 exe, 0.482 ms)". Nested profiling scenarios put their objects under their
/// parent's object. The other phases run untimed.
class KelDebugScenario : public KelBaseScenario {
public:
    static inline AvgResetDuration avgResetDuration = AvgResetDuration::Never;

    explicit KelDebugScenario(std::string aName);
    ~KelDebugScenario() override;

    bool isPaused = false; // true: Execute does nothing

    using KelBaseScenario::Add;
    using KelBaseScenario::Remove;
    ISystem* Add(std::shared_ptr<ISystem> aSystem, int aPriority = 0) override;
    std::shared_ptr<ISystem> Remove(ISystem& aSystem) override;

    void Initialize() override;
    void Execute() override;

    /// The object whose name shows the summary; none once the scene dropped it.
    [[nodiscard]] Platform::SceneObject* Container() const { return _container.Get(); }
    [[nodiscard]] int TotalInitializeSystemsCount() const;
    [[nodiscard]] int TotalExecuteSystemsCount() const;
    /// Milliseconds of the last timed phase walk.
    [[nodiscard]] double TotalDuration() const { return _totalDuration; }
    [[nodiscard]] const std::vector<KelSystemInfo>& InitializeSystemsInfos() const { return _initializeSystemsInfos; }
    [[nodiscard]] const std::vector<KelSystemInfo>& ExecuteSystemInfos() const { return _executeSystemsInfos; }
    [[nodiscard]] std::vector<KelSystemInfo>& InitializeSystemsInfos() { return _initializeSystemsInfos; }
    [[nodiscard]] std::vector<KelSystemInfo>& ExecuteSystemInfos() { return _executeSystemsInfos; }

    void ResetDurations();
    /// Writes the summary into the container's name now.
    void UpdateName();

    /// The summary text: name, " (", the initialize count, " ini, ", the execute count, " exe, ",
    /// the milliseconds with at most three decimals, " ms)". Counts above 100 read ">100".
    [[nodiscard]] static std::string Summary(const std::string& aName, int aInitializeCount, int aExecuteCount, double aMilliseconds);
    /// Milliseconds in the form "0.###": at most three decimals, no trailing zeros.
    [[nodiscard]] static std::string FormatMilliseconds(double aMilliseconds);

private:
    template <class I>
    void TimedWalk(std::vector<KelPriorityPair<I>>& aList, std::vector<KelSystemInfo>& aInfos, void (I::*aMethod)());
    double Time(const std::function<void()>& aCall);

    Platform::Ref<Platform::SceneObject> _container;
    double _totalDuration = 0.0;
    std::vector<KelSystemInfo> _initializeSystemsInfos;
    std::vector<KelSystemInfo> _executeSystemsInfos;
    float _lastUpdateTime = 0.0f;
    float _updateInterval = 0.25f; // seconds of game time between summary updates
    bool _isInit = false;
};

} // namespace Kelmont
