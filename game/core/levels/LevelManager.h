#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "game/core/levels/RandomLevelItem.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {
class SceneLoader;
}

namespace Vexmire {

class LevelsPreset;
class ChallengesList;

/// Ties the game's scenes to the engine's entity life cycle, over the `SceneLoader` on the same
/// object. When a scene is in, every entity under its root object "Contents" joins the engine and
/// the engine is initialised; before a scene goes, the engine is deinitialised (when switching
/// levels), those entities leave and the engine is cleaned up. It also tells which level is
/// loaded: the index of a scene name in the levels preset.
///
/// - `LoadLevel` (the boot's "Intro"): the scene comes in 0.35 s of game time after the loader
///   finished.
/// - `UnloadCurrentAndLoad` (every other switch): the current scene goes first, and the next one
///   comes in in the loader's finishing frame.
/// - `UnloadLevel`: the scene's entities leave without a deinitialise.
///
/// One operation at a time: an operation started while another runs is refused with a warning.
/// The one-shot callbacks belong to the next completion; a callback may set the next one.
class LevelManager : public Platform::SceneComponent {
public:
    using LevelManagerDelegate = std::function<void()>;

    static constexpr float kLoadDelay = 0.35f; // seconds of game time between a plain load and its scene in

    Kelmont::KelEvent<> EventFinishLoading; // after every completed level load

    std::shared_ptr<LevelsPreset> levelsPreset;     // scene names by level index
    std::shared_ptr<ChallengesList> challengesList; // one challenge preset per level index
    std::string entityContainerName = "Contents";   // the root object whose descendants are the level's entities
    bool setLoadedSceneAsActive = false;            // make the loaded scene the active one before its entities join

    LevelManager& LoadLevel(const std::string& aLevelName);
    LevelManager& LoadLevel(int aLevelIndex);
    LevelManager& UnloadCurrentAndLoad(const std::string& aLevelName);
    LevelManager& UnloadCurrentAndLoad(int aLevelIndex);
    LevelManager& UnloadLevel(const std::string& aLevelName);
    /// The same with a level picked by weight; nothing when no level allows random selection.
    LevelManager& LoadRandom();
    LevelManager& UnloadCurrentAndLoadRandom();

    /// Set the one-shot slots, replacing a callback set before.
    LevelManager& OnLoaded(LevelManagerDelegate aCallback);
    LevelManager& OnUnloaded(LevelManagerDelegate aCallback);

    /// Picks a level by weight and updates the weights (see LevelManager.cpp); -1 when no level
    /// allows random selection.
    int PickRandomLevel();
    /// The weights of the random pick; empty until the first pick.
    [[nodiscard]] const std::vector<RandomLevelItem>& RandomLevels() const { return _randomLevels; }

    /// True while a load, replace or unload started here has not completed.
    [[nodiscard]] bool IsBusy() const { return _isBusy; }
    /// The last entry of the loader's history; empty when there is none.
    [[nodiscard]] std::string LastScene() const;
    /// The preset index of the last loaded scene; -1 when there is none or it is not in the preset.
    [[nodiscard]] int LastIndex() const;
    /// The loader's history of completed loads (empty without a loader).
    [[nodiscard]] const std::vector<std::string>& ScenesHistory() const;
    [[nodiscard]] bool IsLevelLoaded() const;
    [[nodiscard]] int TotalLevels() const;
    /// Empty when the index is out of range or no preset is set.
    [[nodiscard]] std::string GetSceneName(int aIndex) const;
    /// The first entry of exactly that name; -1 when none or no preset.
    [[nodiscard]] int GetSceneIndex(const std::string& aName) const;

    [[nodiscard]] Kelmont::SceneLoader* Loader() const { return _loader.Get(); }

    void OnWake() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<LevelManager>& aType);

private:
    [[nodiscard]] Kelmont::SceneLoader* RequireLoader();
    [[nodiscard]] bool Begin(const std::string& aLevelName);
    [[nodiscard]] bool CheckIndex(int aLevelIndex) const;
    void SceneIn(const std::string& aSceneName);
    void RemoveEntities();
    void RunUnloaded();
    void FailedHandler(const std::string& aSceneName);
    void BuildRandomLevels();

    std::vector<RandomLevelItem> _randomLevels;
    bool _randomLevelsBuilt = false;
    Platform::Ref<Kelmont::SceneLoader> _loader;
    Kelmont::KelEvent<const std::string&>::HandlerId _failedHandler = 0;
    LevelManagerDelegate _loadedCallback;
    LevelManagerDelegate _unloadedCallback;
    bool _isBusy = false;
    std::string _pendingScene; // the scene the running operation brings in or takes out
};

} // namespace Vexmire
