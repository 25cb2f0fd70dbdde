#pragma once
#include <functional>
#include <memory>

#include "framework/core/DelayedCall.h"

namespace Kelmont {

class KelDelayedCallScenario;

/// One-shot delayed calls: `Call(seconds, action, args...)` runs the action once after the delay,
/// counted in game time (or in unscaled time after `SetUpdate(true)`). The calls are ticked by the
/// "Delayed Call Scenario", added to the engine at priority -1 on first use, so a call made by a
/// higher-priority system this frame is already ticked this frame.
///
/// The returned handle may be kept to `Kill` the call; it stays valid after the call has run.
class KelDelayed {
public:
    KelDelayed() = delete;

    /// The scenario ticking the calls; created and added to the engine on first use (and again
    /// after the engine dropped it).
    static KelDelayedCallScenario& Scenario();

    static std::shared_ptr<DelayedCall<>> Call(float aDelay, std::function<void()> aFunc);

    template <class... TArgs>
    static std::shared_ptr<DelayedCall<std::decay_t<TArgs>...>> Call(float aDelay, std::function<void(std::decay_t<TArgs>...)> aFunc,
                                                                     TArgs&&... aArgs) {
        auto call = std::make_shared<DelayedCall<std::decay_t<TArgs>...>>();
        call->delay = aDelay;
        call->SetProcess(std::move(aFunc));
        call->SetArgumens(std::forward<TArgs>(aArgs)...);
        Schedule(call);
        return call;
    }

private:
    friend class KelDelayedCallScenario;
    static void Schedule(std::shared_ptr<DelayedCall<>> aCall);
    static void Forget(const KelDelayedCallScenario* aScenario);
};

} // namespace Kelmont
