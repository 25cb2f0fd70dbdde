#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/analytics/RemoteConfigAsset.h"
#include "framework/analytics/RemoteDecision.h"
#include "framework/core/KelEvent.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Ab {

/// Remotely configured values: the scene places one on an object with its configuration asset;
/// lookups are static and read the most recently woken instance. A key's value is layered: the
/// asset's default, then the game-analytics service's remote value once it reports its values
/// ready, then a local debug override; the last one present wins. A decision key selects one of
/// the decision objects made from the asset's templates when the object wakes.
class RemoteConfig : public Platform::SceneComponent {
public:
    using RemoteConfigDelegate = KelEvent<>;

    std::shared_ptr<RemoteConfigAsset> configuration; // designer data, set in the scene

    /// Raised each time the analytics service delivers new remote values.
    RemoteConfigDelegate EventConfigUpdate;

    /// The most recently woken instance; none (after an assertion) before one woke.
    [[nodiscard]] static RemoteConfig* Current();
    [[nodiscard]] static bool IsInitialized() { return _current != nullptr; }

    /// The layered value of a key. True when an item has the key or a debug value overrides it;
    /// false (aValue empty) before any instance woke.
    static bool TryGetValue(std::string_view aRemoteKey, std::string& aValue);
    /// The layered value as a decimal 32-bit integer over its whole text; false with aResult -1
    /// when there is no value or it is not an integer.
    static bool TryGetAsInt(std::string_view aRemoteKey, int& aResult);
    /// The layered value split at every aSeparator, empty pieces included; an empty list when the
    /// key gives no value.
    static bool TryGetList(std::string_view aRemoteKey, char aSeparator, std::vector<std::string>& aValues);
    /// TryGetList with each piece parsed as an integer; a piece that does not parse gives 0.
    static bool TryGetListAsInt(std::string_view aRemoteKey, char aSeparator, std::vector<int>& aResult);
    /// The keys of the item's decision entries, in order; none before initialisation or when no item has the key.
    [[nodiscard]] static std::optional<std::vector<std::string>> GetDecisionKeys(std::string_view aRemoteKey);
    /// The selected decision of a decision item, falling back to its default decision; aDecision
    /// is not owned and lives with the configuration object.
    static bool TryGetDecision(std::string_view aRemoteKey, RemoteDecision*& aDecision);
    /// A one-shot callback for the next delivery of remote values, replacing an earlier one.
    static void OnConfigUpdate(std::function<void()> aCallback);
    /// Sets or replaces the local override of a key.
    static void SetDebugValue(const std::string& aRemoteKey, const std::string& aValue);
    /// Forgets every local override (tests start clean).
    static void ClearDebugValues() { _debugValues.clear(); }

    /// The analytics service delivered new remote values.
    void ConfigUpdatedHandler();

    void OnWake() override;
    void OnDestroyed() override;
    static void Describe(Platform::TypeBuilder<RemoteConfig>& aType);

private:
    struct DecisionItem {
        std::string remoteKey;
        std::string decisionKey;
        Platform::Ref<RemoteDecision> decision; // the made copy's component; none when it has none
    };

    void MakeDecisions();
    [[nodiscard]] const RemoteConfigAsset::ConfigItem* FindItem(std::string_view aRemoteKey) const;
    [[nodiscard]] RemoteDecision* FindDecision(std::string_view aRemoteKey, std::string_view aDecisionKey, bool& aFound) const;

    std::vector<DecisionItem> _decisions;
    std::function<void()> _configUpdateCallback;
    int _remoteUpdateHandler = 0; // subscription to the analytics service, 0 when none
    static inline RemoteConfig* _current = nullptr;
    static inline std::map<std::string, std::string, std::less<>> _debugValues;
};

} // namespace Kelmont::Ab
