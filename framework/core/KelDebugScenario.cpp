/*
 * Adds timing and a readable summary to the base scenario. Beside the base lists it keeps an info
 * for each system of the initialize and execute phases, so Add and Remove must keep both sides in
 * step. Initialize and Execute go through TimedWalk, which measures each system, files the time in
 * its info and sums it in _totalDuration. UpdateName then writes the counts and the total into the
 * name of a scene object the scenario creates for itself.
 */
#include "framework/core/KelDebugScenario.h"

#include <cmath>
#include <cstdio>

#include "framework/core/KelDebugScenarioBehaviour.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Kelmont {
namespace {

// Counts up to 100 are shown from a table, without formatting.
const std::array<std::string, 101>& Numbers() {
    static const std::array<std::string, 101> numbers = [] {
        std::array<std::string, 101> table;
        for (size_t i = 0; i < table.size(); ++i) {
            table[i] = std::to_string(i);
        }
        return table;
    }();
    return numbers;
}

const std::string& CountText(int aCount) {
    static const std::string many = ">100";
    return aCount >= 0 && aCount <= 100 ? Numbers()[static_cast<size_t>(aCount)] : many;
}

// The phase interfaces do not derive from ISystem, so this casts across the object. The infos are
// keyed by the ISystem pointer, which makes the step necessary before a lookup.
template <class I>
ISystem* AsSystem(I* aPhase) {
    return dynamic_cast<ISystem*>(aPhase);
}

KelSystemInfo* InfoOf(std::vector<KelSystemInfo>& aInfos, const ISystem* aSystem) {
    for (KelSystemInfo& info : aInfos) {
        if (info.System() == aSystem) {
            return &info;
        }
    }
    return nullptr;
}

} // namespace

KelDebugScenario::KelDebugScenario(std::string aName) : KelBaseScenario(std::move(aName)) {
    Platform::SceneObject& container = Platform::SceneObject::Create("");
    container.AddComponent<KelDebugScenarioBehaviour>().Init(this);
    _container = &container;
    _isInit = true;
    UpdateName();
}

// The scene may have dropped the container already, so it is looked up first. The behaviour's
// pointer to this scenario is cleared before the object is destroyed.
KelDebugScenario::~KelDebugScenario() {
    if (Platform::SceneObject* container = _container.Get()) {
        if (auto* behaviour = container->GetComponent<KelDebugScenarioBehaviour>()) {
            behaviour->Init(nullptr);
        }
        Platform::Destroy(container);
    }
}

ISystem* KelDebugScenario::Add(std::shared_ptr<ISystem> aSystem, int aPriority) {
    if (aSystem == nullptr) {
        return KelBaseScenario::Add(nullptr, aPriority);
    }
    // While locked, the base only queues the system. Its replay calls this override again,
    // unlocked, and the bookkeeping happens then; doing it here as well would record the system
    // twice.
    if (!IsLocked()) {
        if (auto* nested = dynamic_cast<KelDebugScenario*>(aSystem.get())) {
            Platform::SceneObject* own = _container.Get();
            Platform::SceneObject* theirs = nested->_container.Get();
            if (own != nullptr && theirs != nullptr) {
                theirs->GetTransform().SetParent(&own->GetTransform(), false);
            }
        }
        // Recorded before the base Add, so the infos exist when AddedToEngine runs, and before
        // aSystem is moved away.
        KelSystemInfo info(*aSystem);
        if (info.IsInitializeSystem()) {
            _initializeSystemsInfos.push_back(info);
        }
        if (info.IsExecuteSystem()) {
            _executeSystemsInfos.push_back(info);
        }
    }
    return KelBaseScenario::Add(std::move(aSystem), aPriority);
}

std::shared_ptr<ISystem> KelDebugScenario::Remove(ISystem& aSystem) {
    if (!IsLocked()) {
        // A nested profiling scenario's object is destroyed on removal, even if the caller keeps
        // the scenario through the returned pointer.
        if (auto* nested = dynamic_cast<KelDebugScenario*>(&aSystem)) {
            if (Platform::SceneObject* theirs = nested->_container.Get()) {
                Platform::Destroy(theirs);
            }
        }
        auto same = [&aSystem](const KelSystemInfo& aInfo) { return aInfo.System() == &aSystem; };
        std::erase_if(_initializeSystemsInfos, same);
        std::erase_if(_executeSystemsInfos, same);
    }
    return KelBaseScenario::Remove(aSystem);
}

// A nested profiling scenario counts as its own total instead of as one: three plain systems and a
// nested scenario with four give 7, and an empty nested one adds 0. A nested scenario of another
// type counts as 1.
int KelDebugScenario::TotalInitializeSystemsCount() const {
    int total = 0;
    for (const KelSystemInfo& info : _initializeSystemsInfos) {
        const auto* nested = dynamic_cast<const KelDebugScenario*>(info.System());
        total += nested != nullptr ? nested->TotalInitializeSystemsCount() : 1;
    }
    return total;
}

int KelDebugScenario::TotalExecuteSystemsCount() const {
    int total = 0;
    for (const KelSystemInfo& info : _executeSystemsInfos) {
        const auto* nested = dynamic_cast<const KelDebugScenario*>(info.System());
        total += nested != nullptr ? nested->TotalExecuteSystemsCount() : 1;
    }
    return total;
}

double KelDebugScenario::Time(const std::function<void()>& aCall) {
    // The steady clock never runs backwards, so a change of the system time cannot distort a
    // measurement.
    const auto start = std::chrono::steady_clock::now();
    aCall();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Callers zero _totalDuration first, as this only adds to it. A nested scenario is timed as one
// system, its own systems included.
template <class I>
void KelDebugScenario::TimedWalk(std::vector<KelPriorityPair<I>>& aList, std::vector<KelSystemInfo>& aInfos, void (I::*aMethod)()) {
    WalkWith(aList, [&](I* aSystem) {
        KelSystemInfo* info = InfoOf(aInfos, AsSystem(aSystem));
        // An inactive system is skipped but has had its turn in this walk. One without an info
        // still runs and counts towards the total.
        if (info != nullptr && !info->isActive) {
            return;
        }
        const double elapsed = Time([&] { (aSystem->*aMethod)(); });
        _totalDuration += elapsed;
        // Looked up again: the call may have added or removed systems, moving the infos.
        if (KelSystemInfo* after = InfoOf(aInfos, AsSystem(aSystem))) {
            after->AddExecutionDuration(elapsed);
        }
    });
}

void KelDebugScenario::Initialize() {
    _totalDuration = 0.0;
    TimedWalk(InitializeList(), _initializeSystemsInfos, &IInitializeSystem::Initialize);
    // Updates the name at once, without the interval that Execute applies.
    UpdateName();
}

void KelDebugScenario::Execute() {
    // Returns before the total is cleared, so a paused or disabled scenario keeps showing its last
    // figures.
    if (isPaused || !IsEnabled()) {
        return;
    }
    _totalDuration = 0.0;
    const auto every = static_cast<int64_t>(avgResetDuration);
    // With Normal (120) the averages restart on frames 120, 240 and so on, before the walk, so
    // that frame's times open the new average. The check for a positive value also prevents a
    // modulo by zero.
    if (every > 0 && Platform::Time::FrameCount() % every == 0) {
        ResetDurations();
    }
    TimedWalk(ExecuteList(), _executeSystemsInfos, &IExecuteSystem::Execute);
    const auto now = static_cast<float>(Platform::Time::SinceStart());
    // Rebuilding the name is limited to once per interval: after an update at 1.0 the next comes
    // at 1.25 or later.
    if (now - _lastUpdateTime >= _updateInterval) {
        _lastUpdateTime = now;
        UpdateName();
    }
}

void KelDebugScenario::ResetDurations() {
    for (KelSystemInfo& info : _initializeSystemsInfos) {
        info.ResetDurations();
    }
    for (KelSystemInfo& info : _executeSystemsInfos) {
        info.ResetDurations();
    }
}

void KelDebugScenario::UpdateName() {
    if (!_isInit) {
        return;
    }
    if (Platform::SceneObject* container = _container.Get()) {
        container->SetName(Summary(Name(), InitializeSystemsCount(), ExecuteSystemsCount(), _totalDuration));
    }
}

std::string KelDebugScenario::Summary(const std::string& aName, int aInitializeCount, int aExecuteCount, double aMilliseconds) {
    std::string text;
    // The fixed text takes 18 characters and the counts at most 8, leaving 6 of the 32 for the
    // milliseconds; longer text merely grows the string.
    text.reserve(aName.size() + 32);
    text += aName;
    text += " (";
    text += CountText(aInitializeCount);
    text += " ini, ";
    text += CountText(aExecuteCount);
    text += " exe, ";
    text += FormatMilliseconds(aMilliseconds);
    text += " ms)";
    return text;
}

std::string KelDebugScenario::FormatMilliseconds(double aMilliseconds) {
    if (!std::isfinite(aMilliseconds)) {
        // NaN fails both comparisons and so reaches the last case.
        return aMilliseconds > 0 ? "Infinity" : aMilliseconds < 0 ? "-Infinity" : "NaN";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", aMilliseconds);
    std::string text = buffer;
    // The three decimals guarantee a point, which stops the trimming before whole digits: "12.500"
    // becomes "12.5", and "100.000" becomes "100." and then "100".
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    // A tiny negative value such as -0.0001 prints as "-0.000" and trims to "-0", so the sign is
    // dropped here.
    return text == "-0" ? "0" : text;
}

} // namespace Kelmont
