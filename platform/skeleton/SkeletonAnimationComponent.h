#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace Platform {

/// A playing rig on a scene object ("SkeletonAnimation" in scene files). The skeleton lives in
/// the object's own space (its root at the object's origin); every frame, in the frame loop's
/// animation phase, the tracks advance by the scaled frame time times `timeScale`, the pose is
/// applied and the bone links (`SkeletonBoneLink`) are served. Mirror it with
/// `GetSkeleton().ScaleX = -1`.
class SkeletonAnimationComponent : public SceneComponent {
public:
    std::string rig;           // resource path of the rig ("Rigs/hero")
    std::string initialSkin;   // empty: the default skin
    std::string animationName; // played on track 0 at wake when set
    bool loop = true;
    float timeScale = 1.0f; // >= 0

    ~SkeletonAnimationComponent() override;

    /// Uses a rig directly (replacing the one `rig` names); a fresh skeleton and state.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> aData);
    /// Null until a rig was set or loaded.
    [[nodiscard]] SkeletonAnimation* Animation() const { return _animation.get(); }
    /// Short cuts; only valid while Animation() is not null.
    [[nodiscard]] Skeleton& GetSkeleton() const { return _animation->GetSkeleton(); }
    [[nodiscard]] AnimationState& State() const { return _animation->State(); }

    /// World position (x, y) of a bone, or of the point attachment shown in a slot; the object's
    /// position when the bone, slot or point is missing.
    [[nodiscard]] Vec2 BoneWorldPosition(std::string_view aBone) const;
    [[nodiscard]] Vec2 PointWorldPosition(std::string_view aSlot) const;
    /// Skeleton space (the object's own space) to world, and back.
    [[nodiscard]] Vec2 SkeletonToWorld(Vec2 aPoint) const;
    [[nodiscard]] Vec2 WorldToSkeleton(Vec2 aPoint) const;

    /// Changes whenever the skeleton is replaced (links made on an older one are stale).
    [[nodiscard]] uint64_t Generation() const { return _generation; }

    /// Advances and poses the rig now (the animation phase does this every frame).
    void Advance(float aDeltaTime);

    void OnWake() override;
    void OnDestroyed() override;

    static void Describe(TypeBuilder<SkeletonAnimationComponent>& aType);

private:
    std::unique_ptr<SkeletonAnimation> _animation;
    bool _registered = false;
    uint64_t _generation = 0;
};

} // namespace Platform
