/*
 * Steers a turret's aim in two stages. SetAimOn stores a goal relative to the creature, and
 * OnFrame moves the aim point there along a curve, then converts its world position into the local
 * offset of the body and weapon bones. SeeOnNextIdlePoint and Flip pick goals from the look-around
 * rows and set how long the move takes; a double press aims at the mouse and keeps the duration
 * last set. OnWake has to run first, since it finds the animation, the input player and the
 * container's offset.
 */
#include "game/creatures/CreatureAimControl.h"

#include <algorithm>

#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/utils/KelMath.h"
#include "game/core/boot/Game.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/data/ConfigPreset.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureMotion.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

using Kelmont::KelMath;
using Platform::Vec3;

// Remembers each message by its full text, so a fault met every frame is logged once while a
// different one still gets through.
void CreatureAimControl::WarnOnce(const std::string& aWhat) {
    if (std::find(_warned.begin(), _warned.end(), aWhat) != _warned.end()) {
        return;
    }
    _warned.push_back(aWhat);
    Kelmont::K::Warning("`" + GetSceneObject().GetName() + "` " + aWhat, "CreatureAimControl");
}

void CreatureAimControl::OnWake() {
    // Without an injector, game and cameraManager stay null; the methods that use them check for
    // that.
    if (Kelmont::DI::Injector() != nullptr) {
        Kelmont::DI::InjectMono(this);
    }
    _raw = &Platform::InputSystem::Instance().Player(0);
    _creatureAnimation = GetComponent<CreatureAnimation>();
    if (const Platform::Transform* container = containerTransform.Get()) {
        // Read once, so a container moved later doesn't change the offset.
        _containerOffset = container->LocalPosition();
    }
}

void CreatureAimControl::SetAimOn(const Vec3& aPosition, bool aIsFlip) {
    const Vec3 self = GetTransform().Position();
    // The move starts from the previous goal, not from where the aim point now stands, so this
    // copy must come before the goal is replaced. For a creature at (10, 2) and a target at (13,
    // 4) the new goal is (3, 2).
    _fromAimPosition = _toAimPosition;
    _toAimPosition = aPosition - self;
    if (aIsFlip && _creatureAnimation != nullptr) {
        // Turns only when the target lies on the side not yet faced; a target straight above or
        // below keeps the facing.
        if (aPosition.x > self.x && !_creatureAnimation->IsRightDir()) {
            _creatureAnimation->SetDirection(1.0f);
        } else if (aPosition.x < self.x && !_creatureAnimation->IsLeftDir()) {
            _creatureAnimation->SetDirection(-1.0f);
        }
    }
    _aimTime = 0.0f;
    _isAiming = true;
}

// One index serves both rows and is bounded by the length of the left one, so the right row must
// not be shorter. Every entry has to resolve as well, because callers dereference it unchecked.
bool CreatureAimControl::RowsUsable() const {
    if (aimPointsLeft.size() < 2 || aimPointsRight.size() < aimPointsLeft.size()) {
        return false;
    }
    const auto missing = [](const Platform::Ref<Platform::Transform>& aPoint) { return aPoint.Get() == nullptr; };
    return std::none_of(aimPointsLeft.begin(), aimPointsLeft.end(), missing) &&
           std::none_of(aimPointsRight.begin(), aimPointsRight.end(), missing);
}

void CreatureAimControl::SeeOnNextIdlePoint(float /*aDuration*/) {
    _aimDuration = 0.5f;
    if (!RowsUsable()) {
        WarnOnce("needs look-around rows of two points or more, the right one as long as the left");
        return;
    }
    // The index is shared by both facings, so after a turn the sweep goes on from the same place
    // in the other row.
    _currentAimPointIndex = NextLookAroundIndex(_currentAimPointIndex, _aimPointIndexReverse, static_cast<int>(aimPointsLeft.size()));
    const bool left = _creatureAnimation != nullptr && _creatureAnimation->IsLeftDir();
    const auto& row = left ? aimPointsLeft : aimPointsRight;
    // No turn is asked for: the point comes from the row of the side already faced.
    SetAimOn(row[static_cast<size_t>(_currentAimPointIndex)]->Position(), false);
}

void CreatureAimControl::Flip(float /*aDuration*/) {
    _aimDuration = 0.1f;
    // The rows are public and may have shrunk since the index was chosen, so it is checked again
    // here.
    if (!RowsUsable() || _currentAimPointIndex >= static_cast<int>(aimPointsLeft.size())) {
        WarnOnce("needs look-around rows of two points or more, the right one as long as the left");
        return;
    }
    const bool left = _creatureAnimation != nullptr && _creatureAnimation->IsLeftDir();
    // Takes the opposite row at the same index. A creature facing left aims at the right-hand
    // point, and SetAimOn turns it if that point really lies to its right.
    const auto& row = left ? aimPointsRight : aimPointsLeft;
    SetAimOn(row[static_cast<size_t>(_currentAimPointIndex)]->Position(), true);
}

Vec3 CreatureAimControl::GetMouseWorldPosition() const {
    Platform::Camera* camera = cameraManager != nullptr ? cameraManager->Camera() : nullptr;
    if (camera == nullptr) {
        return {};
    }
    const Platform::Vec2 mouse = Platform::InputSystem::Instance().MousePosition();
    return camera->ScreenToWorldPoint(Vec3(mouse.x, mouse.y, 10.0f));
}

// Multiplying x by the facing mirrors the offset. For a creature at (10, 2) facing -1, with a
// container offset of (0.5, 1), a point at (7, 4) gives x = (7 - 10 - 0.5) x -1 = 3.5 and y = 4 -
// 2 - 1 = 1.
void CreatureAimControl::UpdateMouseAiming(const Vec3& aMousePosition, bool /*aAimToTarget*/, float aVerticalOffset) {
    const Vec3 self = GetTransform().Position();
    const float direction = _creatureAnimation != nullptr ? _creatureAnimation->Direction() : 1.0f;
    // The correction angle follows -direction x (root angle - 90) with a constant root angle of 90,
    // so it stays 0 and the aim bones take the offset unrotated.
    const Vec3 offset((aMousePosition.x - self.x - _containerOffset.x) * direction,
                      aMousePosition.y - self.y - _containerOffset.y + aVerticalOffset, 0.0f);
    if (Platform::Transform* aim = bodyAim.Get()) {
        aim->SetLocalPosition(offset);
    }
    if (Platform::Transform* aim = weaponAim.Get()) {
        aim->SetLocalPosition(offset);
    }
}

void CreatureAimControl::OnFrame() {
    // Falls back to "Fire" when there is no game or no config to name the action.
    const std::string fire = game != nullptr && game->config ? game->config->fire : std::string("Fire");
    if (_raw != nullptr && _raw->GetButtonDoublePressDown(fire)) {
        // Comes before the transform check, so a double press sets the goal and the facing even if
        // the bones are missing.
        SetAimOn(GetMouseWorldPosition(), true);
    }
    Platform::Transform* aim = aimTransform.Get();
    if (aim == nullptr || bodyAim.Get() == nullptr || weaponAim.Get() == nullptr) {
        WarnOnce("lacks aimTransform, bodyAim or weaponAim; it does not aim");
        return;
    }
    if (_isAiming) {
        _aimTime += Platform::Time::DeltaTime();
        // A duration of zero or less jumps straight to the end of the curve.
        const float k = aimCurve.Evaluate(_aimDuration > 0.0f ? _aimTime / _aimDuration : 1.0f);
        aim->SetLocalPosition(
            Vec3(KelMath::Lerp(_fromAimPosition.x, _toAimPosition.x, k), KelMath::Lerp(_fromAimPosition.y, _toAimPosition.y, k), 0.0f));
        // Tested after the move, so the last frame evaluates the curve slightly past 1, as in 0.52
        // / 0.5 = 1.04, and the value there fixes where the aim point rests.
        if (_aimTime > _aimDuration) {
            _isAiming = false;
        }
    }
    // Runs when no move is under way too, because a change of facing or of the aim point's world
    // position alters the bones' offset.
    UpdateMouseAiming(aim->Position(), true, 0.0f);
}

void CreatureAimControl::Describe(Platform::TypeBuilder<CreatureAimControl>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("skeletonAnimation", &CreatureAimControl::skeletonAnimation).Serialized();
    aType.Field("aimTransform", &CreatureAimControl::aimTransform).Serialized();
    aType.Field("aimCurve", &CreatureAimControl::aimCurve).Serialized();
    aType.Field("containerTransform", &CreatureAimControl::containerTransform).Serialized();
    aType.Field("weaponAim", &CreatureAimControl::weaponAim).Serialized();
    aType.Field("bodyAim", &CreatureAimControl::bodyAim).Serialized();
    aType.Field("aimPointsLeft", &CreatureAimControl::aimPointsLeft).Serialized();
    aType.Field("aimPointsRight", &CreatureAimControl::aimPointsRight).Serialized();
    // These two are marked for injection instead of serialisation; InjectMono fills them in
    // OnWake.
    aType.Field("Game", &CreatureAimControl::game).Inject();
    aType.Field("CameraManager", &CreatureAimControl::cameraManager).Inject();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::CreatureAimControl)
