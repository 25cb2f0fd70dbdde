#pragma once
// Used only inside platform/skeleton: the bone-link components of every rig.

namespace Platform {

class SkeletonAnimationComponent;
class SkeletonBoneLink;

namespace SkeletonLinks {
void Register(SkeletonBoneLink& aLink);
void Unregister(SkeletonBoneLink& aLink);
/// Links that drive bones of aRig, before its update; links that follow them, after.
void Before(SkeletonAnimationComponent& aRig);
void After(SkeletonAnimationComponent& aRig);
} // namespace SkeletonLinks

} // namespace Platform
