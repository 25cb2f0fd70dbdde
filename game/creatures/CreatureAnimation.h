#pragma once
#include <string>

#include "game/creatures/CreatureTracks.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"

namespace Vexmire {

/// A creature's skeletal body: plays named animations on two tracks with a lock and a queue
/// (`CreatureTracks`), holds the facing (mirroring the rig when allowed) and turns the rig's
/// animation events into flags that the body states and actions consume.
class CreatureAnimation : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::SkeletonAnimationComponent> skeletonAnimation; // none: the object's own
    bool allowFlipAnimation = true;
    std::string idle, walkForward, walkBackward, runForward, runBackward, jump, jumpPush, fall, landing, basicAttack, secondAttack,
        thirdAttack;
    bool toLeft = true;

    bool IsBeginAttack = false;
    bool IsEndAttack = false;
    bool IsEffectFootStep = false;
    bool IsEffectCollet = false;
    int Magazine = 0;

    /// +1 right, -1 left.
    [[nodiscard]] float Direction() const { return _dir; }
    CreatureAnimation& SetDirection(float aDirection);
    [[nodiscard]] bool IsRightDir() const;
    [[nodiscard]] bool IsLeftDir() const;

    void PlayAnimation(int aTrackIndex, const std::string& aAnimName, bool aLoop, bool aLock, bool aForce);
    void UnlockAnim(int aTrackIndex);
    [[nodiscard]] const CreatureTracks& Tracks() const { return _tracks; }

    void OnStart() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<CreatureAnimation>& aType);

private:
    [[nodiscard]] Platform::SkeletonAnimationComponent* Rig() const;
    void OnEvent(const std::string& aName);

    CreatureTracks _tracks;
    float _dir = 1.0f;
    Platform::SkeletonAnimation* _subscribed = nullptr;
    int _eventHandler = -1;
};

} // namespace Vexmire
