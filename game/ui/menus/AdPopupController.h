#pragma once
#include <cstdint>
#include <string>

#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/AdPopupView.h"

namespace Kelmont::Ads {
class IAdInterstitial;
class IAdRewarded;
} // namespace Kelmont::Ads

namespace Vexmire {

class Game;
class TextLoader;

/// The notice over a playing advertisement. Once added to the Menu scenario (after the ad wrapper
/// woke) it follows the opened and closed events of the wrapper's two ads by itself: an opened advertisement shows the popup with its
/// kind and a countdown of the nominal advertisement length, a closed one hides it. The boot does
/// not add it.
class AdPopupController : public ScreenController<AdPopupView> {
public:
    Game* game = nullptr;             // injected
    TextLoader* textLoader = nullptr; // injected

    AdPopupController() : ScreenController("AdPopupView") {}

    AdPopupController& SetDescription(const std::string& aText);
    AdPopupController& SetTimerFormat(const std::string& aFormat);
    AdPopupController& EnableTimer(bool aEnabled);

    void InterstitialOpenHandler();
    void InterstitialCloseHandler();
    void RewardedOpenHandler();
    void RewardedCloseHandler();

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    static void Describe(Platform::TypeBuilder<AdPopupController>& aType);

private:
    void Open(const char* aDescription);

    Kelmont::Ads::IAdInterstitial* _interstitial = nullptr; // subscribed to; owned by the ad wrapper
    Kelmont::Ads::IAdRewarded* _rewarded = nullptr;         // subscribed to; owned by the ad wrapper
    uint64_t _interstitialOpened = 0;
    uint64_t _interstitialClosed = 0;
    uint64_t _rewardedOpened = 0;
    uint64_t _rewardedClosed = 0;
};

} // namespace Vexmire
