#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/core/KelEvent.h"
#include "framework/tasks/KelTask.h"

namespace Kelmont::Tasks {

class KelTaskManager;
class KelTaskManagerScenario;

enum class UpdateMode { Auto = 0, Manual = 1 };

/// A weak handle on a task manager for an owner that keeps it: once the chain ends or is killed
/// the manager goes back to the pool, and the handle reads as none from then on, even when the
/// manager is handed out again to someone else.
class KelTaskHandle {
public:
    KelTaskHandle() = default;
    KelTaskHandle(KelTaskManager* aManager, uint32_t aGeneration) : _manager(aManager), _generation(aGeneration) {}

    /// The manager while it still runs the chain this handle was taken for; null afterwards.
    [[nodiscard]] KelTaskManager* Get() const;
    [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
    /// Kills the chain this handle was taken for; does nothing once that chain has ended.
    void Kill() const;

private:
    KelTaskManager* _manager = nullptr; // managers are never freed (the pool only grows)
    uint32_t _generation = 0;
};

/// A chain of steps run in order, at most one step per tick: delays, one-shot actions and
/// wait-until steps. Chains are built fluently and start as soon as the first step is appended:
///
///     KelTaskManager::Do().Delay(0.25f).InstantTask([this] { ShowNext(); }).SetUpdate(true);
///
/// A finished or killed manager goes back to a static pool: keep a `KelTaskHandle` (`GetHandle`),
/// never the reference, to act on a chain later.
class KelTaskManager {
public:
    using TaskManagerDelegate = std::function<void(KelTaskManager&)>;
    using TaskManagerCompleteDelegate = std::function<void()>;

    KelTaskManager(const KelTaskManager&) = delete; // pooled by identity
    KelTaskManager& operator=(const KelTaskManager&) = delete;

    /// An idle manager from the pool (a new one when the pool is empty), in the state of a new
    /// manager. It starts with the first step appended.
    static KelTaskManager& Do(bool aIsCycled = false);
    static KelTaskManager& GetFromPool(bool aIsCycled = false) { return Do(aIsCycled); }

    /// Raised with the manager when its chain has finished (not when it is killed).
    KelEvent<KelTaskManager&> EventFinished;

    // Building: each appends one step (the urgent forms insert it at the front) and starts.
    KelTaskManager& Delay(float aTime, bool aIgnoreCycle = false);
    KelTaskManager& UrgentDelay(float aTime, bool aIgnoreCycle = false);

    KelTaskManager& Task(typename KelTask<>::TaskProcess aProcess, bool aIgnoreCycle = false) {
        return Queue(MakeTask<KelTask<>>(std::move(aProcess), aIgnoreCycle), false);
    }
    /// `Task<T1…TN>(process, arg1 … argN [, aIgnoreCycle])`: the step's types are given explicitly.
    template <class... TArgs, class... TValues>
    requires(sizeof...(TArgs) > 0) KelTaskManager& Task(std::type_identity_t<std::function<bool(TArgs...)>> aProcess,
                                                        TValues&&... aValues) {
        return Queue(MakeArgTask<KelTask<TArgs...>, sizeof...(TArgs)>(std::move(aProcess), std::forward<TValues>(aValues)...), false);
    }
    KelTaskManager& UrgentTask(typename KelTask<>::TaskProcess aProcess, bool aIgnoreCycle = false) {
        return Queue(MakeTask<KelTask<>>(std::move(aProcess), aIgnoreCycle), true);
    }
    /// `UrgentTask<T1…TN>(process, arg1 … argN [, aIgnoreCycle])`: the step's types are given explicitly.
    template <class... TArgs, class... TValues>
    requires(sizeof...(TArgs) > 0) KelTaskManager& UrgentTask(std::type_identity_t<std::function<bool(TArgs...)>> aProcess,
                                                              TValues&&... aValues) {
        return Queue(MakeArgTask<KelTask<TArgs...>, sizeof...(TArgs)>(std::move(aProcess), std::forward<TValues>(aValues)...), true);
    }
    KelTaskManager& InstantTask(typename KelInstantTask<>::TaskProcess aProcess, bool aIgnoreCycle = false) {
        return Queue(MakeTask<KelInstantTask<>>(std::move(aProcess), aIgnoreCycle), false);
    }
    /// `InstantTask<T1…TN>(process, arg1 … argN [, aIgnoreCycle])`: the step's types are given explicitly.
    template <class... TArgs, class... TValues>
    requires(sizeof...(TArgs) > 0) KelTaskManager& InstantTask(std::type_identity_t<std::function<void(TArgs...)>> aProcess,
                                                               TValues&&... aValues) {
        return Queue(MakeArgTask<KelInstantTask<TArgs...>, sizeof...(TArgs)>(std::move(aProcess), std::forward<TValues>(aValues)...),
                     false);
    }
    KelTaskManager& UrgentInstantTask(typename KelInstantTask<>::TaskProcess aProcess, bool aIgnoreCycle = false) {
        return Queue(MakeTask<KelInstantTask<>>(std::move(aProcess), aIgnoreCycle), true);
    }
    /// `UrgentInstantTask<T1…TN>(process, arg1 … argN [, aIgnoreCycle])`: the step's types are given explicitly.
    template <class... TArgs, class... TValues>
    requires(sizeof...(TArgs) > 0) KelTaskManager& UrgentInstantTask(std::type_identity_t<std::function<void(TArgs...)>> aProcess,
                                                                     TValues&&... aValues) {
        return Queue(MakeArgTask<KelInstantTask<TArgs...>, sizeof...(TArgs)>(std::move(aProcess), std::forward<TValues>(aValues)...), true);
    }
    /// Appends (or, urgent, inserts at the front) a step made elsewhere, with its arguments set.
    KelTaskManager& Queue(std::shared_ptr<ITask> aTask, bool aUrgent);

    // Settings.
    /// True: delay steps count unscaled time. Read at every tick, so it may follow the steps.
    KelTaskManager& SetUpdate(bool aIsUnscaledTime);
    /// True: the engine's Deinitialize kills the chain (a level switch ends it).
    KelTaskManager& SetKillOnDeinitialize(bool aValue);
    KelTaskManager& SetUpdateMode(UpdateMode aUpdateMode);
    /// Replaces the one-shot completion callback.
    KelTaskManager& OnComplete(TaskManagerCompleteDelegate aCallback);
    KelTaskManager& SetCycled(bool aValue) {
        IsCycled = aValue;
        return *this;
    }
    KelTaskManager& SetPaused(bool aValue) {
        IsPaused = aValue;
        return *this;
    }

    // Control.
    /// One tick: runs the current step once, or finishes the chain when no step is left.
    void Execute();
    /// Ends the chain at once: no event, no callback; the manager goes back to the pool.
    /// A manager already in the pool is left alone.
    void Kill();
    /// Ends the current step as if it had returned true; the next one runs at the next tick.
    void Break();

    [[nodiscard]] KelTaskHandle GetHandle() { return {this, _generation}; }
    [[nodiscard]] uint32_t Generation() const { return _generation; }

    [[nodiscard]] bool IsUnscaledTime() const { return _isUnscaledTime; }
    [[nodiscard]] bool IsAutoKill() const { return true; }
    [[nodiscard]] bool IsKillOnDeinitialize() const { return _isKillOnDeinitialize; }
    [[nodiscard]] bool IsStarted() const { return _isStarted; }
    [[nodiscard]] bool IsInPool() const { return _inPool; }
    [[nodiscard]] UpdateMode GetUpdateMode() const { return _updateMode; }
    /// Pending steps, without the current one.
    [[nodiscard]] int TaskCount() const { return static_cast<int>(_queue.size()); }

    bool IsCycled = false;
    bool IsPaused = false; // a paused manager does nothing when ticked

    /// The scenario ticking managers in Auto mode; added to the engine at priority -1 on first use.
    static KelTaskManagerScenario& Scenario();
    /// Idle managers in the pool (for tests and the profiling summary).
    [[nodiscard]] static int PoolCount();

private:
    friend class KelTaskManagerScenario;
    explicit KelTaskManager(bool aIsCycled) : IsCycled(aIsCycled) {}

    template <class TTask, class TProcess, class... TValues>
    static std::shared_ptr<ITask> MakeTask(TProcess&& aProcess, bool aIgnoreCycle, TValues&&... aArgs) {
        auto task = std::make_shared<TTask>(aIgnoreCycle);
        task->SetProcess(std::forward<TProcess>(aProcess));
        if constexpr (sizeof...(TValues) > 0) {
            task->SetArguments(std::forward<TValues>(aArgs)...);
        }
        return task;
    }

    // The arguments, optionally followed by aIgnoreCycle.
    template <class TTask, size_t N, class TProcess, class... TValues>
    static std::shared_ptr<ITask> MakeArgTask(TProcess&& aProcess, TValues&&... aValues) {
        static_assert(sizeof...(TValues) == N || sizeof...(TValues) == N + 1, "pass each argument, then optionally aIgnoreCycle");
        auto values = std::forward_as_tuple(std::forward<TValues>(aValues)...);
        bool ignoreCycle = false;
        if constexpr (sizeof...(TValues) == N + 1) {
            ignoreCycle = static_cast<bool>(std::get<N>(values));
        }
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return MakeTask<TTask>(std::forward<TProcess>(aProcess), ignoreCycle, std::get<I>(std::move(values))...);
        }
        (std::make_index_sequence<N>());
    }

    std::shared_ptr<ITask> MakeDelay(float aTime, bool aIgnoreCycle);
    bool DelayProcess(float aTime);
    void Start();
    void Stop();
    void NextTask(bool aIgnoreCycle = false);
    void ResetToNew(bool aIsCycled);

    bool _isUnscaledTime = false;
    bool _isKillOnDeinitialize = false;
    bool _isStarted = false;
    bool _inPool = false;
    uint32_t _generation = 1; // advances each time the manager goes back to the pool
    UpdateMode _updateMode = UpdateMode::Auto;
    TaskManagerCompleteDelegate _completeDelegate;
    std::deque<std::shared_ptr<ITask>> _queue;
    std::shared_ptr<ITask> _currentTask;
    float _delay = 0.0f; // seconds accumulated by the running delay step
};

} // namespace Kelmont::Tasks
