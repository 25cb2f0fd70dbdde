#pragma once
#include <string>
#include <vector>

#include "game/core/feedback/SnapshotId.h"
#include "platform/assets/Asset.h"

namespace Vexmire {

/// The mixer snapshots by id ({"type": "SnapshotPreset", …} in *.asset.json). A snapshot is named
/// as in the mixer file (data/Audio/MasterMixer.mixer.json).
class SnapshotPreset : public Platform::Asset {
public:
    struct SnapshotItem {
        SnapshotId id = SnapshotId::GameMenu;
        std::string snapshot; // the mixer snapshot's name

        static void Describe(Platform::TypeBuilder<SnapshotItem>& aType);
    };

    std::vector<SnapshotItem> snapshots;

    static void Describe(Platform::TypeBuilder<SnapshotPreset>& aType);
};

} // namespace Vexmire
