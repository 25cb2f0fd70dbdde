#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/Template.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont::Ab {

/// What a configured key holds: a plain value, or the key of one of its prepared decisions.
enum class ConfigKind { Config = 0, Decision = 1 };

inline const Platform::EnumInfo& DescribeEnum(ConfigKind) {
    static const auto info =
        Platform::EnumInfo::Make<ConfigKind>("ConfigKind", {{"Config", ConfigKind::Config}, {"Decision", ConfigKind::Decision}});
    return info;
}

/// The designer's remotely configurable keys (a data asset of type "RemoteConfigAsset"): each with
/// its default and, for a decision, the template objects it chooses between.
class RemoteConfigAsset : public Platform::Asset {
public:
    struct DecisionItem {
        std::string key;                              // the decision key that selects it
        std::shared_ptr<Platform::Template> decision; // copied under the configuration object; none skips it

        static void Describe(Platform::TypeBuilder<DecisionItem>& aType);
    };

    struct ConfigItem {
        std::string name;         // display name, used in warnings
        std::string remoteKey;    // the key of the remote configuration; lookups search by it
        std::string defaultValue; // the value when nothing overrides it; for a decision, the default decision's key
        ConfigKind kind = ConfigKind::Config;
        std::vector<DecisionItem> decisions;
        std::string comment;  // designer note, not read by the code
        bool foldout = false; // editor display state, not read by the code

        static void Describe(Platform::TypeBuilder<ConfigItem>& aType);
    };

    std::vector<ConfigItem> configs;

    /// The first item whose remote key is exactly aRemoteKey; none when no item has it.
    [[nodiscard]] const ConfigItem* Find(std::string_view aRemoteKey) const;

    static void Describe(Platform::TypeBuilder<RemoteConfigAsset>& aType);
};

} // namespace Kelmont::Ab
