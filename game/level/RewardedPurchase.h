#pragma once
#include <functional>

#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

class MusicPlayer;

/// A purchase paid by watching the rewarded ad (placement "gold_chest"), the one order every shop
/// object follows: play stops (time scale 0, music paused), the ad's callbacks are cleared, one
/// closed callback is registered and the ad is shown; when it closes, play resumes (time scale 1,
/// music resumed) and the purchase is granted only if the ad reports a reward.
///
/// The closed callback holds the buyer weakly: a buyer destroyed while the ad plays is neither
/// granted nor refused, but play still resumes.
struct RewardedPurchase {
    /// Whether a rewarded ad is ready to show: false while the ad wrapper has not woken and while
    /// an ad shown for a purchase has not closed (a second call then buys nothing).
    [[nodiscard]] static bool IsReady();

    /// Shows the ad for aBuyer. On close: aGrant with a reward, aRefuse without one, each only while
    /// aBuyer lives. False, with nothing done, when no ad is ready.
    static bool Show(const Platform::Ref<Platform::SceneComponent>& aBuyer, MusicPlayer* aMusic, std::function<void()> aGrant,
                     std::function<void()> aRefuse);
};

} // namespace Vexmire
