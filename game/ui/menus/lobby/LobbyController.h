#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/core/SystemPhases.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/lobby/LobbyView.h"
#include "platform/core/DateTime.h"

namespace Vexmire {

class LevelManager;
struct ChallengesBox;

/// The lobby: the level carousel built from the stored level and challenge records (one card a
/// level, then a coming-soon card), the seasonal hard-mode event with its countdown, and the
/// settings, achievements, credits, language and exit buttons. A tap on the selected available
/// card starts that level in the classic mode; the event button starts the event's level in the
/// hard mode with three lives. The lobby rebuilds itself from the records each time it shows.
class LobbyController : public ScreenController<LobbyView>, public Kelmont::IInitializeSystem, public Kelmont::IExecuteSystem {
public:
    static constexpr float HandOverDelay = 0.25f; // unscaled seconds from the lobby hidden to the next screen
    static constexpr float QuitDelay = 0.5f;      // unscaled seconds between Yes and the quit
    static constexpr int EventLevelIndex = 11;    // the event's level in the levels preset
    static constexpr int EventLives = 3;
    static constexpr const char* EventSaveKey = "xmas_challenge_slot_0";
    static constexpr const char* PlayPlacement = "lobby_play";
    // The event window, local time: offered at any date before its end.
    static constexpr Platform::DateTime EventStart{2025, 12, 25};
    static constexpr Platform::DateTime EventEnd{2026, 3, 1};
    static constexpr int TimerDays = 30; // the countdown shows in the last 30 days

    // Element names of the view.
    static constexpr const char* LabelXMasTitle = "xmas_title";
    static constexpr const char* LabelXMasDesc = "xmas_desc";
    static constexpr const char* LabelXMasEnds = "xmas_ends";
    static constexpr const char* ButtonXMasEvent = "xmas_event";
    static constexpr const char* ButtonAchievements = "achievements";
    static constexpr const char* ButtonSettings = "settings";
    static constexpr const char* ButtonAuthors = "authors";
    static constexpr const char* ButtonExit = "exit";
    static constexpr const char* ButtonLanguage = "language";

    LevelManager* levelManager = nullptr; // injected

    LobbyController() : ScreenController("LobbyView") {}

    void Show() override;
    void Hide() override;
    /// Rebuilds the carousel, the event block and the language flag from the stored records.
    void SetupLobby();

    /// The carousel's selection changed: a click, or for a locked card the state sound and its notice.
    void SelectLevelHandler(int aIndex);
    /// A tap on the selected card: an available card starts its level in the classic mode, after
    /// an interstitial when one was shown already in this run and another is ready.
    void StartLevelHandler(int aIndex);
    /// The seasonal event: hard mode, three lives, fresh statistics, the event's level and save.
    void StartXMasChallengeHandler();
    /// A developer's start of a scene by name, without the tap-to-start wait. A name that is not a
    /// plain scene name, or names no scene, is warned about and nothing starts.
    void StartSceneHandler(const std::string& aSceneName);
    /// A developer's start: the next time the lobby shows, it starts this scene; "SCENE@POINT"
    /// also has the hero enter at the spawn point named POINT.
    static void RequestSceneAtLobby(const std::string& aSceneName);
    void SettingsHandler();
    void AchievementsHandler();
    void AuthorsHandler();
    void LanguageHandler();
    void SelectLanguageHandler();
    void CancelSelectLanguage();
    /// Exit: the shared popup asks whether to leave the game (no countdown). Yes hides the lobby
    /// and the popup and quits 0.5 s later (unscaled); No gives the lobby its buttons back.
    void ExitHandler();
    void YesExitGameHandler();
    void NoExitHandler();

    [[nodiscard]] bool IsStarting() const;
    [[nodiscard]] bool HasHandlers() const { return _hasHandlers; }
    [[nodiscard]] bool IsVisibleXmasEvent() const { return _isVisibleXmasEvent; }
    [[nodiscard]] bool IsVisibleXmasTimer() const { return _isVisibleXmasTimer; }
    /// Days, hours, minutes and seconds of a countdown of aSeconds; all 0 below 0.
    [[nodiscard]] static std::array<int, 4> Countdown(double aSeconds);
    /// Seconds from a local reading to another, both read as wall-clock time.
    [[nodiscard]] static double SecondsBetween(const Platform::DateTime& aFrom, const Platform::DateTime& aTo);

    void Initialize() override;
    void Execute() override;
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    static void Describe(Platform::TypeBuilder<LobbyController>& aType);

private:
    static std::string& PendingScene();
    static std::string& PendingSpawnPoint();
    void DoLoadLevel(int aIndex);
    void AddHandlers();
    void RemoveHandlers();
    void Subscribe(const char* aName, std::function<void()> aHandler);
    void UnsubscribeAll();
    void UnsubscribeExitPopup();
    void UnsubscribeLanguagePopup();
    void RefreshTimer();

    bool _hasHandlers = false;
    std::shared_ptr<ChallengesBox> _challengesBox;
    bool _isVisibleXmasEvent = false;
    bool _isVisibleXmasTimer = false;
    std::string _timeTemplate;
    double _lastUpdateTime = 0.0;
    float _totalSeconds = 0.0f;
    std::map<std::string, uint64_t> _buttonHandlers;
    uint64_t _tapHandler = 0;
    uint64_t _selectHandler = 0;
    uint64_t _exitApplyHandler = 0;
    uint64_t _exitCancelHandler = 0;
    uint64_t _languageSelectHandler = 0;
    uint64_t _languageCancelHandler = 0;
};

} // namespace Vexmire
