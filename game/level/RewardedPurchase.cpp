#include "game/level/RewardedPurchase.h"

#include <utility>

#include "framework/ads/AdPlace.h"
#include "framework/ads/AdWrapper.h"
#include "framework/ads/IAdRewarded.h"
#include "game/core/music/MusicPlayer.h"
#include "platform/core/Time.h"

namespace Vexmire {
namespace {

Kelmont::Ads::IAdRewarded* ReadyAd() {
    if (!Kelmont::Ads::AdWrapper::IsReady())
        return nullptr;
    Kelmont::Ads::IAdRewarded* ad = Kelmont::Ads::AdWrapper::Rewarded();
    return ad != nullptr && ad->IsReady() ? ad : nullptr;
}

} // namespace

bool RewardedPurchase::IsReady() { return ReadyAd() != nullptr; }

bool RewardedPurchase::Show(const Platform::Ref<Platform::SceneComponent>& aBuyer, MusicPlayer* aMusic, std::function<void()> aGrant,
                            std::function<void()> aRefuse) {
    Kelmont::Ads::IAdRewarded* ad = ReadyAd();
    if (ad == nullptr)
        return false;
    Platform::Time::SetTimeScale(0.0f);
    if (aMusic != nullptr)
        aMusic->Pause();
    Platform::Ref<MusicPlayer> music = aMusic;
    ad->ClearCallbacks().OnClosed([aBuyer, music, grant = std::move(aGrant), refuse = std::move(aRefuse)] {
        Platform::Time::SetTimeScale(1.0f);
        if (MusicPlayer* player = music.Get())
            player->Resume();
        if (aBuyer.Get() == nullptr)
            return;
        Kelmont::Ads::IAdRewarded* closed = Kelmont::Ads::AdWrapper::IsReady() ? Kelmont::Ads::AdWrapper::Rewarded() : nullptr;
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
