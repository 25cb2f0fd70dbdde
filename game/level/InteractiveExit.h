#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/level/InteractiveBehaviour.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class LevelManager;
class MusicPlayer;
class PlayerNode;

/// The level's way out. A call (as a rule from a trigger the hero enters) lifts a caller at or
/// below 1 health to 1, then waits for a hero to exist, stops the music and ends the level: an
/// ordinary exit unlocks `sceneName` in "levels_slot_0", writes the hero's kit under `sceneName` +
/// "_slot_0" (entering at `spawnPoint`), saves the run's statistics and the achievements and opens
/// the mode's level-end screen; a chapter-final exit ends the chapter instead. The wait is dropped
/// when the engine deinitialises. No ports or arguments: every call acts the same.
class InteractiveExit : public InteractiveBehaviour {
public:
    bool isChapterFinal = false;                   // ends the chapter instead of leading to a next level
    std::string sceneName = "<unnamed>";           // the next level's scene, also its save's key stem
    std::string spawnPoint = "spawn_point";        // where the hero enters the next level
    Vexmire::LevelManager* LevelManager = nullptr; // injected
    Vexmire::MusicPlayer* MusicPlayer = nullptr;   // injected

    /// The injector fills the dependencies.
    void OnWake() override;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override { return {}; }
    [[nodiscard]] bool IsSupportPorts() const override { return false; }
    [[nodiscard]] bool IsSupportArgs() const override { return false; }

    /// Unlocks the next level, `SaveData`, then the classic or hard-mode level-end screen (none in
    /// the mode None).
    void SaveAndLoadNextLevel();
    /// The next level's save, the run's statistics and the achievements; the warning "Players not
    /// found for save data." and nothing saved without a hero.
    void SaveData();
    /// The classic chapter end (after `SaveData`) or the hard mode's final screen (no save).
    void ChapterFinal();

    static void Describe(Platform::TypeBuilder<InteractiveExit>& aType);

private:
    std::shared_ptr<Kelmont::KelNodeList<PlayerNode>> _playerNodes; // fetched on every call
};

} // namespace Vexmire
