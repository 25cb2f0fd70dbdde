/*
 * Passes analytics calls on to the registered adapters, sorted by the interfaces each one
 * implements. `OnStart` registers the adapters, starts a routine that waits for them and then
 * initialises them. Events tracked before the routine sets `isReady` are queued and replayed once;
 * progression calls made that early are dropped, while spending and user properties go straight
 * through. All of this works on one process-wide state, which `Reset` replaces as a whole.
 */
#include "framework/analytics/Analyst.h"

#include <exception>

#include "framework/analytics/GameEventsAdapter.h"
#include "framework/analytics/MetricsAdapter.h"
#include "framework/log/K.h"
#include "platform/assets/Assets.h"
#include "platform/prefs/Prefs.h"

namespace Kelmont::Analytics {

namespace {

constexpr const char* kSender = "Analyst";

// The process-wide state of the facade.
struct AnalystState {
    std::string version = "1.0";
    std::shared_ptr<AnalystSettings> settings;
    // Kept apart from `settings` because a null pointer alone could not tell a load that failed
    // from one not yet tried.
    bool settingsLoaded = false;
    bool isReady = false;
    std::vector<std::unique_ptr<IAdapter>> adapters;
    // These four lists do not own anything: they point to objects held by `adapters`, and one
    // adapter can be in several. Growing `adapters` moves only the owning pointers, so the
    // addresses here stay good.
    std::vector<ITracker*> trackers;
    std::vector<IProgression*> progressions;
    std::vector<ICurrencyTracker*> currencyTrackers;
    std::vector<IUserProperty*> userProperties;
    std::vector<PendingItem> pendingList;
};

// The state is built on the first call, so code that runs during static initialisation can already
// use it.
AnalystState& State() {
    static AnalystState state;
    return state;
}

template <class TAdapter>
void RegisterType() {
    Analyst::Register(std::make_unique<TAdapter>());
}

std::string JoinPairs(const PropertyList& aProperties) {
    std::string text;
    for (const auto& [name, value] : aProperties) {
        // Testing the text is enough to place the commas, since every pair adds at least the
        // equals sign. The pairs level/3 and mark/a give `level=3,mark=a`.
        if (!text.empty())
            text += ",";
        text += name + "=" + value;
    }
    return text;
}

} // namespace

void Analyst::GameStarted() {
    if (Platform::Prefs::GetInt(FirstLaunchKey, 0) != 0)
        return;
    // The flag is written before the event is tracked, so a further call stops at the test above
    // even while the event is still queued.
    Platform::Prefs::SetInt(FirstLaunchKey, 1);
    Track(AnalystId::FirstLaunch);
}

void Analyst::TrackEvent(const EventId& aId) {
    AnalystState& state = State();
    if (!state.isReady) {
        // No value at all marks an event without properties, and `ReplayPending` picks the
        // overload by it; an empty property list would be replayed as a list.
        state.pendingList.push_back(PendingItem{aId, std::nullopt});
        return;
    }
    for (ITracker* tracker : state.trackers)
        tracker->Track(aId);
    K::Verbose("Sent <b>" + aId.name + "</b>.", kSender);
}

void Analyst::TrackEvent(const EventId& aId, const std::string& aName, const KText& aValue) {
    AnalystState& state = State();
    if (!state.isReady) {
        // The single pair is stored as a list of one, so on replay the trackers get it through the
        // property list overload, not the name and value one.
        state.pendingList.push_back(PendingItem{aId, PropertyList{{aName, aValue.Str()}}});
        return;
    }
    for (ITracker* tracker : state.trackers)
        tracker->Track(aId, aName, aValue);
    K::Verbose("Sent <b>" + aId.name + "</b> (" + aName + "=" + aValue.Str() + ")", kSender);
}

void Analyst::TrackEvent(const EventId& aId, const PropertyList& aProperties) {
    AnalystState& state = State();
    if (!state.isReady) {
        state.pendingList.push_back(PendingItem{aId, aProperties});
        return;
    }
    for (ITracker* tracker : state.trackers)
        tracker->Track(aId, aProperties);
    // The joined pairs are built only for a verbose log.
    if (K::verbosity == Verbosity::Verbose)
        K::Verbose("Sent <b>" + aId.name + "</b> (" + JoinPairs(aProperties) + ")", kSender);
}

void Analyst::ReplayPending() {
    AnalystState& state = State();
    // Without the ready test, `TrackEvent` would put each replayed item back into the queue.
    if (!state.isReady || state.pendingList.empty())
        return;
    // An event tracked by a handler during the replay goes out directly, after the copied ones.
    const std::vector<PendingItem> items = std::move(state.pendingList);
    state.pendingList.clear();
    for (const PendingItem& item : items) {
        if (item.properties.has_value()) {
            TrackEvent(item.id, *item.properties);
        } else {
            TrackEvent(item.id);
        }
    }
}

PropertyList Analyst::LevelAndScore(int32_t aLevel, float aScore) {
    return PropertyList{{"level", std::to_string(aLevel)}, {"score", KText(aScore).Str()}};
}

void Analyst::ProgressionLevelStarted(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark) {
    // Unlike `TrackEvent`, a call made before the adapters are ready is not queued, so it is lost
    // to them.
    if (!IsReady())
        return;
    for (IProgression* progression : State().progressions)
        progression->ProgressionLevelStarted(aWorldName, aLevelName, aMark);
}

void Analyst::ProgressionLevelCompleted(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark,
                                        int32_t aScore) {
    if (!IsReady())
        return;
    for (IProgression* progression : State().progressions)
        progression->ProgressionLevelCompleted(aWorldName, aLevelName, aMark, aScore);
}

void Analyst::Spent(const std::string& aItemName, int32_t aCost, const std::string& aCurrency) {
    for (ICurrencyTracker* tracker : State().currencyTrackers)
        tracker->Spent(aItemName, aCost, aCurrency);
    K::Verbose("Spent: " + std::to_string(aCost) + " (" + aCurrency + ") on <b>" + aItemName + "</b>.", kSender);
}

void Analyst::SetUserProperty(const std::string& aKey, const std::string& aValue) {
    for (IUserProperty* adapter : State().userProperties)
        adapter->SetUserProperty(aKey, aValue);
    K::Verbose("SetUserProperty: `" + aKey + "`=`" + aValue + "`", kSender);
}

// The pointer stays owned by the state and is dead after `Reset`. If two adapters share an id, the
// one registered first is found.
IAdapter* Analyst::GetAdapter(AdapterId aAdapterId) {
    for (const std::unique_ptr<IAdapter>& adapter : State().adapters) {
        if (adapter->Id() == aAdapterId)
            return adapter.get();
    }
    return nullptr;
}

bool Analyst::IsReady() { return State().isReady; }

const std::string& Analyst::Version() { return State().version; }

const std::vector<PendingItem>& Analyst::Pending() { return State().pendingList; }

std::shared_ptr<AnalystSettings> Analyst::Settings() {
    AnalystState& state = State();
    if (!state.settingsLoaded) {
        // Set before the load, so a failed load is not tried again: later calls return null until
        // `Reset` clears the flag.
        state.settingsLoaded = true;
        try {
            state.settings = Platform::Assets::Load<AnalystSettings>(SettingsPath);
        } catch (const std::exception& error) {
            K::Error(std::string("Error getting Settings: ") + error.what(), kSender);
            state.settings.reset();
        }
    }
    // The assertion takes the failure test: it fires when nothing could be loaded.
    K::Assert(state.settings == nullptr, "Can't load AnalystSettings!", kSender);
    return state.settings;
}

void Analyst::Register(std::unique_ptr<IAdapter> aAdapter) {
    if (aAdapter == nullptr)
        return;
    AnalystState& state = State();
    // Taken before the move, which leaves aAdapter null; the casts below need the object itself.
    IAdapter* adapter = aAdapter.get();
    state.adapters.push_back(std::move(aAdapter));
    // Each cast asks the object for one more interface, so an adapter is listed under every one it
    // implements and skipped for the rest. Registration order is also the order in which calls are
    // delivered.
    if (auto* tracker = dynamic_cast<ITracker*>(adapter))
        state.trackers.push_back(tracker);
    if (auto* currency = dynamic_cast<ICurrencyTracker*>(adapter))
        state.currencyTrackers.push_back(currency);
    if (auto* properties = dynamic_cast<IUserProperty*>(adapter))
        state.userProperties.push_back(properties);
    if (auto* progression = dynamic_cast<IProgression*>(adapter))
        state.progressions.push_back(progression);
}

// Destroys the adapters along with the lists that point to them, and also clears the queue, the
// ready flag and the loaded settings.
void Analyst::Reset() { State() = AnalystState{}; }

void Analyst::OnStart() {
    RegisterType<MetricsAdapter>();
    RegisterType<GameEventsAdapter>();
    // The first check runs now, before the adapters are initialised: ready one frame later at the earliest.
    StartRoutine(WaitForAdapters());
    // Initialise the adapters present now; the vector may not grow while the routine waits.
    const size_t count = State().adapters.size();
    for (size_t i = 0; i < count; ++i)
        State().adapters[i]->Initialize();
}

Platform::Routine Analyst::WaitForAdapters() {
    // Fixed at the start, so an adapter registered during the wait does not delay readiness.
    const size_t count = State().adapters.size();
    for (size_t i = 0; i < count; ++i) {
        // The list is read afresh after every frame, because a `Reset` during the wait can empty
        // it; the size test then ends the loop. Adapters are awaited one after another, and one
        // that never reports ready keeps events in the queue.
        while (i < State().adapters.size() && !State().adapters[i]->IsReady())
            co_await Platform::NextFrame{};
    }
    AnalystState& state = State();
    state.isReady = true;
    // The order matters: the replay does nothing until `isReady` is set, and `EventReady` comes
    // last so that events tracked by its handlers follow the queued ones.
    ReplayPending();
    EventReady.Invoke();
}

PLATFORM_REGISTER_TYPE(Analyst)

} // namespace Kelmont::Analytics
