/*
 * Keeps one list of all systems plus one list per phase, and runs a phase by walking its list. Add
 * files a system by priority under the phases it implements and then notifies it; Remove takes it
 * out and notifies it. While the scenario is locked, both only queue their change, and the Unlock
 * that brings the count to zero replays the queue through the same two methods. Disabling stops
 * the execute, fixed, late and cleanup walks, but not the others.
 */
#include "framework/core/KelBaseScenario.h"

#include <algorithm>

#include "framework/log/K.h"

namespace Kelmont {
namespace {

// Inserts after every entry of lower or equal priority: the same order as appending and then
// sorting stably by ascending priority.
template <class I>
void InsertSorted(std::vector<KelPriorityPair<I>>& aList, KelPriorityPair<I> aPair) {
    // With priorities 0, 5, 5, 10 a new 5 lands at index 3, before the 10. Walks start at the end,
    // so it runs after the 10 but ahead of the older fives.
    const auto position = std::upper_bound(aList.begin(), aList.end(), aPair.Priority,
                                           [](int aPriority, const KelPriorityPair<I>& aEntry) { return aPriority < aEntry.Priority; });
    aList.insert(position, std::move(aPair));
}

// Files the system under a phase list when it implements that phase.
template <class I>
void AddToPhase(std::vector<KelPriorityPair<I>>& aList, ISystem& aSystem, int aPriority, const std::shared_ptr<ISystem>& aOwner) {
    if (auto* phase = dynamic_cast<I*>(&aSystem)) {
        InsertSorted(aList, KelPriorityPair<I>(phase, aPriority, aOwner));
    }
}

template <class I>
void RemoveFromPhase(std::vector<KelPriorityPair<I>>& aList, ISystem& aSystem) {
    if (auto* phase = dynamic_cast<I*>(&aSystem)) {
        // Compares phase pointers, not the system's address, since the two can differ within one
        // object. A system added twice loses both entries.
        std::erase_if(aList, [phase](const KelPriorityPair<I>& aEntry) { return aEntry.System == phase; });
    }
}

// Gives null for a system no shared pointer owns, where shared_from_this would throw.
std::shared_ptr<ISystem> OwnerOf(ISystem& aSystem) { return aSystem.weak_from_this().lock(); }

} // namespace

KelBaseScenario::KelBaseScenario(std::string aName) : _name(std::move(aName)) {}

ISystem* KelBaseScenario::Add(std::shared_ptr<ISystem> aSystem, int aPriority) {
    if (aSystem == nullptr) {
        K::Warning("Add of a null system to `" + _name + "` ignored", "[KelScenario]");
        return nullptr;
    }
    ISystem* system = aSystem.get();
    // A queued system is returned at once, but it is in no list and has not had AddedToEngine
    // until the replay.
    if (IsLocked()) {
        _pending.push_back({KelPriorityPair<ISystem>(system, aPriority, std::move(aSystem)), PendingChange::Add});
        return system;
    }
    InsertSorted(_systems, KelPriorityPair<ISystem>(system, aPriority, aSystem));
    AddToPhase(_initializeSystems, *system, aPriority, aSystem);
    AddToPhase(_deinitializeSystems, *system, aPriority, aSystem);
    AddToPhase(_disableSystems, *system, aPriority, aSystem);
    AddToPhase(_enableSystems, *system, aPriority, aSystem);
    AddToPhase(_executeSystems, *system, aPriority, aSystem);
    AddToPhase(_executeFixedSystems, *system, aPriority, aSystem);
    AddToPhase(_executeLateSystems, *system, aPriority, aSystem);
    AddToPhase(_cleanupSystems, *system, aPriority, aSystem);
    AddToPhase(_resetSystems, *system, aPriority, aSystem);
    // Comes last, when every list holds the system, so the callback can already find it through
    // Get.
    system->AddedToEngine();
    return system;
}

std::shared_ptr<ISystem> KelBaseScenario::Remove(ISystem& aSystem) {
    // Taken before the lists are touched, because erasing the entries may drop the last other
    // reference.
    std::shared_ptr<ISystem> owner = OwnerOf(aSystem);
    if (IsLocked()) {
        // The replay ignores the priority of a removal, hence the 0; the stored owner keeps the
        // system alive until then.
        _pending.push_back({KelPriorityPair<ISystem>(&aSystem, 0, owner), PendingChange::Remove});
        return owner;
    }
    std::erase_if(_systems, [&aSystem](const KelPriorityPair<ISystem>& aEntry) { return aEntry.System == &aSystem; });
    RemoveFromPhase(_initializeSystems, aSystem);
    RemoveFromPhase(_deinitializeSystems, aSystem);
    RemoveFromPhase(_disableSystems, aSystem);
    RemoveFromPhase(_enableSystems, aSystem);
    RemoveFromPhase(_executeSystems, aSystem);
    RemoveFromPhase(_executeFixedSystems, aSystem);
    RemoveFromPhase(_executeLateSystems, aSystem);
    RemoveFromPhase(_cleanupSystems, aSystem);
    RemoveFromPhase(_resetSystems, aSystem);
    // `owner` keeps the system alive through its own RemovedFromEngine.
    aSystem.RemovedFromEngine();
    return owner;
}

void KelBaseScenario::Unlock() {
    // Resetting to zero matters for an Unlock without a Lock: a count left at -1 would make the
    // next Lock reach only 0 and lock nothing.
    if (--_lockCount <= 0) {
        _lockCount = 0;
        ApplyPending();
    }
}

void KelBaseScenario::ApplyPending() {
    // Replays only what was queued so far; a replayed system that queues more (by locking again)
    // keeps those entries for the next replay.
    const size_t count = _pending.size();
    for (size_t i = 0; i < count; ++i) {
        // Moved out of the queue first, because Add or Remove may push to _pending and reallocate
        // it. Both calls are virtual, so a derived scenario's overrides see the replayed change
        // too.
        Pending pending = std::move(_pending[i]);
        if (pending.change == PendingChange::Remove) {
            Remove(*pending.pair.System);
        } else if (pending.pair.Owner != nullptr) {
            Add(std::move(pending.pair.Owner), pending.pair.Priority);
        }
    }
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(count));
}

void KelBaseScenario::Initialize() { Walk(_initializeSystems, &IInitializeSystem::Initialize); }
void KelBaseScenario::Deinitialize() { Walk(_deinitializeSystems, &IDeinitializeSystem::Deinitialize); }
void KelBaseScenario::Reset() { Walk(_resetSystems, &IResetSystem::Reset); }

void KelBaseScenario::Execute() {
    if (_enabled) {
        Walk(_executeSystems, &IExecuteSystem::Execute);
    }
}

void KelBaseScenario::ExecuteFixed() {
    if (_enabled) {
        Walk(_executeFixedSystems, &IExecuteFixedSystem::ExecuteFixed);
    }
}

void KelBaseScenario::ExecuteLate() {
    if (_enabled) {
        Walk(_executeLateSystems, &IExecuteLateSystem::ExecuteLate);
    }
}

void KelBaseScenario::Cleanup() {
    if (_enabled) {
        Walk(_cleanupSystems, &ICleanupSystem::Cleanup);
    }
}

// The flag changes after the walk, so systems still see IsEnabled as true while their Disable
// runs. A nested scenario is itself a disable system and is switched off by the same walk.
void KelBaseScenario::Disable() {
    Walk(_disableSystems, &IDisableSystem::Disable);
    _enabled = false;
}

void KelBaseScenario::Enable() {
    Walk(_enableSystems, &IEnableSystem::Enable);
    _enabled = true;
}

} // namespace Kelmont
