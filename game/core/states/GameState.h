/*
 * Defines the states the game moves between, along with the name table that the platform's enum
 * description uses.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// Where the player is. It changes only through `GameStateService::Set`.
enum class GameState : int32_t { Loading = 0, Lobby = 1, Gameplay = 2, Pause = 3, Debriefing = 4 };

inline const Platform::EnumInfo& DescribeEnum(GameState) {
    // The table is built on the first call and shared afterwards. It is written by hand, so a new
    // state needs an entry here as well as in the enum.
    static const auto info = Platform::EnumInfo::Make<GameState>("GameState", {{"Loading", GameState::Loading},
                                                                               {"Lobby", GameState::Lobby},
                                                                               {"Gameplay", GameState::Gameplay},
                                                                               {"Pause", GameState::Pause},
                                                                               {"Debriefing", GameState::Debriefing}});
    return info;
}

} // namespace Vexmire
