#pragma once
#include <memory>
#include <vector>

#include "framework/core/DelayedCall.h"
#include "framework/core/KelScenario.h"

namespace Kelmont {

/// Ticks the delayed calls each frame; `KelDelayed` adds it to the engine at priority -1 on first
/// use. Calls are walked from the last scheduled to the first, so of calls due together the one
/// scheduled last runs first. The walk locks the call list: calls scheduled by an action join after
/// the walk (first ticked next frame); calls killed by an action are dropped then, and never run.
class KelDelayedCallScenario : public KelScenario {
public:
    KelDelayedCallScenario() : KelScenario("Delayed Call Scenario") {}

    using KelScenario::Add;
    using KelScenario::Remove;

    /// Schedules a call (no duplicate check). Outside the engine there is no call list: the call is
    /// skipped with a warning.
    void Add(std::shared_ptr<DelayedCall<>> aCall);
    void Remove(DelayedCall<>& aCall);
    /// Empties the list; none of the calls runs.
    void Clear();
    /// Kills every call, the last scheduled first.
    void KillAll();

    void Lock() { ++_lockCount; }
    void Unlock();
    void ApplyPending();
    [[nodiscard]] bool IsLocked() const { return _lockCount > 0; }

    /// Number of scheduled calls (pending changes not counted).
    [[nodiscard]] int Count() const { return static_cast<int>(_delayedCalls.size()); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;
    void Deinitialize() override;

private:
    struct Pending {
        std::shared_ptr<DelayedCall<>> call;
        PendingChange change;
    };

    int _lockCount = 0;
    bool _inEngine = false; // the lists exist only between AddedToEngine and RemovedFromEngine
    std::vector<std::shared_ptr<DelayedCall<>>> _delayedCalls;
    std::vector<Pending> _callPending;
};

} // namespace Kelmont
