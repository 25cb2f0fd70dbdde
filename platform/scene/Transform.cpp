/*
 * Stores each object's pose relative to its parent and works out world values on demand by
 * recursing up the parent chain. No world value is cached, so a change to an ancestor shows at the
 * next read and the cost grows with depth. The hierarchy itself lives in the owning lists of scene
 * objects and scenes, which the parenting and sibling methods here edit directly. A change of
 * parent records the world pose, moves ownership, restores the pose and then lets SceneRuntime
 * recompute the activation flags.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <limits>

#include "platform/core/LogSink.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneRuntime.h"

namespace Platform {

Transform& Transform::SetLocalPosition(const Vec3& aPosition) {
    _localPosition = aPosition;
    return *this;
}

Transform& Transform::SetLocalRotation(const Quat& aRotation) {
    _localRotation = aRotation;
    return *this;
}

Transform& Transform::SetLocalScale(const Vec3& aScale) {
    _localScale = aScale;
    return *this;
}

// Derived from the scene object's own parent link, so there is no second copy of the hierarchy to
// keep in step.
Transform* Transform::Parent() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Mat4 Transform::LocalToWorld() const {
    const Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LocalToWorld() * local : local;
}

// The local position is a point in the parent's space, so the parent's TransformPoint applies its
// scale, rotation and offset and those of its ancestors.
Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

// Stores the world point in the parent's space, so reading Position() gives it back as long as no
// ancestor has a zero scale on an axis.
Transform& Transform::SetPosition(const Vec3& aPosition) {
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(aPosition) : aPosition;
    return *this;
}

Quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

// World rotation is parent * local, so the parent's inverse must stand on the left. Quaternion
// products do not commute, and swapping the factors gives a different rotation.
Transform& Transform::SetRotation(const Quat& aRotation) {
    const Transform* parent = Parent();
    _localRotation = parent != nullptr ? Quat::Inverse(parent->Rotation()) * aRotation : aRotation;
    return *this;
}

// Multiplies scales axis by axis up the chain without regard to rotation: a parent x scale of 2
// and a local one of 3 give 6.
Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (parent == nullptr)
        return _localScale;
    const Vec3 p = parent->LossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

// Scales, then rotates, then offsets, and hands the result to the parent. With scale 2, no
// rotation and position (3, 0, 0), the point (1, 0, 0) becomes (5, 0, 0) in the parent's space.
Vec3 Transform::TransformPoint(const Vec3& aLocal) const {
    const Vec3 scaled{aLocal.x * _localScale.x, aLocal.y * _localScale.y, aLocal.z * _localScale.z};
    const Vec3 inParent = _localRotation * scaled + _localPosition;
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the ancestors first, then offset, rotation and scale. In the
// example there, 5 becomes 2 after the offset and 1 after the scale.
Vec3 Transform::InverseTransformPoint(const Vec3& aWorld) const {
    const Transform* parent = Parent();
    const Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(aWorld) : aWorld;
    const Vec3 unrotated = Quat::Inverse(_localRotation) * (inParent - _localPosition);
    // A zero scale flattens an axis and has no inverse. That coordinate comes back as 0 instead of
    // infinity or NaN.
    auto divide = [](float aValue, float aScale) { return aScale != 0.0f ? aValue / aScale : 0.0f; };
    return {divide(unrotated.x, _localScale.x), divide(unrotated.y, _localScale.y), divide(unrotated.z, _localScale.z)};
}

// The walk starts at this transform, so it counts as a child of itself. SetParent relies on that
// to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& aAncestor) const {
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t == &aAncestor)
            return true;
    }
    return false;
}

Transform& Transform::Root() const {
    const Transform* t = this;
    while (t->Parent() != nullptr)
        t = t->Parent();
    return const_cast<Transform&>(*t);
}

bool Transform::SetParent(Transform* aParent, bool aKeepWorld) {
    SceneObject& object = GetSceneObject();
    // Accepting a descendant as parent would close a loop, and the walks up the parent chain, such
    // as Root(), would never end.
    if (aParent != nullptr && aParent->IsChildOf(*this)) {
        LogSink::Write(LogSeverity::Warning, "[Transform] `" + object.GetName() +
                                                 "` cannot become a child of itself or of its descendant `" + aParent->GetName() + "`");
        return false;
    }
    // Under the same parent only the order changes. The local values, and with them the world
    // pose, stay as they are whatever aKeepWorld says.
    if (aParent == Parent() && aParent != nullptr) {
        SetAsLastSibling();
        return true;
    }
    Scene* targetScene = aParent != nullptr ? aParent->GetSceneObject().GetScene() : object.GetScene();
    if (targetScene == nullptr && aParent == nullptr)
        targetScene = &SceneRuntime::Get().ActiveScene(); // a detached root joins the active scene
    // These must be read before the move, while Parent() still leads through the old ancestors.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    // Take the object out of its current owner.
    std::unique_ptr<SceneObject> owned;
    // Moves the owning pointer out before erasing its slot. Erasing first would delete the object,
    // and this transform with it.
    auto takeFrom = [&](std::vector<std::unique_ptr<SceneObject>>& aList) {
        auto it = std::find_if(aList.begin(), aList.end(), [&](const auto& o) { return o.get() == &object; });
        if (it != aList.end()) {
            owned = std::move(*it);
            aList.erase(it);
        }
    };
    if (SceneObject* parent = object.Parent()) {
        takeFrom(parent->_children);
    } else if (object.GetScene() != nullptr) {
        takeFrom(object.GetScene()->_roots);
    }
    if (!owned) {
        // A detached root is owned by its maker; it cannot be moved without that owner.
        LogSink::Write(LogSeverity::Warning,
                       "[Transform] `" + object.GetName() + "` is a detached root; Instantiate it instead of moving it");
        return false;
    }
    if (aParent != nullptr) {
        SceneObject& parentObject = aParent->GetSceneObject();
        owned->_parent = &parentObject;
        parentObject._children.push_back(std::move(owned));
        // The whole subtree is marked again only when the new parent belongs to a different scene.
        if (object.GetScene() != targetScene) {
            SceneRuntime::AssignScene(object, targetScene);
        }
    } else {
        owned->_parent = nullptr;
        targetScene->_roots.push_back(std::move(owned));
    }
    if (aKeepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // The new local scale is the old world scale divided by the parent's: a world scale of 2
        // under a parent scale of 4 gives 0.5. Where the parent's scale is 0, the world value is
        // stored undivided.
        const Vec3 parentScale = aParent != nullptr ? aParent->LossyScale() : Vec3{1.0f, 1.0f, 1.0f};
        auto divide = [](float aValue, float aScale) { return aScale != 0.0f ? aValue / aScale : aValue; };
        _localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y), divide(worldScale.z, parentScale.z)};
    }
    // Runs last, because the in-hierarchy flag depends on the new parent and the components woken
    // or switched by it should find the final pose.
    SceneRuntime::Get().Refresh(object);
    return true;
}

int Transform::ChildCount() const { return static_cast<int>(GetSceneObject().Children().size()); }

Transform* Transform::GetChild(int aIndex) const {
    const auto& children = GetSceneObject().Children();
    if (aIndex < 0 || aIndex >= static_cast<int>(children.size()))
        return nullptr;
    return &children[static_cast<size_t>(aIndex)]->GetTransform();
}

// Searches the owning list, so the cost grows with the number of siblings. A detached root has no
// list and reports 0.
int Transform::GetSiblingIndex() const {
    const SceneObject& object = GetSceneObject();
    const auto* list =
        object.Parent() != nullptr ? &object.Parent()->Children() : (object.GetScene() != nullptr ? &object.GetScene()->Roots() : nullptr);
    if (list == nullptr)
        return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == &object)
            return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int aIndex) {
    SceneObject& object = GetSceneObject();
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (object.Parent() != nullptr) {
        list = &object.Parent()->_children;
    } else if (object.GetScene() != nullptr) {
        list = &object.GetScene()->_roots;
    }
    if (list == nullptr)
        return;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& o) { return o.get() == &object; });
    if (it == list->end())
        return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list->erase(it);
    // The range is taken after the removal, so the index is the object's final place and a too
    // large one means the end. Moving A to 1 in [A, B, C] leaves [B, C] and then gives [B, A, C].
    const size_t index = static_cast<size_t>(std::clamp(aIndex, 0, static_cast<int>(list->size())));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Takes one name per round from the front of the path. It does not go back: if the first "Arm" has
// no "Hand", a second "Arm" is not tried.
Transform* Transform::Find(std::string_view aPath) const {
    const Transform* current = this;
    while (!aPath.empty() && current != nullptr) {
        const size_t slash = aPath.find('/');
        const std::string_view name = aPath.substr(0, slash);
        aPath = slash == std::string_view::npos ? std::string_view() : aPath.substr(slash + 1);
        // Empty names are skipped, so "/Arm//Hand/" finds the same object as "Arm/Hand".
        if (name.empty())
            continue;
        const Transform* next = nullptr;
        for (const auto& child : current->GetSceneObject().Children()) {
            if (child->GetName() == name) {
                next = &child->GetTransform();
                break;
            }
        }
        current = next;
    }
    // Still standing at the start means the path held no name at all, as with "" or "/", and that
    // counts as not found.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

} // namespace Platform
