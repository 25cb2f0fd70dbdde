#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/ChapterFinalView.h"
#include "game/ui/screens/LevelEnd.h"

namespace Vexmire {

/// The screen controller of `ChapterFinalView`, the classic chapter end.
class ChapterFinalController : public ScreenController<ChapterFinalView> {
public:
    ChapterFinalController() : ScreenController("ChapterFinalView") {}

    /// Ends the chapter's last level (`LevelEnd::ToLobby`).
    void Complete() {
        ++_completeCalls;
        LevelEnd::ToLobby("ChapterFinalController");
    }
    [[nodiscard]] int CompleteCalls() const { return _completeCalls; }

private:
    int _completeCalls = 0;
};

} // namespace Vexmire
