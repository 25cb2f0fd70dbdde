#pragma once
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "framework/core/ISystem.h"

namespace Kelmont {

class KelDelayedCallScenario;

template <class... TArgs>
class DelayedCall;

/// One action run once after a delay, in game time or in unscaled time. Made by `KelDelayed::Call`
/// and ticked by the delayed-call scenario; the setters return the call, so they chain:
///
///     KelDelayed::Call(0.25f, [this] { ShowNext(); })->SetUpdate(true);
///
/// A killed call never runs, even when it is killed while the scenario is walking its calls.
template <>
class DelayedCall<> {
public:
    DelayedCall() = default;
    virtual ~DelayedCall() = default;
    DelayedCall(const DelayedCall&) = delete; // the scenario lists calls by identity
    DelayedCall& operator=(const DelayedCall&) = delete;

    float delay = 0.0f; // seconds left; the action runs when it reaches zero or below

    [[nodiscard]] bool IsUnscaledTime() const { return _isUnscaledTime; }
    [[nodiscard]] bool IsKillOnDeinitialize() const { return _isKillOnDeinitialize; }
    /// True once the action has run or the call was killed: it will not run (again).
    [[nodiscard]] bool IsFinished() const { return _isFinished; }

    /// True: counts unscaled frame time, so the call runs while the game's time scale is 0.
    DelayedCall& SetUpdate(bool aIsUnscaledTime) {
        _isUnscaledTime = aIsUnscaledTime;
        return *this;
    }
    /// True: the engine's Deinitialize drops the call unrun (a level switch ends it).
    DelayedCall& SetKillOnDeinitialize(bool aValue) {
        _isKillOnDeinitialize = aValue;
        return *this;
    }
    void SetProcess(std::function<void()> aProcess) { _process = std::move(aProcess); }

    /// Drops the call unrun. A call that has already run or been killed is left alone.
    void Kill();

    /// Counts aDeltaTime down and runs the action when the delay is used up. True when the call is
    /// finished (ran now, ran before, or was killed).
    virtual bool Update(float aDeltaTime) {
        if (_isFinished) {
            return true;
        }
        delay -= aDeltaTime;
        if (delay > 0.0f) {
            return false;
        }
        _isFinished = true;
        Run();
        ClearProcess();
        return true;
    }

protected:
    virtual void Run() {
        if (_process) {
            // Moved out first: the action may replace the process of its own call.
            auto process = std::move(_process);
            process();
        }
    }
    virtual void ClearProcess() { _process = nullptr; }

private:
    friend class KelDelayedCallScenario;

    std::function<void()> _process;
    bool _isUnscaledTime = false;
    bool _isKillOnDeinitialize = false;
    bool _isFinished = false;
    std::weak_ptr<ISystem> _scenario; // the scenario that ticks it; not owned
};

/// A call whose action takes one to four arguments, stored when the call is made.
template <class... TArgs>
class DelayedCall : public DelayedCall<> {
    static_assert(sizeof...(TArgs) >= 1 && sizeof...(TArgs) <= 4, "a delayed call takes up to four arguments");

public:
    void SetProcess(std::function<void(TArgs...)> aProcess) { _process = std::move(aProcess); }
    void SetArgumens(TArgs... aArgs) { _args = std::tuple<TArgs...>(std::move(aArgs)...); }

protected:
    void Run() override {
        if (_process) {
            auto process = std::move(_process);
            std::apply(process, _args);
        }
    }
    void ClearProcess() override { _process = nullptr; }

private:
    std::function<void(TArgs...)> _process;
    std::tuple<TArgs...> _args{};
};

} // namespace Kelmont
