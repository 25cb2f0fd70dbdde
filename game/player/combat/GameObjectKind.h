#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// What a thing with a health is. Values are stored in scene files: never renumber them.
enum class GameObjectKind : int32_t {
    Object = 0,
    Player = 1,
    Creature = 2,
};

inline const Platform::EnumInfo& DescribeEnum(GameObjectKind) {
    static const auto info = Platform::EnumInfo::Make<GameObjectKind>(
        "GameObjectKind", {{"Object", GameObjectKind::Object}, {"Player", GameObjectKind::Player}, {"Creature", GameObjectKind::Creature}});
    return info;
}

} // namespace Vexmire
