#pragma once
#include <string>

#include "game/ui/screens/DebriefingView.h"
#include "game/ui/screens/LevelScreenController.h"

namespace Vexmire {

/// The classic level-end screen: the level exit freezes the level under it (`NextLevel`); its
/// buttons go on to the next level, play the level again, leave for the lobby or visit the
/// settings and achievements screens.
class DebriefingController : public LevelScreenController<DebriefingView> {
public:
    DebriefingController() : LevelScreenController("DebriefingView", "DebriefingController") {}

    /// Remembers the next scene and freezes the level; the screen shows 0.25 s later.
    void NextLevel(const std::string& aSceneName);
    /// Continue: the screen and the gamepad cursor hide, then the interstitial gate and `DoContinue`.
    void ContinueHandler(UIButtonTrigger* aButton);
    /// Restart: the screen and the gamepad cursor hide, then the interstitial gate and `DoRestart`.
    void RestartHandler(UIButtonTrigger* aButton);
    /// Exit: back to the lobby.
    void ToMenuHandler(UIButtonTrigger* aButton);
    void SettingsHandler(UIButtonTrigger* aButton);
    void AchievementsHandler(UIButtonTrigger* aButton);
    /// Into the remembered scene with the kit the exit saved for it.
    void DoContinue();
    /// The level just finished again, from its own start save.
    void DoRestart();

    /// The scene the last `NextLevel` named; empty before any.
    [[nodiscard]] const std::string& NextScene() const { return _nextSceneName; }
    [[nodiscard]] int NextLevelCalls() const { return _nextLevelCalls; }

protected:
    void Clicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) override;

private:
    std::string _nextSceneName;
    int _nextLevelCalls = 0;
};

} // namespace Vexmire
