#include "game/creatures/CreatureAnimation.h"

#include "framework/utils/KelMath.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

namespace Vexmire {

Platform::SkeletonAnimationComponent* CreatureAnimation::Rig() const {
    if (auto* rig = skeletonAnimation.Get()) {
        return rig;
    }
    return GetComponent<Platform::SkeletonAnimationComponent>();
}

CreatureAnimation& CreatureAnimation::SetDirection(float aDirection) {
    _dir = aDirection;
    auto* rig = Rig();
    if (allowFlipAnimation && rig != nullptr && rig->Animation() != nullptr) {
        rig->GetSkeleton().ScaleX = aDirection;
    }
    return *this;
}

bool CreatureAnimation::IsRightDir() const { return Kelmont::KelMath::Equal(_dir, 1.0f); }
bool CreatureAnimation::IsLeftDir() const { return Kelmont::KelMath::Equal(_dir, -1.0f); }

void CreatureAnimation::OnStart() {
    SetDirection(toLeft ? -1.0f : 1.0f);
    _tracks.SetPlayHandler([this](int aTrack, const std::string& aName, bool aLoop) {
        auto* rig = Rig();
        if (rig != nullptr && rig->Animation() != nullptr) {
            rig->State().SetAnimation(aTrack, aName, aLoop);
        }
    });
    auto* rig = Rig();
    if (rig != nullptr && rig->Animation() != nullptr) {
        _subscribed = rig->Animation();
        _eventHandler =
            rig->State().EventRaised.Add([this](Platform::TrackEntry&, const Platform::SkeletonEvent& aEvent) { OnEvent(aEvent.Name()); });
    }
    _tracks.Start();
}

void CreatureAnimation::OnDestroyed() {
    auto* rig = Rig();
    if (rig != nullptr && rig->Animation() == _subscribed && _subscribed != nullptr) {
        rig->State().EventRaised.Remove(_eventHandler);
    }
    _subscribed = nullptr;
}

void CreatureAnimation::OnEvent(const std::string& aName) {
    if (aName == "begin_attack") {
        IsBeginAttack = true;
    } else if (aName == "end_attack") {
        IsEndAttack = true;
    } else if (aName == "foot_step") {
        IsEffectFootStep = true;
    } else if (aName == "eff_collet") {
        IsEffectCollet = true;
    }
}

void CreatureAnimation::PlayAnimation(int aTrackIndex, const std::string& aAnimName, bool aLoop, bool aLock, bool aForce) {
    _tracks.PlayAnimation(aTrackIndex, aAnimName, aLoop, aLock, aForce);
}

void CreatureAnimation::UnlockAnim(int aTrackIndex) { _tracks.UnlockAnim(aTrackIndex); }

void CreatureAnimation::Describe(Platform::TypeBuilder<CreatureAnimation>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("skeletonAnimation", &CreatureAnimation::skeletonAnimation).Serialized();
    aType.Field("allowFlipAnimation", &CreatureAnimation::allowFlipAnimation).Serialized();
    aType.Field("idle", &CreatureAnimation::idle).Serialized();
    aType.Field("walkForward", &CreatureAnimation::walkForward).Serialized();
    aType.Field("walkBackward", &CreatureAnimation::walkBackward).Serialized();
    aType.Field("runForward", &CreatureAnimation::runForward).Serialized();
    aType.Field("runBackward", &CreatureAnimation::runBackward).Serialized();
    aType.Field("jump", &CreatureAnimation::jump).Serialized();
    aType.Field("jumpPush", &CreatureAnimation::jumpPush).Serialized();
    aType.Field("fall", &CreatureAnimation::fall).Serialized();
    aType.Field("landing", &CreatureAnimation::landing).Serialized();
    aType.Field("basicAttack", &CreatureAnimation::basicAttack).Serialized();
    aType.Field("secondAttack", &CreatureAnimation::secondAttack).Serialized();
    aType.Field("thirdAttack", &CreatureAnimation::thirdAttack).Serialized();
    aType.Field("toLeft", &CreatureAnimation::toLeft).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::CreatureAnimation)
