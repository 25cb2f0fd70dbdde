#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/ISystem.h"
#include "framework/core/KelPriorityPair.h"
#include "framework/core/SystemPhases.h"
#include "platform/core/Random.h"

namespace Kelmont {

/// A named container of systems that is itself a system, so scenarios nest. For each phase it keeps
/// the list of its systems taking part in that phase, ordered by ascending priority (equal
/// priorities in order of adding), and runs a phase from the last entry to the first: the highest
/// priority first, and of equal priorities the one added last first.
///
/// A walk re-reads the live list at every step, so systems added or removed by a running system
/// take effect at once. Whatever a system does to the list, a walk never reads past its end and
/// never runs an entry twice.
///
/// While locked, `Add` and `Remove` are queued and replayed in order by the last `Unlock`.
/// Systems are shared: the scenario keeps each one alive while it is listed.
class KelBaseScenario : public ISystem,
                        public IInitializeSystem,
                        public IDeinitializeSystem,
                        public IExecuteSystem,
                        public IExecuteFixedSystem,
                        public IExecuteLateSystem,
                        public ICleanupSystem,
                        public IEnableSystem,
                        public IDisableSystem,
                        public IResetSystem {
public:
    enum class PendingChange { Add = 0, Remove = 1 };

    explicit KelBaseScenario(std::string aName);
    ~KelBaseScenario() override = default;
    KelBaseScenario(const KelBaseScenario&) = delete; // systems are listed by identity
    KelBaseScenario& operator=(const KelBaseScenario&) = delete;

    /// Adds a system with a priority (higher runs earlier) and calls its `AddedToEngine`. No
    /// duplicate check: a system added twice is listed, and runs, twice. A null system is
    /// skipped with a warning. Returns the system.
    virtual ISystem* Add(std::shared_ptr<ISystem> aSystem, int aPriority = 0);

    /// Creates a T with its parameterless constructor and adds it. The reference stays valid while
    /// the scenario lists it.
    template <class T>
    T& Add(int aPriority = 0) {
        static_assert(std::is_base_of_v<ISystem, T>, "a system implements ISystem");
        auto system = std::make_shared<T>();
        T& result = *system;
        Add(std::shared_ptr<ISystem>(std::move(system)), aPriority);
        return result;
    }

    /// Deletes every entry of this system and calls its `RemovedFromEngine`, also when it was not
    /// listed. Returns the owning pointer, so the caller may keep the system alive (null when the
    /// system was not held through a shared pointer).
    virtual std::shared_ptr<ISystem> Remove(ISystem& aSystem);

    /// Removes the system `Get<T>` finds; null when there is none.
    template <class T>
    std::shared_ptr<T> Remove() {
        T* found = Get<T>();
        if (found == nullptr) {
            return nullptr;
        }
        return std::dynamic_pointer_cast<T>(Remove(static_cast<ISystem&>(*found)));
    }

    /// The first system (lowest priority; of equal ones the earliest added) that is a T or derives
    /// from it; null when there is none. Nested scenarios are not searched. The pointer stays valid
    /// while the scenario lists the system.
    template <class T>
    [[nodiscard]] T* Get() const {
        for (const auto& entry : _systems) {
            if (auto* found = dynamic_cast<T*>(entry.System)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    [[nodiscard]] bool TryGet(T*& aResult) const {
        aResult = Get<T>();
        return aResult != nullptr;
    }

    void Lock() { ++_lockCount; }
    void Unlock();
    void ApplyPending();
    [[nodiscard]] bool IsLocked() const { return _lockCount > 0; }
    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    [[nodiscard]] const std::string& Name() const { return _name; }

    /// Every system, by ascending priority.
    [[nodiscard]] const std::vector<KelPriorityPair<ISystem>>& Systems() const { return _systems; }
    [[nodiscard]] int SystemsCount() const { return static_cast<int>(_systems.size()); }
    [[nodiscard]] int InitializeSystemsCount() const { return static_cast<int>(_initializeSystems.size()); }
    [[nodiscard]] int ExecuteSystemsCount() const { return static_cast<int>(_executeSystems.size()); }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Initialize() override;
    void Deinitialize() override;
    void Execute() override;
    void ExecuteFixed() override;
    void ExecuteLate() override;
    void Cleanup() override;
    /// Walks the disable systems, then the scenario is disabled: Execute, ExecuteFixed, ExecuteLate
    /// and Cleanup do nothing until `Enable`.
    void Disable() override;
    void Enable() override;
    void Reset() override;

protected:
    /// Runs aMethod of every entry of aList, last to first, re-reading the live list at each step.
    template <class I>
    void Walk(std::vector<KelPriorityPair<I>>& aList, void (I::*aMethod)());

    /// The same walk, with aCall(system) in place of the method call; the debug scenario times it.
    template <class I, class F>
    void WalkWith(std::vector<KelPriorityPair<I>>& aList, F&& aCall);

    std::vector<KelPriorityPair<IInitializeSystem>>& InitializeList() { return _initializeSystems; }
    std::vector<KelPriorityPair<IExecuteSystem>>& ExecuteList() { return _executeSystems; }

private:
    struct Pending {
        KelPriorityPair<ISystem> pair;
        PendingChange change;
    };

    int _lockCount = 0;
    bool _enabled = true;
    std::vector<KelPriorityPair<ISystem>> _systems;
    std::vector<KelPriorityPair<IInitializeSystem>> _initializeSystems;
    std::vector<KelPriorityPair<IDeinitializeSystem>> _deinitializeSystems;
    std::vector<KelPriorityPair<IExecuteSystem>> _executeSystems;
    std::vector<KelPriorityPair<IExecuteFixedSystem>> _executeFixedSystems;
    std::vector<KelPriorityPair<IExecuteLateSystem>> _executeLateSystems;
    std::vector<KelPriorityPair<IEnableSystem>> _enableSystems;
    std::vector<KelPriorityPair<IDisableSystem>> _disableSystems;
    std::vector<KelPriorityPair<ICleanupSystem>> _cleanupSystems;
    std::vector<KelPriorityPair<IResetSystem>> _resetSystems;
    std::vector<Pending> _pending;
    std::uint64_t _walkCount = 0;
    std::string _name;
};

template <class I>
void KelBaseScenario::Walk(std::vector<KelPriorityPair<I>>& aList, void (I::*aMethod)()) {
    WalkWith(aList, [aMethod](I* aSystem) { (aSystem->*aMethod)(); });
}

template <class I, class F>
void KelBaseScenario::WalkWith(std::vector<KelPriorityPair<I>>& aList, F&& aCall) {
    // The list is in ascending priority, walked from its end. Systems run by this walk may add or
    // remove entries, so the next one is found afresh each turn: the systems already run form the
    // top of the list, and the next to run is the one just below the lowest of them. An entry added
    // below still gets its turn, none is run twice, and one added above (its turn passed) waits for
    // the next walk.
    const std::uint64_t stamp = ++_walkCount;
    for (;;) {
        std::size_t bound = aList.size();
        for (std::size_t index = 0; index < aList.size(); ++index) {
            if (aList[index].WalkStamp == stamp) {
                bound = index;
                break;
            }
        }
        if (bound == 0) {
            return;
        }
        auto& entry = aList[bound - 1];
        entry.WalkStamp = stamp;
        // Hold the system: it may remove itself, dropping the scenario's reference, while it runs.
        const std::shared_ptr<ISystem> keepAlive = entry.Owner;
        Platform::Random* stream = keepAlive != nullptr ? keepAlive->RandomStream() : nullptr;
        if (stream == nullptr) {
            aCall(entry.System);
            continue;
        }
        const Platform::Random::StreamDraws draws(*stream);
        aCall(entry.System);
    }
}

} // namespace Kelmont
