#pragma once
#include <map>
#include <string>
#include <string_view>

#include "framework/core/KelEvent.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Ab {

/// Remotely configured values: the scene places one on an object; lookups are static and read the
/// most recently woken instance. A value comes from a local debug override first, then from the
/// game-analytics service's remote configuration.
class RemoteConfig : public Platform::SceneComponent {
public:
    using RemoteConfigDelegate = KelEvent<>;

    /// Raised each time the analytics service delivers new remote values.
    RemoteConfigDelegate EventConfigUpdate;

    /// The most recently woken instance; none (after an assertion) before one woke.
    [[nodiscard]] static RemoteConfig* Current();
    [[nodiscard]] static bool IsInitialized() { return _current != nullptr; }

    /// The layered value of a key: the debug override, else the remote value. False when neither.
    static bool TryGetValue(std::string_view aRemoteKey, std::string& aValue);
    /// The layered value as a decimal 32-bit integer; false with aResult -1 when there is no value
    /// or it is not an integer.
    static bool TryGetAsInt(std::string_view aRemoteKey, int& aResult);
    /// Sets or replaces the local override of a key.
    static void SetDebugValue(const std::string& aRemoteKey, const std::string& aValue);
    /// Forgets every local override (tests start clean).
    static void ClearDebugValues() { _debugValues.clear(); }

    void OnWake() override;
    void OnDestroyed() override;
    static void Describe(Platform::TypeBuilder<RemoteConfig>& aType);

private:
    int _remoteUpdateHandler = 0; // subscription to the analytics service, 0 when none
    static inline RemoteConfig* _current = nullptr;
    static inline std::map<std::string, std::string, std::less<>> _debugValues;
};

} // namespace Kelmont::Ab
