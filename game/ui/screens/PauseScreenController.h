#pragma once
#include <string>
#include <utility>

#include "framework/core/SystemPhases.h"
#include "game/ui/screens/LevelScreenController.h"

namespace Vexmire {

/// Whether the configured `menu` action went down this frame on input player 0, in the state Pause.
bool MenuPressedInPause();

/// A pause screen over the frozen level: Close (or the `menu` action while it shows) resumes
/// play, Retreat leaves for the lobby, Settings and Achievements visit those screens.
template <class TView>
class PauseScreenController : public LevelScreenController<TView>, public Kelmont::IExecuteSystem {
public:
    /// Back to play.
    void CloseHandler(UIButtonTrigger* aButton) {
        (void)aButton;
        LevelFlow::Resume(this->Record());
    }
    /// Back to the lobby.
    void RetreatHandler(UIButtonTrigger* aButton) {
        (void)aButton;
        LevelFlow::LeaveToLobby(this->Record());
    }
    void SettingsHandler(UIButtonTrigger* aButton) {
        (void)aButton;
        LevelFlow::SettingsVisit(this->Record());
    }
    void AchievementsHandler(UIButtonTrigger* aButton) {
        (void)aButton;
        LevelFlow::AchievementsVisit(this->Record());
    }
    /// While the screen shows in the state Pause, the `menu` action closes it.
    void Execute() override {
        if (this->IsVisible() && MenuPressedInPause())
            CloseHandler(nullptr);
    }

protected:
    PauseScreenController(std::string aViewName, std::string aSender)
        : LevelScreenController<TView>(std::move(aViewName), std::move(aSender)) {}

    void Clicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) override {
        switch (aButton) {
        case LevelScreenButton::Close: CloseHandler(aTrigger); break;
        case LevelScreenButton::Exit: RetreatHandler(aTrigger); break;
        case LevelScreenButton::Settings: SettingsHandler(aTrigger); break;
        case LevelScreenButton::Achievements: AchievementsHandler(aTrigger); break;
        default: OtherClicked(aButton, aTrigger); break;
        }
    }
    /// A button only this pause screen has.
    virtual void OtherClicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) {
        (void)aButton;
        (void)aTrigger;
    }
};

} // namespace Vexmire
