/*
 * Finds or creates the scenario that ticks delayed calls and hands each new call to it. The
 * scenario is remembered by a weak pointer only, so the engine decides how long it lives, and a
 * call made after it is gone adds another.
 */
#include "framework/core/KelDelayed.h"

#include "framework/core/KelDelayedCallScenario.h"
#include "framework/core/KelEngine.h"

namespace Kelmont {
namespace {

// Owned by the scenario it was added to; expires when a replaced root is dropped with it.
std::weak_ptr<ISystem>& Current() {
    static std::weak_ptr<ISystem> scenario;
    return scenario;
}

} // namespace

KelDelayedCallScenario& KelDelayed::Scenario() {
    if (const std::shared_ptr<ISystem> current = Current().lock()) {
        return static_cast<KelDelayedCallScenario&>(*current);
    }
    KelDelayedCallScenario& scenario = KelEngine::Add<KelDelayedCallScenario>(-1);
    Current() = scenario.weak_from_this();
    return scenario;
}

std::shared_ptr<DelayedCall<>> KelDelayed::Call(float aDelay, std::function<void()> aFunc) {
    auto call = std::make_shared<DelayedCall<>>();
    call->delay = aDelay;
    call->SetProcess(std::move(aFunc));
    Schedule(call);
    return call;
}

void KelDelayed::Schedule(std::shared_ptr<DelayedCall<>> aCall) { Scenario().Add(std::move(aCall)); }

void KelDelayed::Forget(const KelDelayedCallScenario* aScenario) {
    // An expired pointer locks to null and never equals a live scenario, so a scenario that is not
    // the remembered one changes nothing when it leaves.
    if (Current().lock().get() == aScenario) {
        Current().reset();
    }
}

} // namespace Kelmont
