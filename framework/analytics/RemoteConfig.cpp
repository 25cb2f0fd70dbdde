#include "framework/analytics/RemoteConfig.h"

#include <charconv>

#include "framework/log/K.h"
#include "platform/services/GameAnalytics.h"

namespace Kelmont::Ab {

namespace {
constexpr const char* kSender = "RemoteConfig";
}

RemoteConfig* RemoteConfig::Current() {
    K::Assert(_current == nullptr, "Not initialized yet!", kSender);
    return _current;
}

bool RemoteConfig::TryGetValue(std::string_view aRemoteKey, std::string& aValue) {
    if (auto debug = _debugValues.find(aRemoteKey); debug != _debugValues.end()) {
        aValue = debug->second;
        return true;
    }
    const Platform::GameAnalytics& analytics = Platform::GameAnalytics::Instance();
    if (!analytics.IsRemoteConfigsReady())
        return false;
    // The service answers a missing key with the default; an empty default cannot be told from
    // an empty value, and an empty value is no value here.
    aValue = analytics.GetRemoteConfigsValueAsString(std::string(aRemoteKey));
    return !aValue.empty();
}

bool RemoteConfig::TryGetAsInt(std::string_view aRemoteKey, int& aResult) {
    aResult = -1;
    std::string text;
    if (!TryGetValue(aRemoteKey, text))
        return false;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next != end)
        return false;
    aResult = value;
    return true;
}

void RemoteConfig::SetDebugValue(const std::string& aRemoteKey, const std::string& aValue) {
    _debugValues[aRemoteKey] = aValue;
    K::Log("Set debug key `" + aValue + "` for `" + aRemoteKey + "` config.", kSender);
}

void RemoteConfig::OnWake() {
    _current = this;
    _remoteUpdateHandler = Platform::GameAnalytics::Instance().EventRemoteConfigsUpdated.Add([this] { EventConfigUpdate.Invoke(); });
}

void RemoteConfig::OnDestroyed() {
    Platform::GameAnalytics::Instance().EventRemoteConfigsUpdated.Remove(_remoteUpdateHandler);
    _remoteUpdateHandler = 0;
    if (_current == this)
        _current = nullptr;
}

void RemoteConfig::Describe(Platform::TypeBuilder<RemoteConfig>& aType) { aType.Base<Platform::SceneComponent>(); }

PLATFORM_REGISTER_TYPE(RemoteConfig)

} // namespace Kelmont::Ab
