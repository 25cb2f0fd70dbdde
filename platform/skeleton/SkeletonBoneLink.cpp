/*
 * Ties scene objects to rig bones in either direction. Links register themselves when switched on,
 * and a rig's Advance calls SkeletonLinks::Before and After, which pick out the active links aimed
 * at that rig. In Before, an Override link writes its object's place into a BoneLink owned by the
 * skeleton; in After, a Follow link copies the bone's finished world transform to its object. The
 * rig's generation tells whether a stored BoneLink belongs to its present skeleton.
 */
#include "platform/skeleton/SkeletonBoneLink.h"

#include <algorithm>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"
#include "platform/skeleton/SkeletonLinks.h"

namespace Platform {

namespace {
std::vector<SkeletonBoneLink*>& Links() {
    static auto* links = new std::vector<SkeletonBoneLink*>(); // outlives static objects at exit
    return *links;
}
} // namespace

void SkeletonLinks::Register(SkeletonBoneLink& aLink) {
    // Switching off does not unregister a link, so one that is switched on again may already be
    // listed.
    if (std::find(Links().begin(), Links().end(), &aLink) == Links().end()) {
        Links().push_back(&aLink);
    }
}

void SkeletonLinks::Unregister(SkeletonBoneLink& aLink) { std::erase(Links(), &aLink); }

void SkeletonLinks::Before(SkeletonAnimationComponent& aRig) {
    for (SkeletonBoneLink* link : std::vector<SkeletonBoneLink*>(Links())) {
        if (link->skeleton.Get() == &aRig && link->IsActiveAndEnabled()) {
            link->BeforeRigUpdate(aRig);
        }
    }
}

void SkeletonLinks::After(SkeletonAnimationComponent& aRig) {
    for (SkeletonBoneLink* link : std::vector<SkeletonBoneLink*>(Links())) {
        if (link->skeleton.Get() == &aRig && link->IsActiveAndEnabled()) {
            link->AfterRigUpdate(aRig);
        }
    }
}

void SkeletonBoneLink::Describe(TypeBuilder<SkeletonBoneLink>& aType) {
    aType.Base<SceneComponent>().Name("SkeletonBoneLink");
    aType.Field("skeleton", &SkeletonBoneLink::skeleton).Serialized();
    aType.Field("boneName", &SkeletonBoneLink::boneName).Serialized();
    aType.Field("mode", &SkeletonBoneLink::mode).Serialized();
    aType.Field("linkRotation", &SkeletonBoneLink::linkRotation).Serialized();
}

SkeletonBoneLink::~SkeletonBoneLink() { SkeletonLinks::Unregister(*this); }

void SkeletonBoneLink::BeforeRigUpdate(SkeletonAnimationComponent& aRig) {
    if (mode != BoneLinkMode::Override || aRig.Animation() == nullptr) {
        Unlink(); // a follower leaves the bone to the animation
        return;
    }
    // A replaced skeleton took its links with it, so a changed generation calls for a new one. An
    // unknown bone leaves null, and the next update tries again.
    if (_link == nullptr || _linkedGeneration != aRig.Generation()) {
        _link = aRig.GetSkeleton().AddLink(boneName);
        _linkedGeneration = aRig.Generation();
        if (_link == nullptr) {
            return;
        }
    }
    const Vec3 position = GetTransform().Position();
    _link->Position = aRig.WorldToSkeleton({position.x, position.y});
    _link->DriveRotation = linkRotation;
    // Subtracting the rig's angle turns a world angle into one inside the rig: an object at 90
    // degrees on a rig turned by 30 gives 60.
    _link->Rotation = GetTransform().EulerAngles().z - aRig.GetTransform().EulerAngles().z;
    _link->Enabled = true;
}

void SkeletonBoneLink::AfterRigUpdate(SkeletonAnimationComponent& aRig) {
    if (mode != BoneLinkMode::Follow || aRig.Animation() == nullptr) {
        return;
    }
    const Bone* bone = aRig.GetSkeleton().FindBone(boneName);
    if (bone == nullptr) {
        return;
    }
    Transform& transform = GetTransform();
    const Vec2 at = aRig.SkeletonToWorld(bone->WorldPosition());
    // Bones have only x and y, so the object keeps its own depth.
    transform.SetPosition({at.x, at.y, transform.Position().z});
    if (linkRotation) {
        const Vec3 euler = transform.EulerAngles();
        // The reverse of the Override case: a rig turned by 30 degrees and a bone at 60 turn the
        // object to 90. Its x and y angles are kept.
        transform.SetRotation(Quat::Euler(euler.x, euler.y, aRig.GetTransform().EulerAngles().z + bone->WorldRotationX()));
    }
}

void SkeletonBoneLink::OnSwitchOn() { SkeletonLinks::Register(*this); }

// The link stays listed but lets go of the bone; Before and After pass over it while it is off.
void SkeletonBoneLink::OnSwitchOff() { Unlink(); }

void SkeletonBoneLink::OnDestroyed() {
    Unlink();
    SkeletonLinks::Unregister(*this);
}

void SkeletonBoneLink::Unlink() {
    if (_link != nullptr) {
        // After a rig swap the link died with its old skeleton, so the generation check skips
        // RemoveLink and the pointer is just dropped.
        if (SkeletonAnimationComponent* rig = skeleton.Get();
            rig != nullptr && rig->Animation() != nullptr && rig->Generation() == _linkedGeneration) {
            rig->GetSkeleton().RemoveLink(_link);
        }
        _link = nullptr;
    }
}

} // namespace Platform

PLATFORM_REGISTER_TYPE(Platform::SkeletonBoneLink)
