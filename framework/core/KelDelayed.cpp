#include "framework/core/KelDelayed.h"

#include "framework/core/KelDelayedCallScenario.h"
#include "framework/core/KelEngine.h"

namespace Kelmont {
namespace {

KelDelayedCallScenario*& Current() {
    static KelDelayedCallScenario* scenario = nullptr; // owned by the scenario it was added to
    return scenario;
}

} // namespace

KelDelayedCallScenario& KelDelayed::Scenario() {
    if (Current() == nullptr) {
        Current() = &KelEngine::Add<KelDelayedCallScenario>(-1);
    }
    return *Current();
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
    if (Current() == aScenario) {
        Current() = nullptr;
    }
}

} // namespace Kelmont
