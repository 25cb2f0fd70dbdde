/*
 * Defines the ids used to choose a sound mix, and the name tables that describe them to the type
 * system. The numbers carry meaning: SnapshotManager tells menus from environments by comparing
 * them. A group is a coarser choice that SnapshotManager::SetGroup turns into one of the ids.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The named audio-mixer snapshots a `SnapshotManager` fades between: menus, then environments.
enum class SnapshotId : int32_t {
    GameMenu = 0,
    InventoryMenu = 1,
    // The lowest environment id. SetLastGameplaySnapshot takes ids from this value up, so a menu
    // numbered above it would be remembered as an environment.
    EnvironmentRegularOutdoor = 2,
    EnvironmentBunker = 3,
    EnvironmentCaves = 4,
    EnvironmentPyramids = 5,
    EnvironmentFactory = 6,
};

// The unnamed parameter only selects the overload by enum type. The table is built on the first
// call and shared from then on; a new enumerator needs its own row in it.
inline const Platform::EnumInfo& DescribeEnum(SnapshotId) {
    static const auto info =
        Platform::EnumInfo::Make<SnapshotId>("SnapshotId", {{"GameMenu", SnapshotId::GameMenu},
                                                            {"InventoryMenu", SnapshotId::InventoryMenu},
                                                            {"EnvironmentRegularOutdoor", SnapshotId::EnvironmentRegularOutdoor},
                                                            {"EnvironmentBunker", SnapshotId::EnvironmentBunker},
                                                            {"EnvironmentCaves", SnapshotId::EnvironmentCaves},
                                                            {"EnvironmentPyramids", SnapshotId::EnvironmentPyramids},
                                                            {"EnvironmentFactory", SnapshotId::EnvironmentFactory}});
    return info;
}

/// Which part of the game a snapshot group belongs to; `Gameplay` stands for the last environment.
enum class SnapshotGroup : int32_t {
    GameMenu = 0,
    InventoryMenu = 1,
    // Not tied to the snapshot id that is also 2: SetGroup resolves it to the environment
    // remembered last, for example EnvironmentCaves (4).
    Gameplay = 2,
};

inline const Platform::EnumInfo& DescribeEnum(SnapshotGroup) {
    static const auto info = Platform::EnumInfo::Make<SnapshotGroup>(
        "SnapshotGroup",
        {{"GameMenu", SnapshotGroup::GameMenu}, {"InventoryMenu", SnapshotGroup::InventoryMenu}, {"Gameplay", SnapshotGroup::Gameplay}});
    return info;
}

} // namespace Vexmire
