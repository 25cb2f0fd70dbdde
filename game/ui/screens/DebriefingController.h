#pragma once
#include <string>

#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/DebriefingView.h"
#include "game/ui/screens/LevelEnd.h"

namespace Vexmire {

/// The screen controller of `DebriefingView`, the classic level-end screen.
class DebriefingController : public ScreenController<DebriefingView> {
public:
    DebriefingController() : ScreenController("DebriefingView") {}

    /// Remembers the next scene and ends the level (`LevelEnd::ToLobby`).
    void NextLevel(const std::string& aSceneName) {
        _nextScene = aSceneName;
        ++_nextLevelCalls;
        LevelEnd::ToLobby("DebriefingController");
    }
    /// The scene the last `NextLevel` named; empty before any.
    [[nodiscard]] const std::string& NextScene() const { return _nextScene; }
    [[nodiscard]] int NextLevelCalls() const { return _nextLevelCalls; }

private:
    std::string _nextScene;
    int _nextLevelCalls = 0;
};

} // namespace Vexmire
