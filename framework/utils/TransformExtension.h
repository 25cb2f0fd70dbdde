/*
 * Edits a single axis of a transform while the other two keep their current values. The one-axis
 * setters read the whole vector, let With replace one component, and write the result back through
 * the transform's own setter. They return the reference that setter gives, so calls can be
 * chained, each link doing its own read and write.
 */
#pragma once
#include "platform/scene/Transform.h"

namespace Kelmont {

/// Changes one component of a transform's position or scale and keeps the others.
struct TransformExtension {
    using Transform = Platform::Transform;

    /// World position.
    static Transform& SetX(Transform& aTransform, float aValue) { return aTransform.SetPosition(With(aTransform.Position(), 0, aValue)); }
    static Transform& SetY(Transform& aTransform, float aValue) { return aTransform.SetPosition(With(aTransform.Position(), 1, aValue)); }
    static Transform& SetZ(Transform& aTransform, float aValue) { return aTransform.SetPosition(With(aTransform.Position(), 2, aValue)); }
    // Works on the position relative to the parent, where SetX works on the world position; the
    // two agree only while the parent adds no offset, turn or scale.
    static Transform& SetLocalX(Transform& aTransform, float aValue) {
        return aTransform.SetLocalPosition(With(aTransform.LocalPosition(), 0, aValue));
    }
    static Transform& SetLocalY(Transform& aTransform, float aValue) {
        return aTransform.SetLocalPosition(With(aTransform.LocalPosition(), 1, aValue));
    }
    static Transform& SetLocalZ(Transform& aTransform, float aValue) {
        return aTransform.SetLocalPosition(With(aTransform.LocalPosition(), 2, aValue));
    }
    static Transform& SetLocalScaleX(Transform& aTransform, float aValue) {
        return aTransform.SetLocalScale(With(aTransform.LocalScale(), 0, aValue));
    }
    static Transform& SetLocalScaleY(Transform& aTransform, float aValue) {
        return aTransform.SetLocalScale(With(aTransform.LocalScale(), 1, aValue));
    }
    static Transform& SetLocalScaleZ(Transform& aTransform, float aValue) {
        return aTransform.SetLocalScale(With(aTransform.LocalScale(), 2, aValue));
    }
    /// (aValue, aValue, aValue).
    static Transform& SetLocalScale(Transform& aTransform, float aValue) { return aTransform.SetLocalScale({aValue, aValue, aValue}); }

private:
    // aVector is a copy, so the caller's vector stays untouched. Axis 0 is x, 1 is y and any other
    // number falls to z: With((1, 2, 3), 1, 5) gives (1, 5, 3).
    static Platform::Vec3 With(Platform::Vec3 aVector, int aAxis, float aValue) {
        (aAxis == 0 ? aVector.x : (aAxis == 1 ? aVector.y : aVector.z)) = aValue;
        return aVector;
    }
};

} // namespace Kelmont
