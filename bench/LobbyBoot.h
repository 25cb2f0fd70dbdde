#pragma once
#include <filesystem>
#include <string>

#include "framework/core/KelEngine.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"

/// The repository's data folder, next to bench/.
inline const std::string& BenchDataRoot() {
    static const std::string root = (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();
    return root;
}

/// Whether the game is in the state aState.
inline bool IsInGameState(Vexmire::GameState aState) {
    auto* service = Kelmont::KelEngine::Get<Vexmire::Service>();
    auto* states = service != nullptr ? service->Get<Vexmire::GameStateService>() : nullptr;
    return states != nullptr && states->State() == aState;
}

/// Whether the game has reached its Lobby state.
inline bool IsInLobby() { return IsInGameState(Vexmire::GameState::Lobby); }

/// Starts the game as the executable does, on the repository's data with the advertising consent
/// known (no popup waits for a player): the project settings applied, the boot scene loading.
inline void LoadBootScene() {
    Platform::ProjectSettings::Current().Load(BenchDataRoot() + "/ProjectSettings.json");
    Platform::ProjectSettings::Current().Apply();
    Platform::Prefs::SetInt("GDPR_Ads", 2);
    (void)Platform::SceneManager::LoadSceneAsync("Scenes/Boot");
}
