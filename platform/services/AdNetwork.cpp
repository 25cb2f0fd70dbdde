/*
 * Plays the part of an ad service on a clock that moves only in Update. Load, Show, CloseShowing
 * and ClickShowing put their outcome on _schedule, and Update runs what is due, so handlers are
 * called from there and not inside the call that caused them. A successful load creates an Ad,
 * StartShow queues its whole playback, and Dismiss ends it, whether it played out or was closed.
 * The weak pointer _showing admits one playing ad at a time. The AdUnitBehaviour found for the ad
 * unit id decides delays and outcomes.
 */
#include "platform/services/AdNetwork.h"

#include <nlohmann/json.hpp>

#include "platform/core/LogSink.h"

namespace Platform {
namespace {

// Goes through JSON to get the shortest text that reads back as the same double: 1.0 gives "1.0",
// 0.5 gives "0.5".
std::string Number(double aValue) {
    std::string text = nlohmann::json(aValue).dump();
    return text;
}

// Overlays aObject on aUnit: a key that is absent or faulty leaves its field alone, so the caller
// must pass a unit that already holds the fallback values.
void ReadUnit(const nlohmann::json& aObject, AdUnitBehaviour& aUnit, const std::string& aWhere) {
    auto number = [&](const char* aKey, double& aOut, double aMin) {
        if (!aObject.contains(aKey))
            return;
        // The type test has to come first, because get<double> throws on a value that is not a
        // number.
        if (!aObject[aKey].is_number() || aObject[aKey].get<double>() < aMin) {
            LogSink::Write(LogSeverity::Warning,
                           "[AdNetwork] " + aWhere + ": `" + aKey + "` is not a number of at least " + Number(aMin) + "; default kept");
            return;
        }
        aOut = aObject[aKey].get<double>();
    };
    auto flag = [&](const char* aKey, bool& aOut) {
        if (!aObject.contains(aKey))
            return;
        if (!aObject[aKey].is_boolean()) {
            LogSink::Write(LogSeverity::Warning, "[AdNetwork] " + aWhere + ": `" + aKey + "` is not true or false; default kept");
            return;
        }
        aOut = aObject[aKey].get<bool>();
    };
    number("loadDelay", aUnit.loadDelay, 0.0);
    number("length", aUnit.length, 0.0);
    number("rewardAmount", aUnit.rewardAmount, 0.0);
    // The reader writes doubles, so the integer count passes through a local that starts at the
    // current value; a fraction is cut off, 2.7 becoming 2.
    double failLoads = aUnit.failLoads;
    number("failLoads", failLoads, 0.0);
    aUnit.failLoads = static_cast<int>(failLoads);
    flag("alwaysFailLoad", aUnit.alwaysFailLoad);
    flag("failShow", aUnit.failShow);
    flag("click", aUnit.click);
    flag("reward", aUnit.reward);
    // Unlike numbers and flags, a text of the wrong type is passed over without a warning.
    if (aObject.contains("failMessage") && aObject["failMessage"].is_string())
        aUnit.failMessage = aObject["failMessage"].get<std::string>();
    if (aObject.contains("rewardType") && aObject["rewardType"].is_string())
        aUnit.rewardType = aObject["rewardType"].get<std::string>();
}

} // namespace

std::string_view ToString(AdFormat aFormat) { return aFormat == AdFormat::Rewarded ? "Rewarded" : "Interstitial"; }

// The reference points into this object, so it must not be kept across a replacement of the
// behaviour.
const AdUnitBehaviour& AdBehaviour::For(const std::string& aAdUnitId) const {
    const auto found = units.find(aAdUnitId);
    return found == units.end() ? defaults : found->second;
}

AdBehaviour AdBehaviour::FromJsonText(const std::string& aText, const std::string& aSourceName) {
    AdBehaviour behaviour;
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json document = nlohmann::json::parse(aText, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        LogSink::Write(LogSeverity::Warning, "[AdNetwork] `" + aSourceName + "` is not a JSON object; default ad behaviour used");
        return behaviour;
    }
    // Must be read before the units, since each unit starts as a copy of the result: with a
    // default length of 5, a unit that sets only click still plays for 5 seconds.
    if (document.contains("defaults") && document["defaults"].is_object())
        ReadUnit(document["defaults"], behaviour.defaults, aSourceName);
    if (document.contains("units") && document["units"].is_object()) {
        for (const auto& [id, unit] : document["units"].items()) {
            AdUnitBehaviour item = behaviour.defaults;
            // An entry that is not an object is still stored, as a plain copy of the defaults.
            if (unit.is_object())
                ReadUnit(unit, item, aSourceName + " unit `" + id + "`");
            behaviour.units[id] = item;
        }
    }
    return behaviour;
}

void Ad::Show() {
    if (_destroyed)
        return;
    // shared_from_this needs an ad that a shared_ptr already owns, as those made by Load are.
    _network->StartShow(shared_from_this());
}

void Ad::Destroy() {
    // The two flags turn steps already queued for this ad into no-ops, and freeing the network's
    // slot lets another ad play at once.
    _destroyed = true;
    _showing = false;
    if (_network->_showing.lock().get() == this)
        _network->_showing.reset();
    EventShown.Clear();
    EventImpression.Clear();
    EventClicked.Clear();
    EventFailedToShow.Clear();
    EventRewarded.Clear();
    EventDismissed.Clear();
}

AdNetwork::AdNetwork(Journal* aJournal) : _journal(aJournal != nullptr ? aJournal : &Journal::Instance()) {}

AdNetwork& AdNetwork::Instance() {
    static AdNetwork network;
    return network;
}

void AdNetwork::Note(const char* aName, const Ad& aAd, JournalFields aExtra) {
    JournalFields fields = {{"format", std::string(ToString(aAd.Format()))}, {"adUnitId", aAd.AdUnitId()}};
    fields.insert(fields.end(), aExtra.begin(), aExtra.end());
    _journal->Record("Ads", aName, std::move(fields));
}

void AdNetwork::SetUserConsent(bool aConsent) {
    _consent = aConsent;
    _journal->Record("Ads", "SetUserConsent", {{"consent", aConsent ? "true" : "false"}});
}

void AdNetwork::Load(AdFormat aFormat, const std::string& aAdUnitId, LoadedHandler aLoaded, FailedHandler aFailed) {
    const AdUnitBehaviour& unit = _behaviour.For(aAdUnitId);
    _journal->Record("Ads", "Load", {{"format", std::string(ToString(aFormat))}, {"adUnitId", aAdUnitId}});
    // Attempts count per ad unit and include failed ones: with failLoads at 2, loads 1 and 2 fail
    // and load 3 succeeds.
    const int attempt = ++_loadsPerUnit[aAdUnitId];
    const bool fail = unit.alwaysFailLoad || attempt <= unit.failLoads || aAdUnitId.empty();
    const std::string message = aAdUnitId.empty() ? std::string("No ad unit id") : unit.failMessage;
    const int serial = ++_serial;
    // The outcome is settled at the call and captured by value, so a behaviour set during the
    // delay does not change a load under way.
    _schedule.At(_now + unit.loadDelay,
                 [this, aFormat, aAdUnitId, fail, message, serial, aLoaded = std::move(aLoaded), aFailed = std::move(aFailed)] {
                     if (fail) {
                         _journal->Record("Ads", "FailedToLoad",
                                          {{"format", std::string(ToString(aFormat))}, {"adUnitId", aAdUnitId}, {"message", message}});
                         if (aFailed)
                             aFailed(message);
                         return;
                     }
                     // The network keeps no owning pointer to a loaded ad; unless the handler
                     // stores it, the ad ends with this step.
                     auto ad = std::make_shared<Ad>(*this, aFormat, aAdUnitId, serial);
                     Note("Loaded", *ad);
                     if (aLoaded)
                         aLoaded(ad);
                 });
}

void AdNetwork::StartShow(const std::shared_ptr<Ad>& aAd) {
    const AdUnitBehaviour& unit = _behaviour.For(aAd->AdUnitId());
    Note("Show", *aAd);
    std::weak_ptr<Ad> weak = aAd;
    if (aAd->_shown || unit.failShow || ShowingAd() != nullptr) {
        // The order picks the message: a second Show of the ad now playing reports that it was
        // shown already, not that another ad is showing.
        const std::string message = aAd->_shown              ? "The ad was shown already"
                                    : ShowingAd() != nullptr ? "Another ad is showing"
                                                             : "The ad could not be shown";
        _schedule.At(_now, [this, weak, message] {
            // A refused ad need not be showing, so this step tests _destroyed where the playback
            // steps test _showing.
            auto ad = weak.lock();
            if (!ad || ad->_destroyed)
                return;
            Note("FailedToShow", *ad, {{"message", message}});
            ad->EventFailedToShow.Raise(message);
        });
        return;
    }
    // Set now rather than in the queued step, so another Show before the next Update is already
    // refused.
    aAd->_shown = true;
    aAd->_showing = true;
    aAd->_shownAt = _now;
    _showing = aAd;
    _schedule.At(_now, [this, weak] {
        auto ad = weak.lock();
        if (!ad || !ad->_showing)
            return;
        Note("Shown", *ad);
        ad->EventShown.Raise();
        // A handler of EventShown may have destroyed the ad, and then no impression may follow.
        if (!ad->_showing)
            return;
        Note("Impression", *ad);
        ad->EventImpression.Raise();
    });
    if (unit.click) {
        // Half of the default length of 3 seconds puts the click at 1.5 seconds; an ad closed
        // before that gets none.
        _schedule.At(_now + unit.length / 2.0, [this, weak] {
            auto ad = weak.lock();
            if (!ad || !ad->_showing)
                return;
            Note("Clicked", *ad);
            ad->EventClicked.Raise();
        });
    }
    // The ad holds itself while it plays, so a caller that lets go of it still hears the end.
    _schedule.At(_now + unit.length, [this, aAd] { Dismiss(aAd, true); });
}

void AdNetwork::Dismiss(const std::shared_ptr<Ad>& aAd, bool aPlayedToEnd) {
    // Closing and playing out both lead here, and the first one wins: after a close at 1 second,
    // the step queued for 3 seconds finds the flag down.
    if (!aAd->_showing)
        return;
    // The slot is freed before any event is raised, so a reward or dismissal handler can show the
    // next ad straight away.
    aAd->_showing = false;
    if (_showing.lock() == aAd)
        _showing.reset();
    const AdUnitBehaviour& unit = _behaviour.For(aAd->AdUnitId());
    // The reward is raised before the dismissal, so a listener waiting for EventDismissed already
    // knows whether it was earned.
    if (aAd->Format() == AdFormat::Rewarded && aPlayedToEnd && unit.reward) {
        const AdReward reward{unit.rewardType, unit.rewardAmount};
        Note("Rewarded", *aAd, {{"rewardType", reward.type}, {"amount", Number(reward.amount)}});
        aAd->EventRewarded.Raise(reward);
    }
    Note("Dismissed", *aAd, {{"playedToEnd", aPlayedToEnd ? "true" : "false"}});
    aAd->EventDismissed.Raise();
}

void AdNetwork::CloseShowing() {
    auto ad = ShowingAd();
    if (!ad)
        return;
    // Judged when the close is asked for: an ad of length 3 shown at 10 and closed at 12 has
    // played 2 seconds and earns nothing.
    const bool playedToEnd = _now - ad->_shownAt >= _behaviour.For(ad->AdUnitId()).length;
    _schedule.At(_now, [this, ad, playedToEnd] { Dismiss(ad, playedToEnd); });
}

void AdNetwork::ClickShowing() {
    auto ad = ShowingAd();
    if (!ad)
        return;
    _schedule.At(_now, [this, ad] {
        // The ad may have been closed or destroyed since the press; a click does not end the ad,
        // so each press that still finds it playing counts.
        if (!ad->_showing)
            return;
        Note("Clicked", *ad);
        ad->EventClicked.Raise();
    });
}

void AdNetwork::Reset() {
    // Dropping the queue also releases the ads its steps hold; with the load counts cleared,
    // failLoads applies afresh.
    _schedule.Clear();
    _loadsPerUnit.clear();
    _showing.reset();
    _behaviour = AdBehaviour();
    _now = 0.0;
    _serial = 0;
    _consent = false;
}

void AdNetwork::Update(double aNow) {
    // The clock moves first, so a step that starts something measures from aNow: an ad shown from
    // a load delivered at 0.6 ends at 3.6 with the default length.
    _now = aNow;
    _schedule.RunUntil(aNow);
}

} // namespace Platform
