#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// A running additive scene load or unload. A load builds the scene's objects (held inactive)
/// and then holds at progress 0.9 until activation is allowed; the activation happens at the end
/// of a frame, when the objects wake and switch on, and the progress becomes 1.
class SceneOperation {
public:
    using CompletedHandler = std::function<void(SceneOperation& aOperation)>;

    [[nodiscard]] const std::string& SceneName() const { return _sceneName; }
    [[nodiscard]] bool IsUnload() const { return _unload; }
    /// 0 when started, 0.9 when built and held, 1 when done.
    [[nodiscard]] float Progress() const { return _progress; }
    [[nodiscard]] bool IsDone() const { return _done; }
    /// Done without a scene (the scene could not be found or built; a warning said why).
    [[nodiscard]] bool Failed() const { return _failed; }
    [[nodiscard]] bool AllowActivation() const { return _allowActivation; }
    SceneOperation& SetAllowActivation(bool aAllow) {
        _allowActivation = aAllow;
        return *this;
    }
    /// Runs when the operation is done (at once if it already is). A single slot.
    SceneOperation& OnCompleted(CompletedHandler aHandler);
    /// The loaded scene once done; nullptr before, for unloads and on failure.
    [[nodiscard]] Scene* GetScene() const { return _done ? _scene : nullptr; }

private:
    friend class SceneRuntime;
    enum class Stage { Requested, Held, Done };

    std::string _sceneName;
    bool _unload = false;
    Stage _stage = Stage::Requested;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    bool _allowActivation = true;
    Scene* _scene = nullptr;
    std::unique_ptr<Scene> _built; // between building and activation
    CompletedHandler _completed;
};

/// The loaded scenes and the life cycle of their objects (static facade; main thread only).
class SceneManager {
public:
    /// Builds a scene by name into a new, not yet live Scene, or returns nullptr after a warning.
    /// The asset layer installs the one that reads scene files.
    using SceneBuilder = std::function<std::unique_ptr<Scene>(const std::string& aName)>;
    static void SetSceneBuilder(SceneBuilder aBuilder);

    /// Starts an additive load of the named scene (see SceneOperation). The built scene joins at
    /// the end of a frame; allow activation to let it go live.
    static std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& aName);
    /// Unloads every object of the named scene at the end of the frame (switch off, destroyed).
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& aName);

    /// A new empty live scene (also what new objects go to while no other scene is active).
    static Scene& CreateScene(std::string aName);
    /// The first loaded scene of that name or path; nullptr when none.
    [[nodiscard]] static Scene* GetScene(std::string_view aName);
    /// Where `SceneObject::Create` and `Instantiate` put new roots; made on demand.
    [[nodiscard]] static Scene& ActiveScene();
    static void SetActiveScene(Scene& aScene);
    /// Loaded scenes in load order.
    [[nodiscard]] static std::vector<Scene*> Scenes();
    /// Every scene object of every loaded scene, active or not, children included (leak checks).
    [[nodiscard]] static int64_t ObjectCount();

    /// The first object of that name that is active in the hierarchy, over every live scene in
    /// load order (a path "A/B" names a root A and its descendant B); nullptr when none.
    [[nodiscard]] static SceneObject* FindActive(std::string_view aName);
    /// The first active object carrying the tag; nullptr when none.
    [[nodiscard]] static SceneObject* FindActiveWithTag(std::string_view aTag);

    /// Script execution order by type name: lower runs first, 0 for unnamed types; ties keep
    /// creation order. Applies to components created afterwards.
    static void SetExecutionOrder(std::map<std::string, int, std::less<>> aOrder);

    // The frame loop's steps (platform/app/FrameLoop). Game code does not call these.
    static void RunStarts();
    static void RunFixedStep();
    static void RunFrame();
    static void RunAfterFrame();
    /// Deferred destruction, then scene builds, activations and unloads.
    static void RunEndOfFrame();
    static void BroadcastAppPause(bool aPaused);
    /// Destroys every scene and object at once (callbacks included) and forgets pending work:
    /// the end of a run, or a fresh start between tests.
    static void Reset();
};

} // namespace Platform
