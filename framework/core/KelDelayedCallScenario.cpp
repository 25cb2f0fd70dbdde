/*
 * Advances the scheduled delayed calls each frame and drops each one whose Update reports that it
 * is done. While Execute walks the list it is locked: adds and removals are queued, and the last
 * Unlock replays them in the order they were asked for. A killed call is marked finished at once,
 * so the replay does not add it even if its removal is still waiting.
 */
#include "framework/core/KelDelayedCallScenario.h"

#include <algorithm>

#include "framework/core/KelDelayed.h"
#include "framework/log/K.h"
#include "platform/core/Time.h"

namespace Kelmont {

void DelayedCall<>::Kill() {
    if (_isFinished) {
        return;
    }
    // Marked first: a kill asked for during the scenario's walk is applied after it, and the call
    // must not run in the meantime.
    _isFinished = true;
    ClearProcess();
    if (auto scenario = _scenario.lock()) {
        static_cast<KelDelayedCallScenario&>(*scenario).Remove(*this);
    }
}

void KelDelayedCallScenario::Add(std::shared_ptr<DelayedCall<>> aCall) {
    if (aCall == nullptr) {
        return;
    }
    if (!_inEngine) {
        K::Warning("A delayed call scheduled on `" + Name() + "` outside the engine is skipped", "[KelDelayed]");
        return;
    }
    // Set before the lock is looked at, so that a call still waiting in the queue can already find
    // this scenario when it is killed.
    aCall->_scenario = weak_from_this();
    if (IsLocked()) {
        _callPending.push_back({std::move(aCall), PendingChange::Add});
        return;
    }
    _delayedCalls.push_back(std::move(aCall));
}

void KelDelayedCallScenario::Remove(DelayedCall<>& aCall) {
    const auto found = std::find_if(_delayedCalls.begin(), _delayedCalls.end(),
                                    [&aCall](const std::shared_ptr<DelayedCall<>>& aEntry) { return aEntry.get() == &aCall; });
    if (IsLocked()) {
        // The entry keeps the call alive until the replay, found or not.
        std::shared_ptr<DelayedCall<>> keep = found != _delayedCalls.end() ? *found : nullptr;
        // A call scheduled and killed within one walk is only in the queue. Its removal is queued
        // behind its add; on replay the add is skipped because the call is finished, and the
        // removal finds nothing.
        if (keep == nullptr) {
            for (const auto& pending : _callPending) {
                if (pending.call.get() == &aCall) {
                    keep = pending.call;
                }
            }
        }
        if (keep != nullptr) {
            _callPending.push_back({std::move(keep), PendingChange::Remove});
        }
        return;
    }
    if (found != _delayedCalls.end()) {
        _delayedCalls.erase(found);
    }
}

void KelDelayedCallScenario::Clear() {
    for (const auto& call : _delayedCalls) {
        call->_isFinished = true;
    }
    if (IsLocked()) {
        for (const auto& call : _delayedCalls) {
            _callPending.push_back({call, PendingChange::Remove});
        }
        return;
    }
    _delayedCalls.clear();
}

void KelDelayedCallScenario::KillAll() {
    // Walked backwards because an unlocked Kill erases the entry at i, which leaves the lower
    // indices where they were.
    for (int i = Count() - 1; i >= 0; --i) {
        if (i < Count()) {
            // A copy: Kill removes the entry, and with it the list's reference.
            const std::shared_ptr<DelayedCall<>> call = _delayedCalls[static_cast<size_t>(i)];
            call->Kill();
        }
    }
}

void KelDelayedCallScenario::Unlock() {
    // Locks nest: after two Lock calls the first Unlock leaves the count at 1 and applies nothing,
    // the second brings it to 0 and replays the queue. A surplus Unlock is reset to 0 and leaves
    // no negative count behind.
    if (--_lockCount <= 0) {
        _lockCount = 0;
        ApplyPending();
    }
}

void KelDelayedCallScenario::ApplyPending() {
    // The count is fixed first because Add and Remove queue again if the list is still locked.
    // With three entries requeued that way, the queue grows to six, the first three are erased and
    // the new three stay. Each entry is moved out before use, since that growth may reallocate the
    // queue.
    const size_t count = _callPending.size();
    for (size_t i = 0; i < count; ++i) {
        Pending pending = std::move(_callPending[i]);
        if (pending.change == PendingChange::Remove) {
            Remove(*pending.call);
        } else if (!pending.call->IsFinished()) {
            Add(std::move(pending.call));
        }
    }
    _callPending.erase(_callPending.begin(), _callPending.begin() + static_cast<std::ptrdiff_t>(count));
}

void KelDelayedCallScenario::AddedToEngine() {
    KelScenario::AddedToEngine();
    _inEngine = true;
    _delayedCalls.clear();
    _callPending.clear();
}

void KelDelayedCallScenario::RemovedFromEngine() {
    KelScenario::RemovedFromEngine();
    _inEngine = false;
    _delayedCalls.clear();
    _callPending.clear();
    KelDelayed::Forget(this);
}

void KelDelayedCallScenario::Execute() {
    KelScenario::Execute();
    Lock();
    const float scaled = Platform::Time::DeltaTime();
    const float unscaled = Platform::Time::UnscaledDeltaTime();
    for (int i = Count() - 1; i >= 0; --i) {
        if (i >= Count()) {
            continue; // the list shrank behind the walk
        }
        // A copy: the action may clear the list.
        const std::shared_ptr<DelayedCall<>> call = _delayedCalls[static_cast<size_t>(i)];
        // The slot is compared again after Update because an action that takes this scenario out
        // of the engine empties the list even under the lock. Erasing directly is fine in a
        // backward walk: only entries already visited move.
        if (call->Update(call->IsUnscaledTime() ? unscaled : scaled) && i < Count() && _delayedCalls[static_cast<size_t>(i)] == call) {
            _delayedCalls.erase(_delayedCalls.begin() + i);
        }
    }
    Unlock();
}

void KelDelayedCallScenario::Deinitialize() {
    KelScenario::Deinitialize();
    for (int i = Count() - 1; i >= 0; --i) {
        if (i >= Count()) {
            continue;
        }
        const std::shared_ptr<DelayedCall<>> call = _delayedCalls[static_cast<size_t>(i)];
        if (call->IsKillOnDeinitialize()) {
            call->Kill();
        }
    }
}

} // namespace Kelmont
