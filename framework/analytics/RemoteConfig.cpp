/*
 * Answers static lookups of configured values from the instance that woke last, and keeps one
 * ready-made object for each usable decision entry. Waking publishes the instance, builds the
 * decision objects and subscribes to the service; destruction undoes the subscription and the
 * publication. A lookup finds the item in the asset, takes the remote or default text and lets a
 * debug value replace it. The integer and list forms are built on TryGetValue, while
 * TryGetDecision repeats the layering because it needs the item itself.
 */
#include "framework/analytics/RemoteConfig.h"

#include <charconv>

#include "framework/log/K.h"
#include "platform/core/EnumInfo.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/GameAnalytics.h"

namespace Kelmont::Ab {

namespace {

constexpr const char* kSender = "RemoteConfig";

// The whole text as a decimal 32-bit integer.
bool ParseInt(const std::string& aText, int& aValue) {
    // Success needs the parse to stop exactly at the end: "12" passes, while "12a", " 12", "+12",
    // empty text and numbers out of range fail. For "12a" aValue already holds 12, so callers must
    // use it only on true.
    const char* end = aText.data() + aText.size();
    const auto [next, error] = std::from_chars(aText.data(), end, aValue);
    return error == std::errc() && next == end;
}

// The value the service gives for an item once its values are ready; the default before.
std::string RemoteOrDefault(const std::string& aRemoteKey, const std::string& aDefault) {
    const Platform::GameAnalytics& analytics = Platform::GameAnalytics::Instance();
    return analytics.IsRemoteConfigsReady() ? analytics.GetRemoteConfigsValueAsString(aRemoteKey, aDefault) : aDefault;
}

} // namespace

RemoteConfig* RemoteConfig::Current() {
    // K::Assert takes the failure condition, not the expected one. Callers still test the returned
    // pointer for null.
    K::Assert(_current == nullptr, "Not initialized yet!", kSender);
    return _current;
}

// A missing asset looks the same as an unknown key, so callers need no separate test for it.
const RemoteConfigAsset::ConfigItem* RemoteConfig::FindItem(std::string_view aRemoteKey) const {
    return configuration != nullptr ? configuration->Find(aRemoteKey) : nullptr;
}

bool RemoteConfig::TryGetValue(std::string_view aRemoteKey, std::string& aValue) {
    aValue.clear();
    const RemoteConfig* current = Current();
    if (current == nullptr)
        return false;
    // 1. The asset's default, replaced by the remote value once the service has its values.
    const RemoteConfigAsset::ConfigItem* item = current->FindItem(aRemoteKey);
    if (item != nullptr)
        aValue = RemoteOrDefault(item->remoteKey, item->defaultValue);
    // 2. A debug value wins, configured key or not.
    if (auto debug = _debugValues.find(aRemoteKey); debug != _debugValues.end()) {
        aValue = debug->second;
        return true;
    }
    return item != nullptr;
}

bool RemoteConfig::TryGetAsInt(std::string_view aRemoteKey, int& aResult) {
    aResult = -1;
    std::string text;
    int value = 0;
    // Parsed into a local, so a half-read number such as the 12 of "12a" never replaces the -1 in
    // aResult.
    if (!TryGetValue(aRemoteKey, text) || !ParseInt(text, value))
        return false;
    aResult = value;
    return true;
}

bool RemoteConfig::TryGetList(std::string_view aRemoteKey, char aSeparator, std::vector<std::string>& aValues) {
    aValues.clear();
    std::string text;
    if (!TryGetValue(aRemoteKey, text))
        return false;
    // With ';' the text "a;;b" gives "a", "" and "b": separators are found at 1 and 2, and the
    // rest from 3 is added after the loop. Empty text therefore gives one empty piece, not an
    // empty list.
    size_t from = 0;
    for (size_t at = text.find(aSeparator); at != std::string::npos; at = text.find(aSeparator, from)) {
        aValues.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    aValues.push_back(text.substr(from));
    return true;
}

bool RemoteConfig::TryGetListAsInt(std::string_view aRemoteKey, char aSeparator, std::vector<int>& aResult) {
    aResult.clear();
    std::vector<std::string> pieces;
    const bool found = TryGetList(aRemoteKey, aSeparator, pieces);
    // Pieces keep their positions: "3,x,5" gives 3, 0, 5. The result tells only whether the key
    // had a value, not whether each piece parsed.
    for (const std::string& piece : pieces) {
        int value = 0;
        aResult.push_back(ParseInt(piece, value) ? value : 0);
    }
    return found;
}

std::optional<std::vector<std::string>> RemoteConfig::GetDecisionKeys(std::string_view aRemoteKey) {
    const RemoteConfig* current = Current();
    const RemoteConfigAsset::ConfigItem* item = current != nullptr ? current->FindItem(aRemoteKey) : nullptr;
    if (item == nullptr)
        return std::nullopt;
    // An item without entries gives an empty list, which differs from none. Entries lacking a
    // template are listed too, although MakeDecisions builds nothing for them.
    std::vector<std::string> keys;
    for (const RemoteConfigAsset::DecisionItem& entry : item->decisions)
        keys.push_back(entry.key);
    return keys;
}

// The flag is separate from the pointer because an entry can exist while its copy has no
// RemoteDecision; then aFound is true and the result null. The first of several equal entries
// wins.
RemoteDecision* RemoteConfig::FindDecision(std::string_view aRemoteKey, std::string_view aDecisionKey, bool& aFound) const {
    for (const DecisionItem& entry : _decisions) {
        if (entry.remoteKey == aRemoteKey && entry.decisionKey == aDecisionKey) {
            aFound = true;
            return entry.decision.Get();
        }
    }
    aFound = false;
    return nullptr;
}

bool RemoteConfig::TryGetDecision(std::string_view aRemoteKey, RemoteDecision*& aDecision) {
    aDecision = nullptr;
    const RemoteConfig* current = Current();
    const RemoteConfigAsset::ConfigItem* item = current != nullptr ? current->FindItem(aRemoteKey) : nullptr;
    // Unlike in TryGetValue, a debug value alone is not enough here: without an item there are no
    // decisions to choose from.
    if (item == nullptr)
        return false;
    if (item->kind != ConfigKind::Decision) {
        const std::string* kind = DescribeEnum(item->kind).NameOf(static_cast<int64_t>(item->kind));
        K::Warning("Requesting `" + item->remoteKey + "` as Decision but it's a `" + (kind != nullptr ? *kind : std::string("?")) +
                       "` value.",
                   kSender);
        return false;
    }
    // The decision key: default, then remote, then debug.
    std::string key = RemoteOrDefault(item->remoteKey, item->defaultValue);
    const auto debug = _debugValues.find(aRemoteKey);
    if (debug != _debugValues.end())
        key = debug->second;
    K::Log("Select decision `" + key + (debug != _debugValues.end() ? "` (from debug list)" : "`"), kSender);
    bool found = false;
    aDecision = current->FindDecision(item->remoteKey, key, found);
    if (found)
        return true;
    K::Warning("Can't find `" + key + "` decision! Try to select default decision.", kSender);
    // The fallback uses the asset's default, not the remote value. With default "a", remote "b"
    // and debug "x", an unknown "x" leads to "a".
    aDecision = current->FindDecision(item->remoteKey, item->defaultValue, found);
    if (found)
        K::Log("Selected default `" + item->defaultValue + "` decision.", kSender);
    return found;
}

void RemoteConfig::OnConfigUpdate(std::function<void()> aCallback) {
    if (RemoteConfig* current = Current())
        current->_configUpdateCallback = std::move(aCallback);
}

// The overrides are static, so they can be set before any instance wakes and they outlast a
// destroyed one.
void RemoteConfig::SetDebugValue(const std::string& aRemoteKey, const std::string& aValue) {
    _debugValues[aRemoteKey] = aValue;
    K::Log("Set debug key `" + aValue + "` for `" + aRemoteKey + "` config.", kSender);
}

void RemoteConfig::ConfigUpdatedHandler() {
    const Platform::GameAnalytics& analytics = Platform::GameAnalytics::Instance();
    K::Verbose("Remote configuration arrived.", kSender);
    K::Verbose("JSON: " + analytics.GetRemoteConfigsContentAsString(), kSender);
    // Subscribers of the event run before the one-shot callback.
    EventConfigUpdate.Invoke();
    // Cleared before the call, so a callback that registers the next one keeps it.
    if (auto callback = std::exchange(_configUpdateCallback, nullptr))
        callback();
}

void RemoteConfig::MakeDecisions() {
    _decisions.clear();
    if (configuration == nullptr)
        return;
    for (const RemoteConfigAsset::ConfigItem& item : configuration->configs) {
        if (item.kind != ConfigKind::Decision)
            continue;
        for (const RemoteConfigAsset::DecisionItem& entry : item.decisions) {
            // A skipped entry gets no record, so selecting its key later takes the fallback in
            // TryGetDecision.
            if (entry.decision == nullptr) {
                K::Warning("Config `" + item.name + "`: decision `" + entry.key + "` has no template object; skipped", kSender);
                continue;
            }
            Platform::SceneObject& copy = Platform::Instantiate(*entry.decision, &GetSceneObject().GetTransform());
            // Key "shop" with entry "big" names the copy "shop-big". Lookups compare the two keys
            // stored below, not this name.
            copy.SetName(item.remoteKey + "-" + entry.key);
            _decisions.push_back({item.remoteKey, entry.key, copy.GetComponent<RemoteDecision>()});
        }
    }
}

void RemoteConfig::OnWake() {
    // 1. This instance answers the lookups from now on.
    _current = this;
    // 2. Without its asset every lookup finds no item.
    K::Assert(configuration == nullptr, "Does not have a configuration asset.", kSender);
    // 3. One object per decision entry, under this one.
    MakeDecisions();
    K::Verbose("Initialized.", kSender);
    // 4. Listen for the service's deliveries.
    _remoteUpdateHandler = Platform::GameAnalytics::Instance().EventRemoteConfigsUpdated.Add([this] { ConfigUpdatedHandler(); });
}

// The subscribed lambda holds a raw this, so it must be removed before the instance goes away. If
// a newer instance has woken since, _current points to that one and is left alone.
void RemoteConfig::OnDestroyed() {
    Platform::GameAnalytics::Instance().EventRemoteConfigsUpdated.Remove(_remoteUpdateHandler);
    _remoteUpdateHandler = 0;
    // A destroyed instance answers no more lookups: nothing may read through a dead pointer.
    if (_current == this)
        _current = nullptr;
}

void RemoteConfig::Describe(Platform::TypeBuilder<RemoteConfig>& aType) {
    aType.Base<Platform::SceneComponent>();
    // Only the asset reference is stored with the scene; the decision records are rebuilt on each
    // wake.
    aType.Field("configuration", &RemoteConfig::configuration).Serialized();
}

PLATFORM_REGISTER_TYPE(RemoteConfig)

} // namespace Kelmont::Ab
