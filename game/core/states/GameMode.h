#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// Classic play keeps per-level records; the hard mode runs consecutive levels on shared lives.
enum class GameMode : int32_t { None = 0, Classic = 1, HardMode = 2 };

inline const Platform::EnumInfo& DescribeEnum(GameMode) {
    static const auto info = Platform::EnumInfo::Make<GameMode>(
        "GameMode", {{"None", GameMode::None}, {"Classic", GameMode::Classic}, {"HardMode", GameMode::HardMode}});
    return info;
}

} // namespace Vexmire
