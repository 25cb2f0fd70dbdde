/*
 * Holds a scene's root objects and searches them by name. AddRoot takes ownership and hands the
 * object to SceneRuntime, and Find walks each root's tree in order.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneRuntime.h"

namespace Platform {

Scene::Scene(std::string aName, std::string aPath) : _name(std::move(aName)), _path(std::move(aPath)) {}

// Destroys the roots one at a time, last to first.
Scene::~Scene() {
    while (!_roots.empty())
        _roots.pop_back();
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> aObject) {
    SceneObject& object = *aObject;
    // The scene, the parent and the place in the list are all set before Refresh.
    SceneRuntime::AssignScene(object, this);
    object._parent = nullptr;
    _roots.push_back(std::move(aObject));
    SceneRuntime::Get().Refresh(object);
    return object;
}

namespace {
SceneObject* FindIn(SceneObject& aObject, std::string_view aName, bool aActiveOnly) {
    // An inactive object rules out its whole subtree.
    if (aActiveOnly && !aObject.IsActiveInHierarchy())
        return nullptr;
    if (aObject.GetName() == aName)
        return &aObject;
    for (const auto& child : aObject.Children()) {
        if (SceneObject* found = FindIn(*child, aName, aActiveOnly))
            return found;
    }
    return nullptr;
}
} // namespace

SceneObject* Scene::Find(std::string_view aName, bool aActiveOnly) const {
    for (const auto& root : _roots) {
        if (SceneObject* found = FindIn(*root, aName, aActiveOnly))
            return found;
    }
    return nullptr;
}

} // namespace Platform
