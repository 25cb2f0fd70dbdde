/*
 * Turns analytics calls into journal entries and plays back a prepared tracking answer and remote
 * values. Design, progression and ad events pass through Accept, which records them as dropped
 * until Initialize has run; timers, custom dimensions and the tracking request skip that gate.
 * Initialize queues the arrival of the remote values, which in turn queues their later updates.
 * Update moves the one clock that the timers and the schedule share, then runs what is due.
 * Metrics stands apart: it has no clock and no gate and records at once.
 */
#include "platform/services/GameAnalytics.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/core/LogSink.h"

namespace Platform {
namespace {

void Warn(const std::string& aText) { LogSink::Write(LogSeverity::Warning, "[GameAnalytics] " + aText); }

// Flattens a JSON object into text values; anything but an object gives an empty map, and nested
// objects, arrays and nulls are skipped one by one with a warning.
std::map<std::string, std::string> ReadValues(const nlohmann::json& aObject, const std::string& aSource) {
    std::map<std::string, std::string> values;
    if (!aObject.is_object())
        return values;
    for (const auto& [key, value] : aObject.items()) {
        if (value.is_string()) {
            // Taken with get, because dump would keep the quotation marks around the text; for 30
            // or true, dump gives just "30" or "true".
            values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            values[key] = value.dump(); // remote values always arrive as text
        } else {
            Warn("`" + aSource + "`: remote value `" + key + "` is neither text, number nor true/false; skipped");
        }
    }
    return values;
}

std::string Number(double aValue) { return nlohmann::json(aValue).dump(); }

} // namespace

std::string_view ToString(ProgressionStatus aStatus) {
    switch (aStatus) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the enumerators.
    return "Start";
}

std::string_view ToString(AdAction aAction) {
    // Indexed by the enumerator's value, so the order must match AdAction: Clicked is 0 and Loaded
    // is 5. A new enumerator needs its name at the same position, or the lookup returns the wrong
    // name or reads past the end.
    static const char* names[] = {"Clicked", "Show", "FailedShow", "RewardReceived", "Request", "Loaded"};
    return names[static_cast<int>(aAction)];
}

std::string_view ToString(AdType aType) {
    // Kept in the order of AdType, for the same reason as the names of AdAction.
    static const char* names[] = {"Video", "RewardedVideo", "Playable", "Interstitial", "OfferWall", "Banner"};
    return names[static_cast<int>(aType)];
}

std::string_view ToString(TrackingAuthorization aAnswer) {
    // Follows the order of TrackingAuthorization. FromJsonText compares against these names, so
    // changing a spelling also changes which behaviour files are understood.
    static const char* names[] = {"NotDetermined", "Restricted", "Denied", "Authorized"};
    return names[static_cast<int>(aAnswer)];
}

AnalyticsBehaviour AnalyticsBehaviour::FromJsonText(const std::string& aText, const std::string& aSourceName) {
    AnalyticsBehaviour behaviour;
    // Malformed text yields a discarded value here instead of an exception.
    const nlohmann::json document = nlohmann::json::parse(aText, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Warn("`" + aSourceName + "` is not a JSON object; default analytics behaviour used");
        return behaviour;
    }
    if (document.contains("trackingAuthorization")) {
        // An answer that is not text becomes one that matches no name, so it ends in the same
        // warning as a misspelt one.
        const std::string answer =
            document["trackingAuthorization"].is_string() ? document["trackingAuthorization"].get<std::string>() : "";
        bool known = false;
        for (auto candidate : {TrackingAuthorization::NotDetermined, TrackingAuthorization::Restricted, TrackingAuthorization::Denied,
                               TrackingAuthorization::Authorized}) {
            // The comparison is exact, including upper and lower case.
            if (answer == ToString(candidate)) {
                behaviour.trackingAnswer = candidate;
                known = true;
            }
        }
        if (!known)
            Warn("`" + aSourceName + "`: tracking answer `" + answer + "` is unknown; Authorized kept");
    }
    // Reads one delay: zero is accepted, while a negative or non-numeric value keeps what aOut
    // held.
    auto seconds = [&](const nlohmann::json& aObject, const char* aKey, double& aOut) {
        if (!aObject.contains(aKey))
            return;
        if (!aObject[aKey].is_number() || aObject[aKey].get<double>() < 0.0) {
            Warn("`" + aSourceName + "`: `" + aKey + "` is not a number of seconds; default kept");
            return;
        }
        aOut = aObject[aKey].get<double>();
    };
    seconds(document, "authorizationDelay", behaviour.authorizationDelay);
    if (document.contains("remoteConfig") && document["remoteConfig"].is_object()) {
        const auto& remote = document["remoteConfig"];
        seconds(remote, "readyDelay", behaviour.remoteReadyDelay);
        if (remote.contains("values"))
            behaviour.remoteValues = ReadValues(remote["values"], aSourceName);
        if (remote.contains("updates") && remote["updates"].is_array()) {
            for (const auto& update : remote["updates"]) {
                // Entries that are not objects are skipped without a warning.
                if (!update.is_object())
                    continue;
                RemoteUpdate item;
                // Without a usable "after" the delay stays 0, which makes the update due as soon
                // as the values are ready.
                seconds(update, "after", item.after);
                if (update.contains("values"))
                    item.values = ReadValues(update["values"], aSourceName);
                behaviour.remoteUpdates.push_back(std::move(item));
            }
        }
    }
    return behaviour;
}

GameAnalytics::GameAnalytics(Journal* aJournal) : _journal(aJournal != nullptr ? aJournal : &Journal::Instance()) {}

GameAnalytics& GameAnalytics::Instance() {
    static GameAnalytics analytics;
    return analytics;
}

// Moves aFields into the journal on either path, so the caller must not use them afterwards.
bool GameAnalytics::Accept(const char* aName, JournalFields& aFields) {
    if (!_initialized) {
        // The entry itself is named "Dropped", so the name of the refused call goes in front as a
        // field: a design event gives call=DesignEvent, then its eventId.
        aFields.insert(aFields.begin(), {"call", aName});
        _journal->Record("Analytics", "Dropped", std::move(aFields));
        Warn(std::string(aName) + " before Initialize is dropped");
        return false;
    }
    _journal->Record("Analytics", aName, std::move(aFields));
    return true;
}

void GameAnalytics::Initialize() {
    // A repeated call is only recorded; going on would queue the remote values and their updates a
    // second time.
    if (_initialized) {
        _journal->Record("Analytics", "Initialize", {{"again", "true"}});
        return;
    }
    _initialized = true;
    _journal->Record("Analytics", "Initialize");
    _schedule.At(_now + _behaviour.remoteReadyDelay, [this] {
        // The values are read when this step runs, so a behaviour set after Initialize still
        // supplies them, although the delay was fixed at the call.
        _remote = _behaviour.remoteValues;
        // Has to be set before the content is recorded, since GetRemoteConfigsContentAsString
        // gives an empty object until then.
        _remoteReady = true;
        _journal->Record("Analytics", "RemoteConfigsReady", {{"content", GetRemoteConfigsContentAsString()}});
        _journal->Record("Analytics", "RemoteConfigsUpdated", {{"content", GetRemoteConfigsContentAsString()}});
        EventRemoteConfigsUpdated.Raise();
        for (const auto& update : _behaviour.remoteUpdates) {
            // Each delay counts from the moment of readiness, not from the previous update: values
            // ready at 1 with an update after 5 change at 6. The step owns a copy of its values,
            // so replacing the behaviour later does not affect it.
            _schedule.At(_now + update.after, [this, values = update.values] {
                // Updates merge: they add or overwrite keys and leave the others in place.
                for (const auto& [key, value] : values)
                    _remote[key] = value;
                _journal->Record("Analytics", "RemoteConfigsUpdated", {{"content", GetRemoteConfigsContentAsString()}});
                EventRemoteConfigsUpdated.Raise();
            });
        }
    });
}

void GameAnalytics::RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> aListener) {
    _journal->Record("Analytics", "RequestTrackingAuthorization");
    // Fixed at the request, so a behaviour set during the delay does not alter this answer.
    const TrackingAuthorization answer = _behaviour.trackingAnswer;
    _schedule.At(_now + _behaviour.authorizationDelay, [this, answer, aListener = std::move(aListener)] {
        _journal->Record("Analytics", "TrackingAuthorization", {{"answer", std::string(ToString(answer))}});
        if (aListener)
            aListener(answer);
    });
}

void GameAnalytics::NewDesignEvent(const std::string& aEventId) {
    JournalFields fields = {{"eventId", aEventId}};
    Accept("DesignEvent", fields);
}

void GameAnalytics::NewDesignEvent(const std::string& aEventId, float aValue) {
    // The float is widened to double first, which shows in the text: 0.5 stays "0.5", but 0.1
    // becomes "0.10000000149011612".
    JournalFields fields = {{"eventId", aEventId}, {"value", Number(aValue)}};
    Accept("DesignEvent", fields);
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus aStatus, const std::string& aProgression1, const std::string& aProgression2,
                                        const std::string& aProgression3, std::optional<int> aScore) {
    JournalFields fields = {{"status", std::string(ToString(aStatus))},
                            {"progression01", aProgression1},
                            {"progression02", aProgression2},
                            {"progression03", aProgression3}};
    // The field is left out when there is no score, which keeps a score of 0 distinct from none.
    if (aScore)
        fields.emplace_back("score", std::to_string(*aScore));
    Accept("ProgressionEvent", fields);
}

void GameAnalytics::NewAdEvent(AdAction aAction, AdType aType, const std::string& aSdkName, const std::string& aPlacement,
                               std::optional<int64_t> aDurationMs) {
    JournalFields fields = {{"action", std::string(ToString(aAction))},
                            {"adType", std::string(ToString(aType))},
                            {"sdkName", aSdkName},
                            {"placement", aPlacement}};
    // As with the score, a missing duration adds no field rather than a zero.
    if (aDurationMs)
        fields.emplace_back("duration", std::to_string(*aDurationMs));
    Accept("AdEvent", fields);
}

void GameAnalytics::StartTimer(const std::string& aKey) {
    // Starting a key that already exists discards what it had counted.
    _timers[aKey] = Timer{0.0, _now, true};
    _journal->Record("Analytics", "StartTimer", {{"key", aKey}});
}

void GameAnalytics::PauseTimer(const std::string& aKey) {
    const auto found = _timers.find(aKey);
    // The running test keeps a second pause from adding the same stretch twice. Unknown keys
    // change nothing, but the call is still recorded.
    if (found != _timers.end() && found->second.running) {
        found->second.counted += _now - found->second.runningSince;
        found->second.running = false;
    }
    _journal->Record("Analytics", "PauseTimer", {{"key", aKey}});
}

void GameAnalytics::ResumeTimer(const std::string& aKey) {
    const auto found = _timers.find(aKey);
    // Resuming a running timer must not touch it: resetting runningSince would lose the stretch
    // not yet added to counted.
    if (found != _timers.end() && !found->second.running) {
        found->second.runningSince = _now;
        found->second.running = true;
    }
    _journal->Record("Analytics", "ResumeTimer", {{"key", aKey}});
}

int64_t GameAnalytics::StopTimer(const std::string& aKey) {
    int64_t milliseconds = 0;
    const auto found = _timers.find(aKey);
    if (found != _timers.end()) {
        // Finished stretches plus the open one: started at 10, paused at 12.5, resumed at 20 and
        // stopped at 21 gives 2.5 + 1 = 3.5 seconds, so 3500.
        double seconds = found->second.counted;
        if (found->second.running)
            seconds += _now - found->second.runningSince;
        // Rounds to the nearest millisecond, as a plain cast would lose one whenever the product
        // falls just below a whole number.
        milliseconds = std::llround(seconds * 1000.0);
        _timers.erase(found);
    }
    _journal->Record("Analytics", "StopTimer", {{"key", aKey}, {"milliseconds", std::to_string(milliseconds)}});
    return milliseconds;
}

void GameAnalytics::SetCustomDimension(int aIndex, const std::string& aValue) {
    // Callers count from 1 and the array from 0; an index outside 1 to 3 is refused before it can
    // reach the array, and is not journalled.
    if (aIndex < 1 || aIndex > 3) {
        Warn("There is no custom dimension " + std::to_string(aIndex) + "; value `" + aValue + "` skipped");
        return;
    }
    _dimensions[aIndex - 1] = aValue;
    _journal->Record("Analytics", "SetCustomDimension", {{"index", std::to_string(aIndex)}, {"value", aValue}});
}

std::string GameAnalytics::CustomDimension(int aIndex) const {
    // An index out of range reads the same as a dimension that was never set.
    return aIndex >= 1 && aIndex <= 3 ? _dimensions[aIndex - 1] : std::string();
}

std::string GameAnalytics::GetRemoteConfigsValueAsString(const std::string& aKey, const std::string& aDefault) const {
    // The default covers two cases: values not ready yet, and a key they do not contain.
    if (!_remoteReady)
        return aDefault;
    const auto found = _remote.find(aKey);
    return found == _remote.end() ? aDefault : found->second;
}

std::string GameAnalytics::GetRemoteConfigsContentAsString() const {
    // Starts as an object so that no values print as {} and not as null.
    nlohmann::json content = nlohmann::json::object();
    if (_remoteReady) {
        for (const auto& [key, value] : _remote)
            content[key] = value;
    }
    // Compact output; bytes that are not valid UTF-8 are replaced, where the default error
    // handling would throw.
    return content.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void GameAnalytics::Reset() {
    _behaviour = AnalyticsBehaviour();
    // Queued steps have to go too, or a later Update could fill _remote again after the reset. The
    // journal and its entries are left alone.
    _schedule.Clear();
    _initialized = false;
    _remoteReady = false;
    _remote.clear();
    _timers.clear();
    for (std::string& dimension : _dimensions)
        dimension.clear();
    _now = 0.0;
    EventRemoteConfigsUpdated.Clear();
}

void GameAnalytics::Update(double aNow) {
    // Set before the steps run, because they compute further due times from _now.
    _now = aNow;
    _schedule.RunUntil(aNow);
}

Metrics::Metrics(Journal* aJournal) : _journal(aJournal != nullptr ? aJournal : &Journal::Instance()) {}

Metrics& Metrics::Instance() {
    static Metrics metrics;
    return metrics;
}

void Metrics::ReportEvent(const std::string& aName) { _journal->Record("Metrics", "Event", {{"name", aName}}); }

void Metrics::ReportEvent(const std::string& aName, const std::map<std::string, std::string>& aParameters) {
    JournalFields fields = {{"name", aName}};
    // The prefix keeps a parameter called "name" apart from the event's own name field; the map
    // delivers the parameters sorted by key.
    for (const auto& [key, value] : aParameters)
        fields.emplace_back("param." + key, value);
    _journal->Record("Metrics", "Event", std::move(fields));
}

} // namespace Platform
