#include "game/core/levels/LevelManager.h"

#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "framework/scene/SceneLoader.h"
#include "framework/utils/KelRandom.h"
#include "game/core/data/ChallengePreset.h"
#include "game/core/data/LevelsPreset.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::KelEngine;
using Kelmont::SceneLoader;

namespace {
constexpr const char* kSender = "LevelManager";
constexpr const char* kNoPreset = "LevelsPreset is not setted!";
constexpr float kRandomWeightGrowth = 0.05f; // added to every weight with each pick
} // namespace

void LevelManager::OnWake() {
    _loader = GetSceneObject().GetComponent<SceneLoader>();
    K::Assert(_loader.IsNone(), "LevelManager requires a SceneLoader on the same object.", kSender);
    if (SceneLoader* loader = _loader.Get()) {
        _failedHandler = loader->EventFailLoading.Add([this](const std::string& aSceneName) { FailedHandler(aSceneName); });
    }
}

void LevelManager::OnDestroyed() {
    if (SceneLoader* loader = _loader.Get()) {
        loader->EventFailLoading.Remove(_failedHandler);
    }
}

SceneLoader* LevelManager::RequireLoader() {
    if (_loader.IsNone()) {
        _loader = GetSceneObject().GetComponent<SceneLoader>();
        if (SceneLoader* loader = _loader.Get()) {
            _failedHandler = loader->EventFailLoading.Add([this](const std::string& aSceneName) { FailedHandler(aSceneName); });
        }
    }
    return _loader.Get();
}

// One operation at a time: the loader keeps a single set of callbacks, so a second operation
// would take over the first one's and leave the engine half switched.
bool LevelManager::Begin(const std::string& aLevelName) {
    if (_isBusy) {
        K::Warning("[LevelManager] `" + aLevelName + "` is not started: the level operation on `" + _pendingScene + "` is still running.");
        return false;
    }
    if (RequireLoader() == nullptr) {
        K::Warning("[LevelManager] There is no SceneLoader on `" + GetSceneObject().GetName() + "`; `" + aLevelName + "` is not loaded.");
        return false;
    }
    _isBusy = true;
    _pendingScene = aLevelName;
    return true;
}

void LevelManager::FailedHandler(const std::string& aSceneName) {
    if (!_isBusy || aSceneName != _pendingScene) {
        return;
    }
    K::Warning("[LevelManager] The level `" + aSceneName + "` could not be loaded; no level is brought in.");
    _isBusy = false;
    _loadedCallback = nullptr;
}

// Plain load: the loader brings the scene in, and a delayed call 0.35 s of game time later adds
// its entities and initialises the engine.
LevelManager& LevelManager::LoadLevel(const std::string& aLevelName) {
    if (!Begin(aLevelName)) {
        return *this;
    }
    const Platform::Ref<LevelManager> self(this);
    SceneLoader& loader = *Loader();
    loader.OnFinishLoading([self](const std::string& aSceneName) {
        Kelmont::KelDelayed::Call(kLoadDelay, [self, aSceneName] {
            if (LevelManager* manager = self.Get()) {
                manager->SceneIn(aSceneName);
            }
        });
    });
    loader.LoadScene(aLevelName);
    return *this;
}

LevelManager& LevelManager::LoadLevel(int aLevelIndex) {
    if (CheckIndex(aLevelIndex)) {
        LoadLevel(GetSceneName(aLevelIndex));
    }
    return *this;
}

// Replace: in the frame after the call (before the old scene starts to unload) the engine is
// deinitialised, the old "Contents" entities leave and the engine is cleaned up; the new scene
// comes in as soon as the loader has it.
LevelManager& LevelManager::UnloadCurrentAndLoad(const std::string& aLevelName) {
    if (!Begin(aLevelName)) {
        return *this;
    }
    const Platform::Ref<LevelManager> self(this);
    SceneLoader& loader = *Loader();
    // Without a current scene the loader loads at once; unloading callbacks set now would linger
    // and fire on some later, unrelated unload.
    if (loader.HasScene()) {
        loader.OnBeginUnloading([self](const std::string&) {
            if (LevelManager* manager = self.Get()) {
                KelEngine::Deinitialize();
                manager->RemoveEntities();
                KelEngine::Cleanup();
            }
        });
        loader.OnFinishUnloading([self](const std::string&) {
            if (LevelManager* manager = self.Get()) {
                manager->RunUnloaded();
            }
        });
    }
    loader.OnFinishLoading([self](const std::string& aSceneName) {
        if (LevelManager* manager = self.Get()) {
            manager->SceneIn(aSceneName);
        }
    });
    loader.UnloadCurrentAndLoad(aLevelName);
    return *this;
}

LevelManager& LevelManager::UnloadCurrentAndLoad(int aLevelIndex) {
    if (CheckIndex(aLevelIndex)) {
        UnloadCurrentAndLoad(GetSceneName(aLevelIndex));
    }
    return *this;
}

// Unload only: the entities leave and the engine is cleaned up, without a deinitialise.
LevelManager& LevelManager::UnloadLevel(const std::string& aLevelName) {
    // The entities taken out are those under "Contents": for a scene that is not loaded they would
    // be another level's.
    if (!_isBusy && Platform::SceneManager::GetScene(aLevelName) == nullptr) {
        K::Warning("[LevelManager] The level `" + aLevelName + "` is not loaded; nothing is unloaded.");
        return *this;
    }
    if (!Begin(aLevelName)) {
        return *this;
    }
    const Platform::Ref<LevelManager> self(this);
    SceneLoader& loader = *Loader();
    loader.OnBeginUnloading([self](const std::string&) {
        if (LevelManager* manager = self.Get()) {
            manager->RemoveEntities();
            KelEngine::Cleanup();
        }
    });
    loader.OnFinishUnloading([self](const std::string&) {
        if (LevelManager* manager = self.Get()) {
            manager->_isBusy = false;
            manager->RunUnloaded();
        }
    });
    loader.UnloadScene(aLevelName);
    return *this;
}

LevelManager& LevelManager::LoadRandom() {
    if (_isBusy) {
        K::Warning("[LevelManager] No random level is started: the level operation on `" + _pendingScene + "` is still running.");
        return *this;
    }
    if (const int index = PickRandomLevel(); index >= 0) {
        LoadLevel(index);
    }
    return *this;
}

LevelManager& LevelManager::UnloadCurrentAndLoadRandom() {
    if (_isBusy) {
        K::Warning("[LevelManager] No random level is started: the level operation on `" + _pendingScene + "` is still running.");
        return *this;
    }
    if (const int index = PickRandomLevel(); index >= 0) {
        UnloadCurrentAndLoad(index);
    }
    return *this;
}

LevelManager& LevelManager::OnLoaded(LevelManagerDelegate aCallback) {
    _loadedCallback = std::move(aCallback);
    return *this;
}

LevelManager& LevelManager::OnUnloaded(LevelManagerDelegate aCallback) {
    _unloadedCallback = std::move(aCallback);
    return *this;
}

// Scene in. The busy flag and the loaded slot are cleared before anything is told, so a handler
// or the callback may start the next operation and set the next callback.
void LevelManager::SceneIn(const std::string& aSceneName) {
    if (setLoadedSceneAsActive) {
        if (Platform::Scene* scene = Platform::SceneManager::GetScene(aSceneName)) {
            Platform::SceneManager::SetActiveScene(*scene);
        }
    }
    KelEngine::AddEntitiesFromHierarchy(entityContainerName);
    _isBusy = false;
    KelEngine::Initialize();
    EventFinishLoading.Invoke();
    LevelManagerDelegate callback = std::move(_loadedCallback);
    _loadedCallback = nullptr;
    if (callback) {
        callback();
    }
}

void LevelManager::RemoveEntities() { KelEngine::RemoveEntitiesFromHierarchy(entityContainerName); }

void LevelManager::RunUnloaded() {
    LevelManagerDelegate callback = std::move(_unloadedCallback);
    _unloadedCallback = nullptr;
    if (callback) {
        callback();
    }
}

bool LevelManager::CheckIndex(int aLevelIndex) const {
    K::Assert(levelsPreset == nullptr, kNoPreset, kSender);
    if (levelsPreset == nullptr) {
        return false;
    }
    if (aLevelIndex < 0 || aLevelIndex >= static_cast<int>(levelsPreset->levels.size())) {
        K::Warning("Index of level out of bounds (" + std::to_string(aLevelIndex) + ").", kSender);
        return false;
    }
    return true;
}

void LevelManager::BuildRandomLevels() {
    K::Assert(levelsPreset == nullptr, kNoPreset, kSender);
    if (levelsPreset == nullptr) {
        return;
    }
    _randomLevels.clear();
    for (size_t i = 0; i < levelsPreset->levels.size(); ++i) {
        if (levelsPreset->levels[i].isAllowForRandomSelection) {
            _randomLevels.push_back({static_cast<int>(i), 1.0f});
        }
    }
    _randomLevelsBuilt = true;
}

// Weighted pick: r is drawn between 0 and the sum of the weights, and the first item whose span
// [a, a + w] holds r wins. Every weight then grows by 0.05 and the winner's drops to 0, so the
// level just played cannot come next. An item of weight 0 is never picked while another has
// weight; rounding that carries r past the last span picks the last item with weight.
int LevelManager::PickRandomLevel() {
    if (!_randomLevelsBuilt) {
        BuildRandomLevels();
    }
    if (_randomLevels.empty()) {
        K::Warning("[LevelManager] No level of the levels preset allows random selection; no level is picked.");
        return -1;
    }
    float sum = 0.0f;
    for (const RandomLevelItem& item : _randomLevels) {
        sum += item.probability;
    }
    const float r = Kelmont::KelRandom::Range(0.0f, sum);
    int picked = -1;
    int lastWeighted = -1;
    float before = 0.0f;
    for (size_t i = 0; i < _randomLevels.size(); ++i) {
        const float weight = _randomLevels[i].probability;
        if (weight > 0.0f) {
            lastWeighted = static_cast<int>(i);
            if (before <= r && r <= before + weight) {
                picked = static_cast<int>(i);
                break;
            }
        }
        before += weight;
    }
    if (picked < 0) {
        picked = lastWeighted >= 0 ? lastWeighted : 0;
    }
    for (RandomLevelItem& item : _randomLevels) {
        item.probability += kRandomWeightGrowth;
    }
    _randomLevels[static_cast<size_t>(picked)].probability = 0.0f;
    return _randomLevels[static_cast<size_t>(picked)].levelIndex;
}

std::string LevelManager::LastScene() const {
    const std::vector<std::string>& history = ScenesHistory();
    return history.empty() ? std::string() : history.back();
}

int LevelManager::LastIndex() const {
    const std::vector<std::string>& history = ScenesHistory();
    return history.empty() ? -1 : GetSceneIndex(history.back());
}

const std::vector<std::string>& LevelManager::ScenesHistory() const {
    static const std::vector<std::string> kEmpty;
    const SceneLoader* loader = _loader.Get();
    return loader != nullptr ? loader->scenesHistory : kEmpty;
}

bool LevelManager::IsLevelLoaded() const {
    const SceneLoader* loader = _loader.Get();
    return loader != nullptr && loader->HasScene();
}

int LevelManager::TotalLevels() const {
    K::Assert(levelsPreset == nullptr, kNoPreset, kSender);
    return levelsPreset != nullptr ? static_cast<int>(levelsPreset->levels.size()) : 0;
}

std::string LevelManager::GetSceneName(int aIndex) const {
    if (levelsPreset == nullptr || aIndex < 0 || aIndex >= static_cast<int>(levelsPreset->levels.size())) {
        return {};
    }
    return levelsPreset->levels[static_cast<size_t>(aIndex)].sceneName;
}

int LevelManager::GetSceneIndex(const std::string& aName) const {
    if (levelsPreset == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < levelsPreset->levels.size(); ++i) {
        if (levelsPreset->levels[i].sceneName == aName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void LevelManager::Describe(Platform::TypeBuilder<LevelManager>& aType) {
    aType.Base<Platform::SceneComponent>().Name("LevelManager");
    aType.Field("levelsPreset", &LevelManager::levelsPreset).Serialized();
    aType.Field("challengesList", &LevelManager::challengesList).Serialized();
    aType.Field("entityContainerName", &LevelManager::entityContainerName).Serialized();
    aType.Field("setLoadedSceneAsActive", &LevelManager::setLoadedSceneAsActive).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::LevelManager)
