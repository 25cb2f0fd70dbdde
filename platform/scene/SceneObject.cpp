/*
 * Builds scene objects and ties them into the ownership tree: a parent owns its children, a scene
 * owns its roots and an object owns its components. Creating under a parent, adopting a child and
 * switching the own flag end in SceneRuntime::Refresh, which works out the hierarchy flag and runs
 * the callbacks. Components added later pass through Attach to SceneRuntime::ComponentAdded.
 * Parent, scene and owner pointers are set before those calls, because the runtime and the
 * callbacks read them.
 */
#include "platform/scene/SceneObject.h"

#include "platform/core/LogSink.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/scene/Transform.h"

namespace Platform {

SceneObject::SceneObject(std::string aName) {
    _name = std::move(aName);
    // Put in by hand rather than through Attach, so ComponentAdded does not run for it; it wakes
    // in the first Refresh that makes the object active.
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    transform->_object = this;
    transform->_sequence = SceneRuntime::Get().nextSequence++;
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    MarkDestroyed();
    // Children go first, then the components in reverse order, the transform last.
    _children.clear();
    // A vector's own destructor does not promise an element order, hence the loop.
    while (!_components.empty())
        _components.pop_back();
}

SceneObject& SceneObject::Create(std::string aName, Transform* aParent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(aName)));
    SceneObject& result = *object;
    if (aParent != nullptr) {
        SceneObject& parent = aParent->GetSceneObject();
        object->_scene = parent._scene;
        object->_parent = &parent;
        parent._children.push_back(std::move(object));
        SceneRuntime::Get().Refresh(result);
    } else {
        SceneRuntime::Get().ActiveScene().AddRoot(std::move(object));
    }
    return result;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string aName) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(aName)));
}

SceneObject& SceneObject::SetTag(std::string aTag) {
    _tag = aTag.empty() ? "Untagged" : std::move(aTag);
    return *this;
}

SceneObject& SceneObject::SetLayer(int aLayer) {
    if (aLayer < 0 || aLayer > 31) {
        LogSink::Write(LogSeverity::Warning, "[SceneObject] Layer " + std::to_string(aLayer) + " of `" + _name +
                                                 "` is outside 0..31; it stays " + std::to_string(_layer));
        return *this;
    }
    _layer = aLayer;
    return *this;
}

SceneObject& SceneObject::SetActive(bool aActive) {
    // Under an inactive parent the flag still changes, but Refresh then finds the hierarchy flag
    // unaltered and runs no callbacks.
    if (_activeSelf == aActive)
        return *this;
    _activeSelf = aActive;
    SceneRuntime::Get().Refresh(*this);
    return *this;
}

SceneComponent* SceneObject::AddComponent(const TypeInfo& aType) {
    if (!aType.IsA(TypeInfo::Get<SceneComponent>()) || aType.IsA(TypeInfo::Get<Transform>())) {
        LogSink::Write(LogSeverity::Warning,
                       "[SceneObject] `" + aType.Name() + "` is not a component that can be added to `" + _name + "`");
        return nullptr;
    }
    std::unique_ptr<Object> made = aType.CreateObject();
    auto* component = dynamic_cast<SceneComponent*>(made.get());
    if (component == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[SceneObject] Component `" + aType.Name() + "` cannot be made; `" + _name + "` goes without");
        return nullptr;
    }
    // Ownership is given up only after the cast has succeeded; on the failure path above, `made`
    // still deletes the object.
    made.release();
    return &Attach(std::unique_ptr<SceneComponent>(component), true);
}

SceneComponent& SceneObject::Attach(std::unique_ptr<SceneComponent> aComponent, bool aNotify) {
    SceneComponent& component = *aComponent;
    component._object = this;
    component._sequence = SceneRuntime::Get().nextSequence++;
    _components.push_back(std::move(aComponent));
    SceneRuntime::Get().ComponentAdded(component, aNotify);
    return component;
}

SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> aChild) {
    SceneObject& child = *aChild;
    // The whole subtree changes scene before Refresh, so callbacks of any descendant already see
    // the new scene.
    SceneRuntime::AssignScene(child, _scene);
    child._parent = this;
    _children.push_back(std::move(aChild));
    SceneRuntime::Get().Refresh(child);
    return child;
}

void Destroy(Object* aObject, double aDelaySeconds) { SceneRuntime::Get().Destroy(aObject, aDelaySeconds); }

} // namespace Platform
