/*
 * Lets one rewarded-ad purchase run at a time, tracked by the ad pointer that Playing() keeps for
 * the whole program. Show sets that pointer before the ad starts, and the closed callback clears
 * it again; in between, ReadyAd turns down further purchases on the same ad.
 */
#include "game/level/RewardedPurchase.h"

#include <utility>

#include "framework/ads/AdPlace.h"
#include "framework/ads/AdWrapper.h"
#include "framework/ads/IAdRewarded.h"
#include "game/core/music/MusicPlayer.h"
#include "platform/core/Time.h"

namespace Vexmire {
namespace {

// The ad a purchase is waiting on; none while no purchase is.
Kelmont::Ads::IAdRewarded*& Playing() {
    static Kelmont::Ads::IAdRewarded* ad = nullptr;
    return ad;
}

Kelmont::Ads::IAdRewarded* CurrentAd() { return Kelmont::Ads::AdWrapper::IsReady() ? Kelmont::Ads::AdWrapper::Rewarded() : nullptr; }

// The rewarded ad when it is ready and no purchase waits on it.
Kelmont::Ads::IAdRewarded* ReadyAd() {
    Kelmont::Ads::IAdRewarded* ad = CurrentAd();
    if (ad == nullptr || !ad->IsReady())
        return nullptr;
    return Playing() == ad ? nullptr : ad;
}

} // namespace

bool RewardedPurchase::IsReady() { return ReadyAd() != nullptr; }

bool RewardedPurchase::Show(const Platform::Ref<Platform::SceneComponent>& aBuyer, MusicPlayer* aMusic, std::function<void()> aGrant,
                            std::function<void()> aRefuse) {
    Kelmont::Ads::IAdRewarded* ad = ReadyAd();
    if (ad == nullptr)
        return false;
    Playing() = ad;
    Platform::Time::SetTimeScale(0.0f);
    if (aMusic != nullptr)
        aMusic->Pause();
    // The player may be destroyed while the ad is up, so the callback keeps this handle and checks
    // it on close instead of holding the raw pointer.
    Platform::Ref<MusicPlayer> music = aMusic;
    ad->ClearCallbacks().OnClosed([aBuyer, music, grant = std::move(aGrant), refuse = std::move(aRefuse)] {
        // Cleared before the grant or refusal runs, so that either one may start a new purchase.
        Playing() = nullptr;
        Platform::Time::SetTimeScale(1.0f);
        if (MusicPlayer* player = music.Get())
            player->Resume();
        if (aBuyer.Get() == nullptr)
            return;
        // Asked for again on close: if the wrapper is no longer ready there is no ad to report a
        // reward, and the purchase is refused.
        Kelmont::Ads::IAdRewarded* closed = CurrentAd();
        if (closed != nullptr && closed->HasReward()) {
            if (grant)
                grant();
        } else if (refuse) {
            refuse();
        }
    });
    ad->Show(Kelmont::Ads::AdPlace::GoldChest);
    return true;
}

} // namespace Vexmire
