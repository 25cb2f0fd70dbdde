#include "framework/tweening/KelTweeningScenario.h"

#include <algorithm>

#include "framework/tweening/KelTween.h"
#include "platform/core/Time.h"

namespace Kelmont::Tweening {

void KelTweeningScenario::Add(std::shared_ptr<ITween> aTween) {
    if (aTween) {
        _tweens.push_back(std::move(aTween));
    }
}

void KelTweeningScenario::Remove(ITween& aTween) {
    const auto found = std::find_if(_tweens.begin(), _tweens.end(), [&aTween](const auto& aItem) { return aItem.get() == &aTween; });
    if (found != _tweens.end()) {
        _tweens.erase(found);
    }
}

void KelTweeningScenario::KillAll() {
    while (!_tweens.empty()) {
        const std::shared_ptr<ITween> last = _tweens.back();
        last->Kill(false);
        if (!_tweens.empty() && _tweens.back() == last) {
            _tweens.pop_back(); // a tween that did not leave by itself
        }
    }
}

void KelTweeningScenario::AddedToEngine() {
    KelScenario::AddedToEngine();
    _tweens.clear();
}

void KelTweeningScenario::RemovedFromEngine() {
    KelScenario::RemovedFromEngine();
    _tweens.clear();
}

bool KelTweeningScenario::IsListed(const ITween* aTween) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [aTween](const auto& aItem) { return aItem.get() == aTween; });
}

void KelTweeningScenario::Execute() {
    KelScenario::Execute();
    const float scaled = Platform::Time::DeltaTime();
    const float unscaled = Platform::Time::UnscaledDeltaTime();
    // The walk holds the tweens it started with: a tween that ends mid-tick stays alive until its
    // tick returns, one killed by another's callback is passed over, one made meanwhile waits.
    _walk = _tweens;
    for (auto tween = _walk.rbegin(); tween != _walk.rend(); ++tween) {
        if (IsListed(tween->get())) {
            (*tween)->Execute((*tween)->IsUnscaledTime() ? unscaled : scaled);
        }
    }
    _walk.clear();
}

void KelTweeningScenario::Deinitialize() {
    KelScenario::Deinitialize();
    std::vector<std::shared_ptr<ITween>> tweens = _tweens;
    for (auto tween = tweens.rbegin(); tween != tweens.rend(); ++tween) {
        if ((*tween)->IsKillOnDeinitialize() && IsListed(tween->get())) {
            (*tween)->Kill(false);
        }
    }
}

} // namespace Kelmont::Tweening
