/*
 * Registers the snapshot list asset and its serialized fields; each row pairs a SnapshotId with
 * the mixer snapshot name that SnapshotManager::OnStart looks up.
 */
#include "game/core/feedback/SnapshotPreset.h"

PLATFORM_REGISTER_TYPE(Vexmire::SnapshotPreset)

namespace Vexmire {

void SnapshotPreset::SnapshotItem::Describe(Platform::TypeBuilder<SnapshotItem>& aType) {
    aType.Field("id", &SnapshotItem::id).Serialized();
    aType.Field("snapshot", &SnapshotItem::snapshot).Serialized();
}

void SnapshotPreset::Describe(Platform::TypeBuilder<SnapshotPreset>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("snapshots", &SnapshotPreset::snapshots).Serialized();
}

} // namespace Vexmire
