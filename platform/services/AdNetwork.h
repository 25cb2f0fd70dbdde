#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/HandlerList.h"
#include "platform/services/Journal.h"
#include "platform/services/ServiceSchedule.h"

namespace Platform {

enum class AdFormat { Interstitial, Rewarded };

/// How the stand-in network answers for one ad unit. Times are seconds of the services' clock.
struct AdUnitBehaviour {
    double loadDelay = 0.5; // from Load to loaded or failed
    int failLoads = 0;      // the first this many loads fail
    bool alwaysFailLoad = false;
    std::string failMessage = "No fill";
    bool failShow = false; // a show fails instead of playing
    double length = 3.0;   // from shown to dismissed, unless closed first
    bool click = false;    // the viewer clicks half-way through
    bool reward = true;    // rewarded ads grant their reward when they play to the end
    std::string rewardType = "Reward";
    double rewardAmount = 1.0;
};

/// Behaviour for every ad unit, with entries by ad-unit id.
struct AdBehaviour {
    AdUnitBehaviour defaults;
    std::map<std::string, AdUnitBehaviour> units;

    [[nodiscard]] const AdUnitBehaviour& For(const std::string& aAdUnitId) const;
    /// {"defaults": {"loadDelay": 0.5, …}, "units": {"<ad unit id>": {…}}}; faulty values keep
    /// their defaults with a warning naming aSourceName.
    [[nodiscard]] static AdBehaviour FromJsonText(const std::string& aText, const std::string& aSourceName);
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

class AdNetwork;

/// One loaded advertisement. Events arrive on the main thread during AdNetwork::Update.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    Ad(AdNetwork& aNetwork, AdFormat aFormat, std::string aAdUnitId, int aSerial)
        : _network(&aNetwork), _format(aFormat), _adUnitId(std::move(aAdUnitId)), _serial(aSerial) {}
    Ad(const Ad&) = delete; // the network's schedule points at it
    Ad& operator=(const Ad&) = delete;

    [[nodiscard]] AdFormat Format() const { return _format; }
    [[nodiscard]] const std::string& AdUnitId() const { return _adUnitId; }
    /// Plays the advertisement (once; a second Show fails to show).
    void Show();
    [[nodiscard]] bool IsShowing() const { return _showing; }
    /// When it was shown, on the network's clock (seconds); 0 before.
    [[nodiscard]] double ShownAt() const { return _shownAt; }
    /// Detaches every handler and forgets the advertisement; nothing more is raised.
    void Destroy();

    HandlerList<> EventShown;
    HandlerList<> EventImpression;
    HandlerList<> EventClicked;
    HandlerList<const std::string&> EventFailedToShow;
    HandlerList<const AdReward&> EventRewarded;
    HandlerList<> EventDismissed;

private:
    friend class AdNetwork;
    AdNetwork* _network;
    AdFormat _format;
    std::string _adUnitId;
    int _serial;
    bool _shown = false;
    bool _showing = false;
    bool _destroyed = false;
    bool _rewardDue = false;
    double _shownAt = 0.0;
};

/// The stand-in ad network: loads interstitial and rewarded ads by ad-unit id with the delays,
/// failures, length and reward its behaviour gives, and records every call and event in the
/// journal (service "Ads"). While an ad plays, an AdCard shows it as a full-screen card whose
/// close area calls CloseShowing and whose other parts call ClickShowing.
class AdNetwork {
public:
    using LoadedHandler = std::function<void(std::shared_ptr<Ad>)>;
    using FailedHandler = std::function<void(const std::string& aMessage)>;

    explicit AdNetwork(Journal* aJournal = nullptr); // nullptr: Journal::Instance()
    [[nodiscard]] static AdNetwork& Instance();

    void SetBehaviour(AdBehaviour aBehaviour) { _behaviour = std::move(aBehaviour); }
    [[nodiscard]] const AdBehaviour& Behaviour() const { return _behaviour; }
    void SetUserConsent(bool aConsent);
    [[nodiscard]] bool UserConsent() const { return _consent; }

    /// Starts loading; exactly one handler runs, during a later Update.
    void Load(AdFormat aFormat, const std::string& aAdUnitId, LoadedHandler aLoaded, FailedHandler aFailed);
    /// Advances the network's clock to aNow (unscaled seconds) and delivers what is due.
    void Update(double aNow);
    /// The network's clock: the time of the last Update.
    [[nodiscard]] double Now() const { return _now; }
    /// The viewer closes the playing ad (the card's close area). A rewarded ad closed before its
    /// end grants nothing.
    void CloseShowing();
    /// The viewer presses the playing ad away from its close area: the ad's click.
    void ClickShowing();
    /// Back to a fresh process's network: nothing loading or playing, default behaviour, no consent (tests).
    void Reset();
    /// The ad playing now; none when none plays.
    [[nodiscard]] std::shared_ptr<Ad> ShowingAd() const { return _showing.lock(); }

private:
    friend class Ad;
    void StartShow(const std::shared_ptr<Ad>& aAd);
    void Dismiss(const std::shared_ptr<Ad>& aAd, bool aPlayedToEnd);
    void Note(const char* aName, const Ad& aAd, JournalFields aExtra = {});

    Journal* _journal;
    AdBehaviour _behaviour;
    ServiceSchedule _schedule;
    std::map<std::string, int> _loadsPerUnit;
    std::weak_ptr<Ad> _showing;
    double _now = 0.0;
    int _serial = 0;
    bool _consent = false;
};

[[nodiscard]] std::string_view ToString(AdFormat aFormat);

} // namespace Platform
