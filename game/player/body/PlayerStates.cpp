/*
 * Turns the hero's body states into requests for the leg track of ProcedureAnimation. Create finds
 * the animation component and the rig, Enter requests the state's opening animation or, for
 * walking, prepares the choice made in Execute. Jump and Fall also listen for the rig's "end_anim"
 * event: Jump while it is the current state, Fall after it has been left, until its landing
 * animation ends. That landing is locked, so what the next state requests waits in the animation
 * component's queue until the unlock.
 */
#include "game/player/body/PlayerStates.h"

#include "framework/core/KelEngine.h"
#include "framework/effects/KelEffectSpawner.h"
#include "framework/utils/KelMath.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/SoundPreset.h"
#include "game/core/states/GameStateService.h"
#include "game/player/body/ProcedureAnimation.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"

namespace Vexmire {

using Platform::Vec2;
using Platform::Vec3;

namespace {
constexpr int kLegs = 1;
}

void PlayerBodyState::Create(Platform::SceneObject& aOwner) {
    _animation = aOwner.GetComponent<ProcedureAnimation>();
    if (ProcedureAnimation* animation = _animation.Get())
        _skeleton = animation->skeletonAnimation;
    // The child search is used when the component is missing or has no rig assigned.
    if (_skeleton.Get() == nullptr)
        _skeleton = aOwner.GetComponentInChildren<Platform::SkeletonAnimationComponent>();
}

void PlayerBodyState::SubscribeEvents() {
    Platform::SkeletonAnimationComponent* rig = _skeleton.Get();
    // A state holds at most one subscription, so a second call while one is held adds no duplicate
    // handler.
    if (rig == nullptr || rig->Animation() == nullptr || _subscribed != nullptr)
        return;
    _subscribed = rig;
    _eventHandler = rig->State().EventRaised.Add(
        [this](Platform::TrackEntry&, const Platform::SkeletonEvent& aEvent) { OnAnimationEvent(aEvent.Name()); });
}

void PlayerBodyState::UnsubscribeEvents() {
    if (_subscribed == nullptr)
        return;
    // The raw pointer cannot tell whether the rig still exists, so it is dereferenced only while
    // the reference still yields that same rig.
    if (_skeleton.Get() == _subscribed && _subscribed->Animation() != nullptr)
        _subscribed->State().EventRaised.Remove(_eventHandler);
    _subscribed = nullptr;
}

void PlayerStateIdle::Enter() {
    Platform::SkeletonAnimationComponent* rig = _skeleton.Get();
    ProcedureAnimation* animation = _animation.Get();
    if (rig == nullptr || rig->Animation() == nullptr || animation == nullptr)
        return;
    animation->PlayAnimation(kLegs, AnimationId::IdleMain, true, false, false);
}

// IdleMain is neither the forward nor the backward animation, so the first Execute after entering
// sees a change and requests one. Without this reset, walking again in the same direction would
// leave the legs in the previous state's animation.
void PlayerStateWalk::Enter() { _prevAnim = AnimationId::IdleMain; }

void PlayerStateWalk::Execute() {
    ProcedureAnimation* animation = _animation.Get();
    if (animation == nullptr)
        return;
    const float x = animation->Velocity().x;
    // Facing 1 with a velocity of -2 is backward, and so is facing -1 with a velocity of 2. Zero
    // velocity counts as forward.
    const bool backward = (Kelmont::KelMath::Equal(animation->Direction(), 1.0f) && x < 0.0f) ||
                          (Kelmont::KelMath::Equal(animation->Direction(), -1.0f) && x > 0.0f);
    _curAnim = backward ? _backward : _forward;
    // Requests are made only on a change, because PlayAnimation would put a repeated one in its
    // waiting queue every frame.
    if (_curAnim == _prevAnim)
        return;
    animation->PlayAnimation(kLegs, _curAnim, true, false, false);
    _prevAnim = _curAnim;
}

void PlayerStateJump::Enter() {
    if (ProcedureAnimation* animation = _animation.Get())
        animation->PlayAnimation(kLegs, AnimationId::JumpPush, false, false, false);
    SubscribeEvents();
}

void PlayerStateJump::OnAnimationEvent(const std::string& aName) {
    if (aName != "end_anim")
        return;
    if (ProcedureAnimation* animation = _animation.Get())
        animation->PlayAnimation(kLegs, AnimationId::Jump, true, false, false);
}

// Without this, a late "end_anim" would request the looped Jump while another state owns the legs.
void PlayerStateJump::Exit() { UnsubscribeEvents(); }

void PlayerStateFall::Describe(Platform::TypeBuilder<PlayerStateFall>& aType) {
    aType.Base<PlayerBodyState>();
    aType.Field("groundMask", &PlayerStateFall::groundMask).Serialized();
    aType.Field("rayDirection", &PlayerStateFall::rayDirection).Serialized();
    aType.Field("distance", &PlayerStateFall::distance).Serialized();
    aType.Field("effectOffset", &PlayerStateFall::effectOffset).Serialized();
}

void PlayerStateFall::Create(Platform::SceneObject& aOwner) {
    PlayerBodyState::Create(aOwner);
    _transform = &aOwner.GetTransform();
    _effects = aOwner.GetComponent<Kelmont::KelEffectSpawner>();
    _sound = aOwner.GetComponent<SoundPreset>();
    Service* service = Kelmont::KelEngine::Get<Service>();
    _gameState = service != nullptr ? service->Get<GameStateService>() : nullptr;
}

void PlayerStateFall::Enter() {
    if (ProcedureAnimation* animation = _animation.Get())
        animation->PlayAnimation(kLegs, AnimationId::Fall, true, false, false);
}

// Landing starts on the way out and takes the lock, so it plays over the next state. If Idle is
// entered next, its IdleMain request is queued, and OnAnimationEvent releases it at "end_anim".
// The subscription therefore has to outlive this call.
void PlayerStateFall::Exit() {
    if (ProcedureAnimation* animation = _animation.Get())
        animation->PlayAnimation(kLegs, AnimationId::Landing, false, true, false);
    SubscribeEvents();
    // The game state gates only the effect and the sound; the landing animation has already been
    // requested above.
    if (_gameState == nullptr || _gameState->State() != GameState::Gameplay)
        return;
    Platform::Transform* transform = _transform.Get();
    if (transform == nullptr)
        return;
    const Vec3 position = transform->Position();
    const Platform::RaycastHit2D hit = Platform::Physics2D::Raycast(Vec2(position.x, position.y), rayDirection, distance, groundMask);
    if (!hit)
        return;
    // The effect's position is relative to the hero: at y 3 with the hit at y 2 and an offset of
    // 0.1, y becomes -0.9. The sound below takes the hero's world position instead.
    if (Kelmont::KelEffectSpawner* effects = _effects.Get())
        effects->Play("fx_landing", Vec3(hit.Point.x - position.x + effectOffset.x, hit.Point.y - position.y + effectOffset.y, 0.0f));
    if (SoundPreset* sound = _sound.Get())
        sound->MakeSound(SoundId::Landing, position);
}

void PlayerStateFall::OnAnimationEvent(const std::string& aName) {
    if (aName != "end_anim")
        return;
    if (ProcedureAnimation* animation = _animation.Get())
        animation->UnlockAnim(kLegs);
    // The subscription served this one landing; the next Exit makes a new one.
    UnsubscribeEvents();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::PlayerBodyState)
PLATFORM_REGISTER_TYPE(Vexmire::PlayerStateIdle)
PLATFORM_REGISTER_TYPE(Vexmire::PlayerStateWalk)
PLATFORM_REGISTER_TYPE(Vexmire::PlayerStateRun)
PLATFORM_REGISTER_TYPE(Vexmire::PlayerStateJump)
PLATFORM_REGISTER_TYPE(Vexmire::PlayerStateFall)
