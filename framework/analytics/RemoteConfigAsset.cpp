/*
 * Describes the configuration asset and its nested items to the type system, so designer data can
 * be stored and loaded, and looks items up by remote key. The asset holds items, and each item
 * holds its own decision entries.
 */
#include "framework/analytics/RemoteConfigAsset.h"

PLATFORM_REGISTER_TYPE(Kelmont::Ab::RemoteConfigAsset)

namespace Kelmont::Ab {

void RemoteConfigAsset::DecisionItem::Describe(Platform::TypeBuilder<DecisionItem>& aType) {
    aType.Name("RemoteConfigAsset.DecisionItem");
    aType.Field("key", &DecisionItem::key).Serialized();
    aType.Field("decision", &DecisionItem::decision).Serialized();
}

void RemoteConfigAsset::ConfigItem::Describe(Platform::TypeBuilder<ConfigItem>& aType) {
    aType.Name("RemoteConfigAsset.ConfigItem");
    aType.Field("name", &ConfigItem::name).Serialized();
    aType.Field("remoteKey", &ConfigItem::remoteKey).Serialized();
    aType.Field("defaultValue", &ConfigItem::defaultValue).Serialized();
    aType.Field("kind", &ConfigItem::kind).Serialized();
    aType.Field("decisions", &ConfigItem::decisions).Serialized();
    aType.Field("comment", &ConfigItem::comment).Serialized();
    aType.Field("foldout", &ConfigItem::foldout).Serialized();
}

void RemoteConfigAsset::Describe(Platform::TypeBuilder<RemoteConfigAsset>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("configs", &RemoteConfigAsset::configs).Serialized();
}

// Compares the remote key exactly, not the display name, and the first match wins when keys
// repeat. The pointer leads into configs, so it must not be kept across changes to that list.
const RemoteConfigAsset::ConfigItem* RemoteConfigAsset::Find(std::string_view aRemoteKey) const {
    for (const ConfigItem& item : configs) {
        if (item.remoteKey == aRemoteKey)
            return &item;
    }
    return nullptr;
}

} // namespace Kelmont::Ab
