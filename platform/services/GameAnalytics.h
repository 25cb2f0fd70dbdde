#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/HandlerList.h"
#include "platform/services/Journal.h"
#include "platform/services/ServiceSchedule.h"

namespace Platform {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

[[nodiscard]] std::string_view ToString(ProgressionStatus aStatus);
[[nodiscard]] std::string_view ToString(AdAction aAction);
[[nodiscard]] std::string_view ToString(AdType aType);
[[nodiscard]] std::string_view ToString(TrackingAuthorization aAnswer);

/// How the stand-in answers: the tracking-authorisation answer and the remote values with their timing.
struct AnalyticsBehaviour {
    TrackingAuthorization trackingAnswer = TrackingAuthorization::Authorized;
    double authorizationDelay = 0.5; // seconds from the request to the answer
    double remoteReadyDelay = 1.0;   // seconds from Initialize until the remote values are ready
    std::map<std::string, std::string> remoteValues;
    struct RemoteUpdate {
        double after = 0.0; // seconds after the values became ready
        std::map<std::string, std::string> values;
    };
    std::vector<RemoteUpdate> remoteUpdates;

    /// {"trackingAuthorization": "Authorized", "authorizationDelay": 0.5,
    ///  "remoteConfig": {"readyDelay": 1, "values": {"ad_delay": "30"}, "updates": [{"after": 5, "values": {…}}]}};
    /// faulty parts keep their defaults with a warning naming aSourceName.
    [[nodiscard]] static AnalyticsBehaviour FromJsonText(const std::string& aText, const std::string& aSourceName);
};

/// The stand-in game-analytics SDK. Every call and event lands in the journal (service "Analytics").
/// Events are accepted only after Initialize, as the real service does; earlier ones are recorded
/// as "Dropped". Time is the services' clock given to Update (unscaled seconds).
class GameAnalytics {
public:
    explicit GameAnalytics(Journal* aJournal = nullptr); // nullptr: Journal::Instance()
    [[nodiscard]] static GameAnalytics& Instance();

    void SetBehaviour(AnalyticsBehaviour aBehaviour) { _behaviour = std::move(aBehaviour); }
    void Initialize();
    [[nodiscard]] bool IsInitialized() const { return _initialized; }
    /// The answer arrives during a later Update, once.
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> aListener);

    void NewDesignEvent(const std::string& aEventId);
    void NewDesignEvent(const std::string& aEventId, float aValue);
    void NewProgressionEvent(ProgressionStatus aStatus, const std::string& aProgression1, const std::string& aProgression2,
                             const std::string& aProgression3, std::optional<int> aScore = std::nullopt);
    void NewAdEvent(AdAction aAction, AdType aType, const std::string& aSdkName, const std::string& aPlacement,
                    std::optional<int64_t> aDurationMs = std::nullopt);
    /// Ad timers by key: they count the services' clock while running.
    void StartTimer(const std::string& aKey);
    void PauseTimer(const std::string& aKey);
    void ResumeTimer(const std::string& aKey);
    /// Milliseconds counted, 0 for an unknown key; the timer is gone afterwards.
    int64_t StopTimer(const std::string& aKey);
    /// Custom dimensions 1 to 3.
    void SetCustomDimension(int aIndex, const std::string& aValue);
    [[nodiscard]] std::string CustomDimension(int aIndex) const;

    [[nodiscard]] bool IsRemoteConfigsReady() const { return _remoteReady; }
    [[nodiscard]] std::string GetRemoteConfigsValueAsString(const std::string& aKey, const std::string& aDefault = {}) const;
    /// Every remote value as one JSON object text.
    [[nodiscard]] std::string GetRemoteConfigsContentAsString() const;
    HandlerList<> EventRemoteConfigsUpdated;

    void Update(double aNow);
    /// Back to a fresh process's service: not initialised, no remote values, timers or
    /// subscribers, default behaviour (tests).
    void Reset();

private:
    struct Timer {
        double counted = 0.0;
        double runningSince = 0.0;
        bool running = true;
    };
    bool Accept(const char* aName, JournalFields& aFields);

    Journal* _journal;
    AnalyticsBehaviour _behaviour;
    ServiceSchedule _schedule;
    bool _initialized = false;
    bool _remoteReady = false;
    std::map<std::string, std::string> _remote;
    std::map<std::string, Timer> _timers;
    std::string _dimensions[3];
    double _now = 0.0;
};

/// The stand-in second analytics SDK: named events with optional parameters (service "Metrics").
class Metrics {
public:
    explicit Metrics(Journal* aJournal = nullptr);
    [[nodiscard]] static Metrics& Instance();
    void ReportEvent(const std::string& aName);
    void ReportEvent(const std::string& aName, const std::map<std::string, std::string>& aParameters);

private:
    Journal* _journal;
};

} // namespace Platform
