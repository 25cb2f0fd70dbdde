#pragma once
#include <string>

#include "framework/fsm/FSMState.h"
#include "game/player/body/AnimationId.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

namespace Platform {
class SkeletonAnimationComponent;
class Transform;
} // namespace Platform

namespace Kelmont {
class KelEffectSpawner;
}

namespace Vexmire {

class GameStateService;
class ProcedureAnimation;
class SoundPreset;

/// A body state of the hero: chooses leg animations (track 1) of its `ProcedureAnimation`.
class PlayerBodyState : public Kelmont::FSM::FSMState {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void OnDestroyed() override { UnsubscribeEvents(); }

    static void Describe(Platform::TypeBuilder<PlayerBodyState>& aType) { aType.Base<Kelmont::FSM::FSMState>(); }

protected:
    /// The rig's event subscription, kept while a state waits for "end_anim".
    void SubscribeEvents();
    void UnsubscribeEvents();
    virtual void OnAnimationEvent(const std::string& aName) { (void)aName; }

    Platform::Ref<ProcedureAnimation> _animation;
    Platform::Ref<Platform::SkeletonAnimationComponent> _skeleton;

private:
    int _eventHandler = 0;
    Platform::SkeletonAnimationComponent* _subscribed = nullptr;
};

/// Standing: `IdleMain`, looped.
class PlayerStateIdle : public PlayerBodyState {
public:
    void Enter() override;
    static void Describe(Platform::TypeBuilder<PlayerStateIdle>& aType) { aType.Base<PlayerBodyState>(); }
};

/// Walking or running: forward, or backward while moving against the facing.
class PlayerStateWalk : public PlayerBodyState {
public:
    void Enter() override;
    void Execute() override;
    static void Describe(Platform::TypeBuilder<PlayerStateWalk>& aType) { aType.Base<PlayerBodyState>(); }

protected:
    AnimationId _forward = AnimationId::WalkForward;
    AnimationId _backward = AnimationId::WalkBackward;
    AnimationId _curAnim = AnimationId::IdleMain;
    AnimationId _prevAnim = AnimationId::IdleMain;
};

class PlayerStateRun : public PlayerStateWalk {
public:
    PlayerStateRun() {
        _forward = AnimationId::RunForward;
        _backward = AnimationId::RunBackward;
    }
    static void Describe(Platform::TypeBuilder<PlayerStateRun>& aType) { aType.Base<PlayerStateWalk>(); }
};

/// Rising: `JumpPush` once, then `Jump` looped at its "end_anim" event.
class PlayerStateJump : public PlayerBodyState {
public:
    void Enter() override;
    void Exit() override;
    static void Describe(Platform::TypeBuilder<PlayerStateJump>& aType) { aType.Base<PlayerBodyState>(); }

protected:
    void OnAnimationEvent(const std::string& aName) override;
};

/// Falling: `Fall` looped; on landing a locked `Landing` (unlocked at its "end_anim"), and in
/// Gameplay the landing effect and sound where a ray finds the ground.
class PlayerStateFall : public PlayerBodyState {
public:
    Platform::LayerMask groundMask;
    Platform::Vec2 rayDirection{0.0f, -1.0f};
    float distance = 1.0f;
    Platform::Vec2 effectOffset;

    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    void Exit() override;
    static void Describe(Platform::TypeBuilder<PlayerStateFall>& aType);

protected:
    void OnAnimationEvent(const std::string& aName) override;

private:
    Platform::Ref<Platform::Transform> _transform;
    Platform::Ref<Kelmont::KelEffectSpawner> _effects;
    Platform::Ref<SoundPreset> _sound;
    GameStateService* _gameState = nullptr;
};

} // namespace Vexmire
