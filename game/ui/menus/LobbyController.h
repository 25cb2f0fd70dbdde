#pragma once
#include <string>

#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/LobbyView.h"

namespace Vexmire {

class LevelManager;

/// The screen controller of `LobbyView`: its "Play" button starts the first level.
class LobbyController : public ScreenController<LobbyView> {
public:
    static constexpr float LoadDelay = 0.25f;     // game seconds between the covered screen and the level load
    static constexpr float RevealDelay = 0.5f;    // unscaled seconds between the level in and the prompt
    static constexpr float SoundsFadeTime = 0.5f; // seconds in which every sound comes back
    static constexpr float QuitDelay = 0.5f;      // unscaled seconds between Yes and the quit

    LevelManager* levelManager = nullptr; // injected

    LobbyController() : ScreenController("LobbyView") {}

    /// Shows the view and listens to its buttons.
    void Show() override;
    void Hide() override;

    /// Starts level aIndex in the classic mode: the transition cover closes its curtain; once the
    /// screen is covered the lobby goes, the picture and the preloader show and the level replaces
    /// the menu scene 0.25 s later. Once it is in, the hero's save for the scene is loaded (the starting kit
    /// when none is stored); 0.5 s (unscaled) later the preloader gives way to the tap-to-start
    /// prompt. At the player's tap (any key, mouse or gamepad button, or a click on the prompt)
    /// the save is read into the hero when there is one, the cover opens, every sound comes back
    /// and the game state becomes `Gameplay`. A start while one runs is ignored.
    void StartLevelHandler(int aIndex);
    /// The same for a scene by name (any scene under "Scenes/"). A name that is not a plain scene
    /// name, or names no scene, is warned about and nothing starts.
    void StartSceneHandler(const std::string& aSceneName);
    /// A developer's start: the next time the lobby shows, it starts this scene as "Play" does,
    /// but without the tap-to-start wait: the cover opens as soon as the scene is in.
    /// "SCENE@POINT" also has the hero enter at the spawn point named POINT instead of the one
    /// his save names.
    static void RequestSceneAtLobby(const std::string& aSceneName);
    /// Exit: the lobby lets go of its buttons and the shared popup asks whether to leave the game
    /// (no countdown). Yes hides the lobby and the popup and quits 0.5 s later (unscaled); No
    /// hides the popup and gives the lobby its buttons back.
    void ExitHandler();
    void YesExitGameHandler();
    void NoExitHandler();
    /// Settings: the lobby hides, and 0.25 s later (unscaled) the settings screen opens; closing
    /// it shows the lobby again.
    void SettingsHandler();
    /// True from a start until its level is shown.
    [[nodiscard]] bool IsStarting() const { return _isStarting; }

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    static void Describe(Platform::TypeBuilder<LobbyController>& aType);

private:
    static std::string& PendingScene();
    static std::string& PendingSpawnPoint();
    void DoLoadLevel(const std::string& aSceneName);
    void CoveredHandler(const std::string& aSceneName);
    void LevelLoadedHandler(const std::string& aSceneName);
    void AddHandlers();
    void RemoveHandlers();

    void UnsubscribeExitPopup();

    int _playHandler = 0;
    uint64_t _settingsHandler = 0;
    uint64_t _exitHandler = 0;
    uint64_t _exitApplyHandler = 0;
    uint64_t _exitCancelHandler = 0;
    bool _isStarting = false;
    bool _isDeveloperStart = false; // the running start came from RequestSceneAtLobby
};

} // namespace Vexmire
