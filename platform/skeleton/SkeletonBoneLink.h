#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

class SkeletonAnimationComponent;
struct BoneLink;

/// Follow: this object is placed on the bone every frame. Override: the bone is placed on this
/// object every frame (the object drives the bone, over the animation).
enum class BoneLinkMode { Follow = 0, Override = 1 };

inline const EnumInfo& DescribeEnum(BoneLinkMode) {
    static const auto info =
        EnumInfo::Make<BoneLinkMode>("BoneLinkMode", {{"Follow", BoneLinkMode::Follow}, {"Override", BoneLinkMode::Override}});
    return info;
}

/// Ties this object's transform to a bone of a rig ("SkeletonBoneLink" in scene files).
class SkeletonBoneLink : public SceneComponent {
public:
    Ref<SkeletonAnimationComponent> skeleton;
    std::string boneName;
    BoneLinkMode mode = BoneLinkMode::Follow;
    bool linkRotation = false; // also the bone's direction

    ~SkeletonBoneLink() override;

    /// Called by the rig: before its update (Override) or after it (Follow).
    void BeforeRigUpdate(SkeletonAnimationComponent& aRig);
    void AfterRigUpdate(SkeletonAnimationComponent& aRig);

    void OnSwitchOn() override;
    void OnSwitchOff() override;
    void OnDestroyed() override;

    static void Describe(TypeBuilder<SkeletonBoneLink>& aType);

private:
    void Unlink();

    BoneLink* _link = nullptr;      // owned by the rig's skeleton
    uint64_t _linkedGeneration = 0; // the rig's skeleton the link was made on
};

} // namespace Platform
