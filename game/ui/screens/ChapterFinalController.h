#pragma once
#include "game/ui/screens/ChapterFinalView.h"
#include "game/ui/screens/LevelScreenController.h"

namespace Vexmire {

/// The classic chapter end: the chapter's last exit freezes the level under it (`Complete`); its
/// Exit button stops the music and leaves for the lobby.
class ChapterFinalController : public LevelScreenController<ChapterFinalView> {
public:
    ChapterFinalController() : LevelScreenController("ChapterFinalView", "ChapterFinalController") {}

    /// Freezes the level; the screen shows 0.25 s later.
    void Complete();
    /// Exit: the screen hides, the music stops, then back to the lobby.
    void ToMenuHandler(UIButtonTrigger* aButton);
    [[nodiscard]] int CompleteCalls() const { return _completeCalls; }

protected:
    void Clicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) override;

private:
    int _completeCalls = 0;
};

} // namespace Vexmire
