#pragma once
#include <memory>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

namespace Platform {

/// A rig that plays: one skeleton with its animation state, advanced together. Each Update
/// advances the tracks, poses the bones, applies the bone links and computes world transforms.
class SkeletonAnimation {
public:
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> aData) : _skeleton(aData), _state(aData) {}

    [[nodiscard]] Skeleton& GetSkeleton() { return _skeleton; }
    [[nodiscard]] const Skeleton& GetSkeleton() const { return _skeleton; }
    [[nodiscard]] AnimationState& State() { return _state; }

    /// aDeltaTime in seconds (scaled game time).
    void Update(float aDeltaTime) {
        _state.Update(aDeltaTime);
        _state.Apply(_skeleton);
        _skeleton.UpdateWorldTransform();
    }

private:
    Skeleton _skeleton;
    AnimationState _state;
};

} // namespace Platform
