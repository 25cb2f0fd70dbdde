/*
 * Forwards scene loading, the active scene and the frame steps to the single SceneRuntime, which
 * holds the state. The counting and the searches by name or tag are done here, by walking the
 * scenes' root objects and their children.
 */
#include "platform/scene/SceneManager.h"

#include "platform/scene/SceneRuntime.h"
#include "platform/scene/Transform.h"

namespace Platform {

SceneOperation& SceneOperation::OnCompleted(CompletedHandler aHandler) {
    // A finished operation calls the handler at once and does not store it. Before that, a new
    // handler replaces the earlier one, and an empty one clears it.
    if (_done) {
        if (aHandler)
            aHandler(*this);
        return *this;
    }
    _completed = std::move(aHandler);
    return *this;
}

void SceneManager::SetSceneBuilder(SceneBuilder aBuilder) { SceneRuntime::Get().builder = std::move(aBuilder); }

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& aName) { return SceneRuntime::Get().Load(aName); }

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& aName) { return SceneRuntime::Get().Unload(aName); }

// The empty path marks a scene that was not loaded from a resource.
Scene& SceneManager::CreateScene(std::string aName) { return SceneRuntime::Get().CreateScene(std::move(aName), ""); }

Scene* SceneManager::GetScene(std::string_view aName) { return SceneRuntime::Get().FindScene(aName); }

Scene& SceneManager::ActiveScene() { return SceneRuntime::Get().ActiveScene(); }

void SceneManager::SetActiveScene(Scene& aScene) { SceneRuntime::Get().SetActiveScene(aScene); }

std::vector<Scene*> SceneManager::Scenes() { return SceneRuntime::Get().Scenes(); }

namespace {
// Counts the object itself plus its subtree: a root with two children, one of which has a child of
// its own, gives 4.
int64_t CountWithChildren(const Transform& aTransform) {
    int64_t count = 1;
    for (int i = 0; i < aTransform.ChildCount(); ++i)
        count += CountWithChildren(*aTransform.GetChild(i));
    return count;
}
} // namespace

int64_t SceneManager::ObjectCount() {
    int64_t count = 0;
    for (const Scene* scene : Scenes())
        for (const std::unique_ptr<SceneObject>& root : scene->Roots())
            count += CountWithChildren(root->GetTransform());
    return count;
}

SceneObject* SceneManager::FindActive(std::string_view aName) {
    // Only the first slash splits the name: "A/B/C" looks for a root "A" and passes "B/C" to
    // Transform::Find. A name with a slash is therefore not compared with whole object names.
    const size_t slash = aName.find('/');
    for (Scene* scene : Scenes()) {
        if (!scene->IsLive())
            continue;
        if (slash == std::string_view::npos) {
            if (SceneObject* found = scene->Find(aName, true))
                return found;
            continue;
        }
        const std::string_view rootName = aName.substr(0, slash);
        for (const auto& root : scene->Roots()) {
            if (root->GetName() != rootName || !root->IsActiveInHierarchy())
                continue;
            Transform* found = root->GetTransform().Find(aName.substr(slash + 1));
            // The root being active does not make the descendant active, so that is tested too. On
            // a miss the search goes on, as another root or scene may have the same root name.
            if (found != nullptr && found->GetSceneObject().IsActiveInHierarchy())
                return &found->GetSceneObject();
        }
    }
    return nullptr;
}

namespace {
SceneObject* FindTag(SceneObject& aObject, std::string_view aTag) {
    // Nothing below an inactive object can be active, so its subtree is skipped. A parent is
    // tested before its children, so the outermost match on a branch wins.
    if (!aObject.IsActiveInHierarchy())
        return nullptr;
    if (aObject.CompareTag(aTag))
        return &aObject;
    for (const auto& child : aObject.Children()) {
        if (SceneObject* found = FindTag(*child, aTag))
            return found;
    }
    return nullptr;
}
} // namespace

SceneObject* SceneManager::FindActiveWithTag(std::string_view aTag) {
    for (Scene* scene : Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (SceneObject* found = FindTag(*root, aTag))
                return found;
        }
    }
    return nullptr;
}

// Replaces the whole table; types left out of aOrder do not keep an earlier entry.
void SceneManager::SetExecutionOrder(std::map<std::string, int, std::less<>> aOrder) {
    SceneRuntime::Get().executionOrder = std::move(aOrder);
}

void SceneManager::RunStarts() { SceneRuntime::Get().RunStarts(); }
void SceneManager::RunFixedStep() { SceneRuntime::Get().RunFixedStep(); }
void SceneManager::RunFrame() { SceneRuntime::Get().RunFrame(); }
void SceneManager::RunAfterFrame() { SceneRuntime::Get().RunAfterFrame(); }
void SceneManager::RunEndOfFrame() { SceneRuntime::Get().RunEndOfFrame(); }
void SceneManager::BroadcastAppPause(bool aPaused) { SceneRuntime::Get().BroadcastAppPause(aPaused); }
void SceneManager::Reset() { SceneRuntime::Get().Reset(); }

} // namespace Platform
