#pragma once
#include <filesystem>
#include <string>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"

/// The repository's data folder, next to bench/.
inline const std::string& BenchDataRoot() {
    static const std::string root = (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();
    return root;
}

/// Whether the game has reached its Lobby state.
inline bool IsInLobby() {
    auto* service = Kelmont::KelEngine::Get<Vexmire::Service>();
    auto* states = service != nullptr ? service->Get<Vexmire::GameStateService>() : nullptr;
    return states != nullptr && states->State() == Vexmire::GameState::Lobby;
}
