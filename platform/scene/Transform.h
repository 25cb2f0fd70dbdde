#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Mat4.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

/// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
/// Every object has exactly one, as its first component; it cannot be destroyed on its own.
class Transform : public SceneComponent {
public:
    [[nodiscard]] const Vec3& LocalPosition() const { return _localPosition; }
    Transform& SetLocalPosition(const Vec3& aPosition);
    [[nodiscard]] const Quat& LocalRotation() const { return _localRotation; }
    Transform& SetLocalRotation(const Quat& aRotation);
    [[nodiscard]] const Vec3& LocalScale() const { return _localScale; }
    Transform& SetLocalScale(const Vec3& aScale);

    /// World values, through the parents.
    [[nodiscard]] Vec3 Position() const;
    Transform& SetPosition(const Vec3& aPosition);
    [[nodiscard]] Quat Rotation() const;
    Transform& SetRotation(const Quat& aRotation);
    /// The world scale as far as a scale vector can hold it (exact without rotated, skewed parents).
    [[nodiscard]] Vec3 LossyScale() const;
    /// Euler angles in degrees, world and local.
    [[nodiscard]] Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    [[nodiscard]] Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }

    [[nodiscard]] Mat4 LocalToWorld() const;
    [[nodiscard]] Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    [[nodiscard]] Vec3 TransformPoint(const Vec3& aLocal) const;
    [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& aWorld) const;
    [[nodiscard]] Vec3 TransformDirection(const Vec3& aLocal) const { return Rotation() * aLocal; }
    [[nodiscard]] Vec3 Right() const { return TransformDirection({1, 0, 0}); }
    [[nodiscard]] Vec3 Up() const { return TransformDirection({0, 1, 0}); }
    Transform& Translate(const Vec3& aWorldOffset) { return SetPosition(Position() + aWorldOffset); }

    /// The parent, or nullptr for a root.
    [[nodiscard]] Transform* Parent() const;
    /// Moves the object under aParent (nullptr: a root of its scene), last among the children.
    /// aKeepWorld keeps the world pose, otherwise the local values stay. Refused with a warning
    /// when aParent is the object itself or one of its descendants, or in another scene's
    /// detached state.
    bool SetParent(Transform* aParent, bool aKeepWorld = true);
    [[nodiscard]] Transform& Root() const;

    [[nodiscard]] int ChildCount() const;
    /// nullptr when aIndex is outside 0..ChildCount()-1.
    [[nodiscard]] Transform* GetChild(int aIndex) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int aIndex);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by a path of child names, "Arm/Hand" (the first match at each level, active or
    /// not); nullptr when none.
    [[nodiscard]] Transform* Find(std::string_view aPath) const;
    /// True for this transform and its descendants' relation to an ancestor.
    [[nodiscard]] bool IsChildOf(const Transform& aAncestor) const;

    static void Describe(TypeBuilder<Transform>& aType) {
        aType.Base<SceneComponent>().Name("Transform");
        aType.Field("localPosition", &Transform::_localPosition).Serialized();
        aType.Field("localRotation", &Transform::_localRotation).Serialized();
        aType.Field("localScale", &Transform::_localScale).Serialized();
    }

private:
    Vec3 _localPosition;
    Quat _localRotation = Quat::Identity();
    Vec3 _localScale{1.0f, 1.0f, 1.0f};
};

} // namespace Platform
