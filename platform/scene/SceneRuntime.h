#pragma once
// Internal to platform/scene: the state behind SceneManager and the life-cycle rules every
// scene type applies.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

class SceneRuntime {
public:
    static SceneRuntime& Get();

    // Activation: recomputes the in-hierarchy flag of aObject and its subtree from its parent (or
    // scene) and delivers wake / switch on / switch off as flags change.
    void Refresh(SceneObject& aObject);
    void ComponentAdded(SceneComponent& aComponent, bool aNotify);
    void EnabledChanged(SceneComponent& aComponent);

    /// Marks aObject and its descendants as belonging to aScene (nullptr: detached).
    static void AssignScene(SceneObject& aObject, Scene* aScene);

    void Destroy(Object* aObject, double aDelaySeconds);
    /// Drops every mention of a component being deleted.
    void Forget(SceneComponent& aComponent);

    void RunStarts();
    void RunFixedStep();
    void RunFrame();
    void RunAfterFrame();
    void RunEndOfFrame();
    void BroadcastAppPause(bool aPaused);
    void Reset();

    Scene& CreateScene(std::string aName, std::string aPath);
    Scene& ActiveScene();
    void SetActiveScene(Scene& aScene) { _active = &aScene; }
    Scene* FindScene(std::string_view aName) const;
    std::vector<Scene*> Scenes() const;
    std::shared_ptr<SceneOperation> Load(const std::string& aName);
    std::shared_ptr<SceneOperation> Unload(const std::string& aName);

    SceneManager::SceneBuilder builder;
    std::map<std::string, int, std::less<>> executionOrder;
    uint64_t nextSequence = 1;

private:
    struct PendingDestroy {
        Ref<Object> target;
        double dueTime = 0.0; // scaled game time
    };

    void SwitchOn(SceneComponent& aComponent);
    void SwitchOff(SceneComponent& aComponent);
    void Register(SceneComponent& aComponent);
    void Unregister(SceneComponent& aComponent);
    std::vector<SceneComponent*> Snapshot() const;
    void DestroyNow(SceneObject& aObject);
    void DestroyNow(SceneComponent& aComponent);
    void CollectSubtree(SceneObject& aObject, std::vector<SceneObject*>& aOut);
    void ProcessDestroys();
    void ProcessOperations();
    void Activate(Scene& aScene);
    void UnloadNow(Scene& aScene);

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    std::vector<SceneComponent*> _registered; // switched on at least once, by execution order
    std::vector<SceneComponent*> _startQueue;
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<std::shared_ptr<SceneOperation>> _operations;
};

} // namespace Platform
