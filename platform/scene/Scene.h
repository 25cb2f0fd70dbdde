#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class SceneObject;

/// A loaded scene: a name, its resource path, and its root objects in order. Scenes are made and
/// owned by `SceneManager`; objects get callbacks only once their scene is activated.
class Scene {
public:
    Scene(std::string aName, std::string aPath);
    ~Scene();
    Scene(const Scene&) = delete; // objects point back into it
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }
    /// The resource path it was loaded from ("Scenes/Intro"); empty for a scene made at run time.
    [[nodiscard]] const std::string& Path() const { return _path; }
    /// Activated: its objects are in play.
    [[nodiscard]] bool IsLive() const { return _live; }
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }

    /// Adds a detached object as the last root (loaders). In a live scene it wakes and switches on
    /// when active.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> aObject);

    /// The first object of that name, root order, depth first; aActiveOnly skips objects not
    /// active in the hierarchy (and everything under them).
    [[nodiscard]] SceneObject* Find(std::string_view aName, bool aActiveOnly) const;

private:
    friend class SceneRuntime;
    friend class Transform;
    friend class SceneObject;

    std::string _name;
    std::string _path;
    bool _live = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace Platform
