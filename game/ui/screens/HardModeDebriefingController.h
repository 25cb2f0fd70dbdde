#pragma once
#include <string>

#include "game/ui/screens/HardModeDebriefingView.h"
#include "game/ui/screens/LevelScreenController.h"

namespace Vexmire {

/// The hard mode's level change: the exit closes the letterbox over the level (`NextLevel`),
/// then the interstitial gate leads into the next level. Its buttons (once the screen shows)
/// continue, quit to the lobby or visit the settings and achievements screens.
class HardModeDebriefingController : public LevelScreenController<HardModeDebriefingView> {
public:
    HardModeDebriefingController() : LevelScreenController("HardModeDebriefingView", "HardModeDebriefingController") {}

    /// Remembers the next scene, freezes the level and closes the letterbox; then the gate and
    /// `DoContinue`, with no summary screen.
    void NextLevel(const std::string& aSceneName);
    void ContinueHandler(UIButtonTrigger* aButton);
    void QuitHandler(UIButtonTrigger* aButton);
    void SettingsHandler(UIButtonTrigger* aButton);
    void AchievementsHandler(UIButtonTrigger* aButton);
    /// Into the remembered scene, the hard-mode form of Continue.
    void DoContinue();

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
