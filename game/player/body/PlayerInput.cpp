/*
 * Binds the hero's input record to its body, contact sensor and input device, and answers
 * questions about it: ground contact with a short grace, the mouse's place in the world, whether
 * jump is held. OnWake looks up the references the queries read, so it has to run before they can
 * give real answers; with a reference missing they return a fallback. The commands and running
 * values are plain fields, which ApplyDeadZones filters in place and Reset zeroes.
 */
#include "game/player/body/PlayerInput.h"

#include <cmath>

#include "framework/inject/DI.h"
#include "game/core/boot/Game.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/data/ConfigPreset.h"
#include "game/player/body/CharacterSense.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

void PlayerInput::Describe(Platform::TypeBuilder<PlayerInput>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("moveSpeed", &PlayerInput::moveSpeed).Serialized();
    aType.Field("airSpeed", &PlayerInput::airSpeed).Serialized();
    aType.Field("movementSmoothing", &PlayerInput::movementSmoothing).Serialized();
    aType.Field("jumpForce", &PlayerInput::jumpForce).Serialized();
    aType.Field("fallMultiplier", &PlayerInput::fallMultiplier).Serialized();
    aType.Field("lowJumpMultiplier", &PlayerInput::lowJumpMultiplier).Serialized();
    aType.Field("slopeMultiplier", &PlayerInput::slopeMultiplier).Serialized();
    aType.Field("deathFallHeight", &PlayerInput::deathFallHeight).Serialized();
    aType.Field("movementDeadzone", &PlayerInput::movementDeadzone).Serialized();
    aType.Field("aimingDeadzone", &PlayerInput::aimingDeadzone).Serialized();
    aType.Field("enableSelfDestroy", &PlayerInput::enableSelfDestroy).Serialized();
    aType.Field("CameraManager", &PlayerInput::cameraManager).Inject();
    aType.Field("Game", &PlayerInput::game).Inject();
}

void PlayerInput::OnWake() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::InjectMono(this);
    Body = GetComponent<Platform::Body2DComponent>();
    Sense = GetComponent<CharacterSense>();
    Raw = &Platform::InputSystem::Instance().Player(0);
}

// The loss of contact is stamped by the first call that notices it, so the grace runs from that
// call. With the stamp at 10.00 s, a call at 10.05 s answers true and one at 10.08 s answers
// false.
bool PlayerInput::IsGrounded() {
    CharacterSense* sense = Sense.Get();
    const bool touched = sense != nullptr && sense->touchState.Below.IsTouched();
    const auto now = static_cast<float>(Platform::Time::InFixedStep() ? Platform::Time::FixedTime() : Platform::Time::SinceStart());
    if (_prevGroundedState && !touched) {
        _prevGroundedState = false;
        _prevGroundedStateTime = now;
    } else if (!_prevGroundedState && touched) {
        _prevGroundedState = true;
    }
    if (touched)
        return true;
    return now - _prevGroundedStateTime < _resetGroundDelay;
}

bool PlayerInput::IsTransport() const {
    CharacterSense* sense = Sense.Get();
    return sense != nullptr && sense->touchState.Below.IsTransport;
}

void PlayerInput::ApplyDeadZones() {
    // The stick is measured by its length, not axis by axis: with a dead zone of 0.3, (0.2, 0.25)
    // has length 0.32 and passes unchanged.
    if (std::sqrt(moveHorizontal * moveHorizontal + moveVertical * moveVertical) < movementDeadzone) {
        moveHorizontal = 0.0f;
        moveVertical = 0.0f;
    }
    if (std::sqrt(aimHorizontal * aimHorizontal + aimVertical * aimVertical) < aimingDeadzone) {
        aimHorizontal = 0.0f;
        aimVertical = 0.0f;
    }
}

Platform::Vec3 PlayerInput::GetMouseWorldPosition() {
    Platform::Camera* camera = cameraManager != nullptr ? cameraManager->Camera() : nullptr;
    if (camera == nullptr)
        return Platform::Vec3();
    const Platform::Vec2 mouse = Platform::InputSystem::Instance().MousePosition();
    // The third component is the depth from the camera to the plane z = 0: a camera at z -10 gives
    // 10.
    _mouseHelper = Platform::Vec3(mouse.x, mouse.y, -camera->GetTransform().Position().z);
    return camera->ScreenToWorldPoint(_mouseHelper);
}

bool PlayerInput::IsJumpHeld() const {
    if (Raw == nullptr)
        return false;
    // One branch is a temporary string, so the whole conditional yields a temporary; the const
    // reference keeps it alive until the return.
    const std::string& action = game != nullptr && game->config ? game->config->jump : std::string("Jump");
    return Raw->GetButton(action);
}

// Body, Sense, Raw and the injected pointers stay bound, so the record can be used again without
// another wake.
void PlayerInput::Reset() {
    isJump = false;
    isPrimaryAttack = false;
    isReload = false;
    jumpTime = 0.0f;
    moveHorizontal = 0.0f;
    moveVertical = 0.0f;
    horizontalSpeed = 0.0f;
    aimHorizontal = 0.0f;
    aimVertical = 0.0f;
    AttackDelay = 0.0f;
    LastYPosition = 0.0f;
    FallHeight = 0.0f;
    LastFallDistance = 0.0f;
    velocity = Platform::Vec3();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::PlayerInput)
