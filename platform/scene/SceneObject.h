#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

class Scene;
class Transform;

/// A node of a scene: name, tag, layer, an own active flag and one in the hierarchy, a
/// `Transform` (always its first component) and further components in insertion order.
///
/// Objects live in a scene (owned by their parent, roots by the scene) or detached (templates,
/// owned by whoever made them); only objects of a loaded, activated scene get callbacks.
/// Component lookups match by `dynamic_cast`, so a base class or an interface finds a derived
/// component; a component whose `Destroy` is pending is still found until the frame ends.
class SceneObject : public Object {
public:
    /// A new active object in the active scene (aParent null) or under aParent, in its scene.
    /// The scene owns it; the reference stays valid until the object is destroyed.
    static SceneObject& Create(std::string aName, Transform* aParent = nullptr);
    /// A new object in no scene (template content). The caller owns it; it gets no callbacks.
    [[nodiscard]] static std::unique_ptr<SceneObject> CreateDetached(std::string aName);

    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete; // copies are made by Instantiate
    SceneObject& operator=(const SceneObject&) = delete;

    [[nodiscard]] Transform& GetTransform() const { return *_transform; }
    /// The scene holding the object; nullptr for detached objects.
    [[nodiscard]] Scene* GetScene() const { return _scene; }

    [[nodiscard]] const std::string& GetTag() const { return _tag; }
    SceneObject& SetTag(std::string aTag);
    [[nodiscard]] bool CompareTag(std::string_view aTag) const { return _tag == aTag; }
    /// 0..31; a value outside is refused with a warning.
    [[nodiscard]] int GetLayer() const { return _layer; }
    SceneObject& SetLayer(int aLayer);

    [[nodiscard]] bool IsActiveSelf() const { return _activeSelf; }
    /// Active itself, all parents active, and in a loaded, activated scene.
    [[nodiscard]] bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    /// Switches the own flag; objects that become active in the hierarchy wake and switch on
    /// (parents before children), objects that stop being so switch off and end their routines.
    SceneObject& SetActive(bool aActive);
    [[nodiscard]] bool IsDestroyPending() const { return _destroyPending; }

    /// Adds a new component of type T; on an object active in the hierarchy it wakes and
    /// switches on before this returns. The object owns it.
    template <class T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<SceneComponent, T>, "components derive from SceneComponent");
        auto component = std::make_unique<T>();
        T& result = *component;
        Attach(std::move(component), true);
        return result;
    }
    /// Adds a component by its description (loading). Returns nullptr with a warning when the type
    /// is not a creatable component.
    SceneComponent* AddComponent(const TypeInfo& aType);
    /// Adds an already made component; aNotify false leaves waking to a later activation (loaders).
    SceneComponent& Attach(std::unique_ptr<SceneComponent> aComponent, bool aNotify = true);

    /// Components in insertion order, the transform first. Valid until the end of the frame in
    /// which one is destroyed.
    [[nodiscard]] const std::vector<std::unique_ptr<SceneComponent>>& Components() const { return _components; }

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        AppendComponents(result);
        return result;
    }
    /// This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool aIncludeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool aIncludeInactive = false) const;
    /// This object first, then its parents up to the root.
    template <class T>
    [[nodiscard]] T* GetComponentInParent(bool aIncludeInactive = false) const;

    /// Takes aChild (a detached root) as the last child; it joins this object's scene and wakes
    /// if it becomes active in the hierarchy. Loaders build hierarchies this way.
    SceneObject& AdoptChild(std::unique_ptr<SceneObject> aChild);

    /// The child objects in order (owned by this object).
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    [[nodiscard]] SceneObject* Parent() const { return _parent; }

    static void Describe(TypeBuilder<SceneObject>& aType) { aType.Name("SceneObject"); }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneRuntime;
    friend class TemplateCopier;

    explicit SceneObject(std::string aName);
    template <class T>
    void AppendComponents(std::vector<T*>& aOut) const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get()))
                aOut.push_back(match);
        }
    }
    template <class T>
    void AppendInChildren(std::vector<T*>& aOut, bool aIncludeInactive) const {
        if (!aIncludeInactive && !_activeInHierarchy)
            return;
        AppendComponents(aOut);
        for (const auto& child : _children)
            child->AppendInChildren(aOut, aIncludeInactive);
    }

    Transform* _transform = nullptr; // == _components[0]
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneComponent>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
};

template <class T>
T* SceneComponent::GetComponent() const {
    return _object->GetComponent<T>();
}

template <class T>
T* SceneObject::GetComponentInChildren(bool aIncludeInactive) const {
    if (!aIncludeInactive && !_activeInHierarchy)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(aIncludeInactive))
            return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool aIncludeInactive) const {
    std::vector<T*> result;
    AppendInChildren(result, aIncludeInactive);
    return result;
}

template <class T>
T* SceneObject::GetComponentInParent(bool aIncludeInactive) const {
    for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
        if (!aIncludeInactive && !object->_activeInHierarchy)
            continue;
        if (T* found = object->GetComponent<T>())
            return found;
    }
    return nullptr;
}

/// Destroys a scene object (with its children) or a component at the end of the current frame;
/// until then it is still found. aDelaySeconds > 0 waits that long in scaled game time first.
/// Other objects are refused with a warning.
void Destroy(Object* aObject, double aDelaySeconds = 0.0);

} // namespace Platform
