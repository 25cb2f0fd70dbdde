#pragma once
#include <functional>
#include <tuple>
#include <utility>

#include "framework/tasks/ITask.h"

namespace Kelmont::Tasks {

/// What both step families share: a delegate of 0 to 5 arguments and the arguments it gets.
/// TSelf is the step class, so the fluent setters return it.
template <class TSelf, class TResult, class... TArgs>
class KelTaskStep : public ITask {
    static_assert(sizeof...(TArgs) <= 5, "a task takes at most five arguments");

public:
    using TaskProcess = std::function<TResult(TArgs...)>;

    explicit KelTaskStep(bool aIgnoreCycle) { IgnoreCycle = aIgnoreCycle; }

    TSelf& SetProcess(TaskProcess aProcess) {
        _process = std::move(aProcess);
        return static_cast<TSelf&>(*this);
    }
    template <class... TValues>
    TSelf& SetArguments(TValues&&... aArgs) {
        _args = std::tuple<TArgs...>(std::forward<TValues>(aArgs)...);
        return static_cast<TSelf&>(*this);
    }
    void Release() override {
        _process = nullptr;
        _args = std::tuple<TArgs...>();
    }

protected:
    [[nodiscard]] bool HasProcess() const { return static_cast<bool>(_process); }
    TResult Call() { return std::apply(_process, _args); }

private:
    TaskProcess _process;
    std::tuple<TArgs...> _args;
};

/// A repeating step: its delegate is called at every tick until it returns true (a wait-until
/// step).
template <class... TArgs>
class KelTask : public KelTaskStep<KelTask<TArgs...>, bool, TArgs...> {
public:
    explicit KelTask(bool aIgnoreCycle = false) : KelTaskStep<KelTask<TArgs...>, bool, TArgs...>(aIgnoreCycle) {}

    bool Execute() override { return this->HasProcess() ? this->Call() : true; }
};

/// A one-shot step: its delegate runs once and the step is done.
template <class... TArgs>
class KelInstantTask : public KelTaskStep<KelInstantTask<TArgs...>, void, TArgs...> {
public:
    explicit KelInstantTask(bool aIgnoreCycle = false) : KelTaskStep<KelInstantTask<TArgs...>, void, TArgs...>(aIgnoreCycle) {}

    bool Execute() override {
        if (this->HasProcess()) {
            this->Call();
        }
        return true;
    }
};

} // namespace Kelmont::Tasks
