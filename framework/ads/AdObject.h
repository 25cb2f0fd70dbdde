#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Ref.h"
#include "platform/services/AdNetwork.h"

namespace Kelmont::Ads {

class AdWrapper;

/// What the interstitial and the rewarded ad share over the ad network: at most one loaded
/// advertisement, its request with its reset, and the reload after a failed load with a back-off
/// of 2^min(6, attempt) seconds of game time, run on the wrapper object. The network's
/// notifications hold the object weakly: one that arrives after it is gone does nothing.
/// Used inside framework/ads only.
class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    AdObject(AdWrapper& aWrapper, Platform::AdFormat aFormat, const char* aSender);
    virtual ~AdObject();
    AdObject(const AdObject&) = delete; // the network's notifications point at it
    AdObject& operator=(const AdObject&) = delete;

    /// The seconds the reload waits after the aAttempt-th failed load in a row.
    [[nodiscard]] static float BackOffSeconds(int aAttempt);
    /// The fixed name of the ad network sent with the analytics ad events.
    static constexpr const char* NetworkName = "VexmireAdNetwork";

protected:
    /// Requests the first advertisement and logs "Initialized." (after construction: it needs shared_from_this).
    void Start();
    /// Reloads when forced or not ready: drops the loaded advertisement first.
    void RequestAd(bool aForce);
    /// Detaches the handlers from the loaded advertisement, destroys it and forgets it.
    void ResetAd();
    /// Shows the loaded advertisement when ready; otherwise logs "Video not available yet.".
    void ShowAd();
    [[nodiscard]] bool IsLoaded() const { return _ad != nullptr; }
    [[nodiscard]] AdWrapper* Wrapper() const { return _wrapper.Get(); }
    [[nodiscard]] const char* Sender() const { return _sender; }
    /// Calls and clears a one-shot callback; cleared first, so the callback may set the next one.
    static void RunOnce(std::function<void()>& aSlot) {
        if (auto callback = std::exchange(aSlot, nullptr))
            callback();
    }

    virtual bool Ready() = 0;
    [[nodiscard]] virtual std::string AdUnitId() const = 0;
    /// Subscribes the object's handlers to a just loaded advertisement.
    virtual void AttachHandlers(Platform::Ad& aAd) = 0;
    /// After the advertisement is stored and its handlers attached.
    virtual void Loaded() = 0;
    virtual void LogLoadFailed(const std::string& aMessage) = 0;

    /// A handler that runs aCall on this object while it lives.
    template <class TSelf, class... TArgs>
    [[nodiscard]] auto Weakly(void (TSelf::*aCall)(TArgs...)) {
        return [weak = std::weak_ptr<AdObject>(shared_from_this()), aCall](TArgs... aArgs) {
            if (auto self = weak.lock())
                (static_cast<TSelf*>(self.get())->*aCall)(aArgs...);
        };
    }

    std::string _placeName; // the placement of the last Show
    int _retryAttempt = 0;  // failed loads in a row
    bool _isOpened = false;
    int _shownQuantity = 0;

private:
    void AdLoaded(std::shared_ptr<Platform::Ad> aAd);
    void AdFailedToLoad(const std::string& aMessage);

    Platform::Ref<AdWrapper> _wrapper;
    Platform::AdFormat _format;
    const char* _sender;
    std::shared_ptr<Platform::Ad> _ad;
};

} // namespace Kelmont::Ads
