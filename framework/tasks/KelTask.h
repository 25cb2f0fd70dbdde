#pragma once
#include <functional>
#include <tuple>
#include <utility>

#include "framework/tasks/ITask.h"

namespace Kelmont::Tasks {

/// A repeating step with 0 to 5 arguments: its delegate is called at every tick until it
/// returns true (a wait-until step).
template <class... TArgs>
class KelTask : public ITask {
    static_assert(sizeof...(TArgs) <= 5, "a task takes at most five arguments");

public:
    using TaskProcess = std::function<bool(TArgs...)>;

    explicit KelTask(bool aIgnoreCycle = false) { IgnoreCycle = aIgnoreCycle; }

    KelTask& SetProcess(TaskProcess aProcess) {
        _process = std::move(aProcess);
        return *this;
    }
    template <class... TValues>
    KelTask& SetArguments(TValues&&... aArgs) {
        _args = std::tuple<TArgs...>(std::forward<TValues>(aArgs)...);
        return *this;
    }

    bool Execute() override { return _process ? std::apply(_process, _args) : true; }
    void Release() override {
        _process = nullptr;
        _args = std::tuple<TArgs...>();
    }

private:
    TaskProcess _process;
    std::tuple<TArgs...> _args;
};

/// A one-shot step with 0 to 5 arguments: its delegate runs once and the step is done.
template <class... TArgs>
class KelInstantTask : public ITask {
    static_assert(sizeof...(TArgs) <= 5, "a task takes at most five arguments");

public:
    using TaskProcess = std::function<void(TArgs...)>;

    explicit KelInstantTask(bool aIgnoreCycle = false) { IgnoreCycle = aIgnoreCycle; }

    KelInstantTask& SetProcess(TaskProcess aProcess) {
        _process = std::move(aProcess);
        return *this;
    }
    template <class... TValues>
    KelInstantTask& SetArguments(TValues&&... aArgs) {
        _args = std::tuple<TArgs...>(std::forward<TValues>(aArgs)...);
        return *this;
    }

    bool Execute() override {
        if (_process) {
            std::apply(_process, _args);
        }
        return true;
    }
    void Release() override {
        _process = nullptr;
        _args = std::tuple<TArgs...>();
    }

private:
    TaskProcess _process;
    std::tuple<TArgs...> _args;
};

} // namespace Kelmont::Tasks
