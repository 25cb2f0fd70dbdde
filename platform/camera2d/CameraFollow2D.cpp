/*
 * Moves a camera object after its targets by blending their weighted positions into one point,
 * adding the extensions' offsets and closing part of the remaining gap. AddTarget and RemoveTarget
 * either change the weight list at once or set up a fade, which Move advances before it reads the
 * midpoint and writes the transform. Reset ends those fades and jumps to the result, reusing the
 * extension offset stored by the last Move unless it is told to clear it.
 */
#include "platform/camera2d/CameraFollow2D.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/camera2d/CameraExtension2D.h"
#include "platform/camera2d/Smoothing.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Platform {

namespace {
// A function-local static is built on first use, so no start-up order between source files
// matters.
Ref<CameraFollow2D>& InstanceSlot() {
    static Ref<CameraFollow2D> instance;
    return instance;
}
} // namespace

void CameraFollow2D::Describe(TypeBuilder<CameraFollow2D>& aType) {
    aType.Base<SceneComponent>().Name("CameraFollow2D");
    aType.Field("horizontalSmoothness", &CameraFollow2D::horizontalSmoothness).Serialized();
    aType.Field("verticalSmoothness", &CameraFollow2D::verticalSmoothness).Serialized();
    aType.Field("updateMode", &CameraFollow2D::updateMode).Serialized();
}

CameraFollow2D* CameraFollow2D::Instance() { return InstanceSlot().Get(); }

void CameraFollow2D::OnWake() {
    if (InstanceSlot().Get() == nullptr) {
        InstanceSlot() = Ref<CameraFollow2D>(this);
    }
}

void CameraFollow2D::OnDestroyed() {
    // Only the holder empties the slot; destroying a second camera leaves the first in place. No
    // other live camera is promoted, so Instance() stays null until another one wakes.
    if (InstanceSlot().Get() == this) {
        InstanceSlot().Reset();
    }
}

CameraFollow2D& CameraFollow2D::AddTarget(Transform& aTarget, float aHorizontalInfluence, float aVerticalInfluence, float aDuration,
                                          Vec2 aOffset) {
    auto found =
        std::find_if(_targets.begin(), _targets.end(), [&](const CameraTarget2D& aItem) { return aItem.target.Get() == &aTarget; });
    if (found == _targets.end()) {
        CameraTarget2D entry;
        entry.target = Ref<Transform>(&aTarget);
        // Only a new entry starts its fade at 0. A target already in the list fades from its
        // current weight, so adding it again causes no jump.
        entry.horizontalInfluence = aDuration > 0.0f ? 0.0f : aHorizontalInfluence;
        entry.verticalInfluence = aDuration > 0.0f ? 0.0f : aVerticalInfluence;
        _targets.push_back(entry);
        // push_back may reallocate the vector, so the iterator is taken again afterwards.
        found = std::prev(_targets.end());
    }
    found->offset = aOffset;
    found->targetHorizontal = std::max(0.0f, aHorizontalInfluence);
    found->targetVertical = std::max(0.0f, aVerticalInfluence);
    found->transitionLeft = std::max(0.0f, aDuration);
    // Adding a target that is fading out cancels its removal; otherwise AdvanceTransitions would
    // still erase it when the time ran out.
    found->removing = false;
    if (aDuration <= 0.0f) {
        found->horizontalInfluence = found->targetHorizontal;
        found->verticalInfluence = found->targetVertical;
    }
    return *this;
}

CameraFollow2D& CameraFollow2D::RemoveTarget(const Transform& aTarget, float aDuration) {
    for (auto it = _targets.begin(); it != _targets.end(); ++it) {
        if (it->target.Get() != &aTarget) {
            continue;
        }
        if (aDuration <= 0.0f) {
            // The erase invalidates the iterator, so the loop must end right after it. AddTarget
            // keeps one entry per transform, so the first match is the only one.
            _targets.erase(it);
        } else {
            it->targetHorizontal = 0.0f;
            it->targetVertical = 0.0f;
            it->transitionLeft = aDuration;
            // The entry keeps counting in the midpoint until AdvanceTransitions sees its time run
            // out. An unknown target changes nothing.
            it->removing = true;
        }
        break;
    }
    return *this;
}

CameraFollow2D& CameraFollow2D::RemoveAllTargets(float aDuration) {
    if (aDuration <= 0.0f) {
        _targets.clear();
        return *this;
    }
    for (CameraTarget2D& target : _targets) {
        target.targetHorizontal = 0.0f;
        target.targetVertical = 0.0f;
        target.transitionLeft = aDuration;
        target.removing = true;
    }
    return *this;
}

Vec2 CameraFollow2D::Position() const {
    const Vec3 position = GetTransform().Position();
    return {position.x, position.y};
}

// Each axis has its own weights, so a target can steer x and leave y alone. Targets at x = 0 with
// weight 1 and x = 10 with weight 3 give 30 / 4 = 7.5. An axis whose weights sum to 0 falls back
// to the camera's own coordinate, which also avoids dividing by zero.
Vec2 CameraFollow2D::TargetsMidPoint() const {
    float sumX = 0.0f, sumY = 0.0f, weightX = 0.0f, weightY = 0.0f;
    for (const CameraTarget2D& entry : _targets) {
        const Transform* target = entry.target.Get();
        if (target == nullptr) {
            continue;
        }
        const Vec3 at = target->Position();
        sumX += (at.x + entry.offset.x) * entry.horizontalInfluence;
        sumY += (at.y + entry.offset.y) * entry.verticalInfluence;
        weightX += entry.horizontalInfluence;
        weightY += entry.verticalInfluence;
    }
    const Vec2 own = Position();
    return {weightX > 0.0f ? sumX / weightX : own.x, weightY > 0.0f ? sumY / weightY : own.y};
}

void CameraFollow2D::AdvanceTransitions(float aDeltaTime) {
    for (CameraTarget2D& entry : _targets) {
        if (entry.transitionLeft <= 0.0f) {
            continue;
        }
        // Dividing by the time left, not the full duration, makes the fade linear. From 1 to 0
        // over 1 second in steps of 0.25, the shares are 1/4, 1/3, 1/2 and 1, and the weights
        // 0.75, 0.5, 0.25 and 0. The cap stops a long frame from overshooting.
        const float share = std::min(1.0f, aDeltaTime / entry.transitionLeft);
        entry.horizontalInfluence += (entry.targetHorizontal - entry.horizontalInfluence) * share;
        entry.verticalInfluence += (entry.targetVertical - entry.verticalInfluence) * share;
        entry.transitionLeft = std::max(0.0f, entry.transitionLeft - aDeltaTime);
    }
    // Targets faded out, and targets whose object is gone, leave the list.
    std::erase_if(_targets, [](const CameraTarget2D& aEntry) {
        return aEntry.target.IsNone() || (aEntry.removing && aEntry.transitionLeft <= 0.0f);
    });
}

void CameraFollow2D::Move(float aDeltaTime) {
    // Written as a negated comparison so that NaN is rejected along with negative times. Zero
    // passes: it still drops finished targets, and an axis with smoothness 0 still snaps.
    if (!(aDeltaTime >= 0.0f)) {
        return;
    }
    AdvanceTransitions(aDeltaTime);
    const Vec2 targetPoint = TargetsMidPoint();
    Vec2 shift;
    for (CameraExtension2D* extension : GetSceneObject().GetComponents<CameraExtension2D>()) {
        if (extension->IsActiveAndEnabled()) {
            // Every extension gets the same unshifted point, so the offsets simply add up and none
            // reacts to another's shift.
            shift += extension->AdjustTarget(aDeltaTime, targetPoint);
        }
    }
    _extensionOffset = shift;
    const Vec2 goal = targetPoint + shift;
    const Vec2 at = Position();
    const Vec2 next(at.x + (goal.x - at.x) * CameraSmoothing::Step(aDeltaTime, horizontalSmoothness),
                    at.y + (goal.y - at.y) * CameraSmoothing::Step(aDeltaTime, verticalSmoothness));
    Transform& transform = GetTransform();
    // Depth is read back from the transform, so only x and y change.
    transform.SetPosition({next.x, next.y, transform.Position().z});
}

void CameraFollow2D::Reset(bool aCenterOnTargets, bool aResetSize, bool aResetExtensions) {
    (void)aResetSize; // the follow camera keeps no zoom of its own
    if (aResetExtensions) {
        for (CameraExtension2D* extension : GetSceneObject().GetComponents<CameraExtension2D>()) {
            // Switched-off extensions are reset too, unlike in Move, which skips them.
            extension->ResetExtension();
        }
        _extensionOffset = {};
    }
    if (aCenterOnTargets) {
        for (CameraTarget2D& entry : _targets) {
            // Fades end here at their final weights, so the midpoint below is the one the camera
            // would have settled on. Entries being removed are dropped without waiting for their
            // time.
            entry.horizontalInfluence = entry.targetHorizontal;
            entry.verticalInfluence = entry.targetVertical;
            entry.transitionLeft = 0.0f;
        }
        std::erase_if(_targets, [](const CameraTarget2D& aEntry) { return aEntry.target.IsNone() || aEntry.removing; });
        const Vec2 point = TargetsMidPoint() + _extensionOffset;
        Transform& transform = GetTransform();
        transform.SetPosition({point.x, point.y, transform.Position().z});
    }
}

void CameraFollow2D::OnAfterFrame() {
    if (updateMode == CameraUpdate2D::AfterFrame) {
        Move(Time::DeltaTime());
    }
}

} // namespace Platform

PLATFORM_REGISTER_TYPE(Platform::CameraFollow2D)
