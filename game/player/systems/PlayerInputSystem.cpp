/*
 * Turns device input into the hero's aiming, reloading and attacks, once per tick for each hero in
 * the list. Execute first picks an auto-aim target, then reads the devices into PlayerInput and
 * aims the body, and after that handles either a running reload or an attack. The animation
 * reports back through flags such as IsReloadEnded, IsFireEnded and IsDropMagazine, which are
 * consumed and cleared here. PlayerInput holds the state that links the steps between ticks:
 * isReload blocks attacks, and AttackDelay spaces them. Angles are in radians during aiming and in
 * degrees for effects and presets.
 */
#include "game/player/systems/PlayerInputSystem.h"

#include <cmath>
#include <numbers>

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "framework/effects/KelEffectEngine.h"
#include "framework/pools/KelPool.h"
#include "framework/utils/KelDrawer.h"
#include "framework/utils/KelRandom.h"
#include "game/core/boot/Game.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/data/ConfigPreset.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/feedback/ShakeService.h"
#include "game/core/input/InputService.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/HapticPreset.h"
#include "game/core/sound/InstantSound.h"
#include "game/core/sound/SoundPreset.h"
#include "game/player/aiming/AimTarget.h"
#include "game/player/aiming/PlayerAimSensor.h"
#include "game/player/aiming/PlayerAiming.h"
#include "game/player/aiming/PlayerLaserAiming.h"
#include "game/player/body/PlayerInput.h"
#include "game/player/body/ProcedureAnimation.h"
#include "game/player/body/ProcedureSkin.h"
#include "game/player/combat/Bullet.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/Health.h"
#include "game/player/items/Equipment.h"
#include "game/progress/ChallengesService.h"
#include "game/ui/hud/CursorController.h"
#include "game/ui/hud/IngameController.h"
#include "platform/core/Time.h"
#include "platform/input/InputPlayer.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The config preset's action names, or their defaults without a composition root.
const ConfigPreset& Actions() {
    // Static, so that the returned reference stays valid after the call.
    static const ConfigPreset defaults;
    const Game* game = Game::Current();
    return game != nullptr && game->config ? *game->config : defaults;
}

Platform::Vec2 Flat(const Platform::Vec3& aPoint) { return {aPoint.x, aPoint.y}; }

// The current thing of the hero's hands, or none.
const ThingPreset* CurrentThing(const PlayerNode& aNode) {
    if (aNode.Equipment == nullptr)
        return nullptr;
    const Equipment::ItemPtr& item = aNode.Equipment->CurrentWeapon();
    return item != nullptr ? item->preset.get() : nullptr;
}

// The gun in the hero's hands, or none.
const ThingPreset* CurrentGun(const PlayerNode& aNode) {
    return aNode.Equipment != nullptr && aNode.Equipment->HasWeapon() ? CurrentThing(aNode) : nullptr;
}

// Faces the hero toward aX; true when it turned.
bool FaceToward(ProcedureAnimation& aAnimation, float aX, float aHeroX) {
    // An aX equal to the hero's own x turns neither way, so the hero keeps facing as before. The
    // result reports a real change of side, which CustomAiming uses to jump its aim point.
    if (aX > aHeroX && !aAnimation.IsRightDir()) {
        aAnimation.SetRightDir(true);
        return true;
    }
    if (aX < aHeroX && !aAnimation.IsLeftDir()) {
        aAnimation.SetLeftDir(true);
        return true;
    }
    return false;
}

// Stays silent when the thing has no sound for this id or the pool returns none.
void PlayPooledSound(const ThingPreset& aThing, SoundId aId, const Platform::Vec3& aAt) {
    std::string name;
    if (!aThing.GetSound(aId, name))
        return;
    if (InstantSound* sound = Kelmont::KelPool::Get<InstantSound>(name))
        sound->Play(aAt);
}

// aAngle is in degrees, so callers holding the hot point angle convert it from radians first.
void PlayEffect(const ThingPreset& aThing, EffectId aId, const Platform::Vec3& aAt, float aAngle) {
    std::string name;
    if (aThing.GetEffect(aId, name))
        Kelmont::KelEffectEngine::GetEffect(name, aAt, aAngle);
}
} // namespace

void PlayerInputSystem::AddedToEngine() {
    (void)SettingsBoxLoader::Shared();
    _playerNodes = Kelmont::KelEngine::GetNodes<PlayerNode>();
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    _ingameController = menu != nullptr ? menu->Get<IngameController>() : nullptr;
    _cursorController = menu != nullptr ? menu->Get<CursorController>() : nullptr;
    // Clearing the flag makes LookUpServices search again after the system is added anew, instead
    // of relying on services found in an earlier run.
    _hasServices = false;
    _challengesService = nullptr;
    _shakeService = nullptr;
    _inputService = nullptr;
    // Starting as if the pointer were over the HUD makes the first tick away from it set the gun's
    // or the default cursor in UpdateCursorOverHud.
    _prevAnyOver = true;
}

void PlayerInputSystem::RemovedFromEngine() {
    if (_cursorController != nullptr)
        _cursorController->SetCursor(CursorId::Hand);
    // The hero list is shared with the systems that stay (movement, actions, the level's exit):
    // releasing its family would freeze their list with heroes that later leave the engine.
    _playerNodes.reset();
    _ingameController = nullptr;
    _cursorController = nullptr;
}

// Does nothing before the system is added or after it is removed, as there is no list then.
void PlayerInputSystem::Reset() {
    if (!_playerNodes)
        return;
    for (int i = _playerNodes->Count() - 1; i >= 0; --i) {
        PlayerNode* node = (*_playerNodes)[i];
        if (node != nullptr && node->Input != nullptr)
            node->Input->Reset();
    }
}

// Called on each tick until the Service scenario is found. After that the search stops, even if
// one of the services was null, so their users test for null.
void PlayerInputSystem::LookUpServices() {
    if (_hasServices)
        return;
    if (Service* service = Kelmont::KelEngine::Get<Service>()) {
        _inputService = service->Get<InputService>();
        _challengesService = service->Get<ChallengesService>();
        _shakeService = service->Get<ShakeService>();
        _hasServices = true;
    }
}

void PlayerInputSystem::Execute() {
    if (_isLocked || !_playerNodes)
        return;
    LookUpServices();
    const SettingsBox& settings = SettingsBoxLoader::Shared();
    // Goes backwards and reads the count again, so that an index past the end of a list that
    // shrank during the previous pass is skipped.
    for (int i = _playerNodes->Count() - 1; i >= 0; --i) {
        if (i >= _playerNodes->Count())
            continue;
        PlayerNode* node = (*_playerNodes)[i];
        // Input, its raw device and the animation are required by the steps below. Equipment,
        // aiming, sound and laser are optional and tested where they are used.
        if (node == nullptr || node->Input == nullptr || node->Input->Raw == nullptr || node->Animation == nullptr)
            continue;
        // A target hooked by HookTest is not replaced or dropped by the automatic choice.
        if (settings.autoAiming && node->Aiming != nullptr && !node->Aiming->IsHookTarget())
            ChooseTarget(*node);
        EjectCase(*node);
        ReadDevices(*node);
        // In this mode the tick ends after movement and aiming: no reload progress, attack, cursor
        // change or countdown of the attack delay.
        if (Actions().AllowDragObjects)
            continue;
        // A reload blocks the attack, including one that ReadDevices has just started and one that
        // ends in this very tick.
        if (!UpdateReload(*node))
            UpdateAttack(*node);
        UpdateCursorOverHud(*node);
        PlayerInput& input = *node->Input;
        // Counts down after the attack step, so a shot's own tick already shortens its delay: at 5
        // shots a second the delay is 0.2, and after a tick of 0.02 it is 0.18. There is no floor
        // at zero, and it also runs during a reload.
        input.AttackDelay -= Platform::Time::DeltaTime();
        if (input.isPrimaryAttack && input.Raw->GetButtonUp(Actions().fire)) {
            input.isPrimaryAttack = false;
            // With spamAttack, letting go of the button drops the remaining wait, so quick clicks
            // can beat the fire rate. At 2 shots a second, releasing after 0.1 seconds cancels the
            // other 0.4.
            if (const ThingPreset* gun = CurrentGun(*node); gun != nullptr && gun->fireWeapon.spamAttack)
                input.AttackDelay = 0.0f;
        }
    }
}

// Lists the sensor's targets that a ray from the hero can reach, and takes the nearest if none is
// held. A held target stays while at least one target is visible, even if another is nearer, and
// is lost when none is.
void PlayerInputSystem::ChooseTarget(PlayerNode& aNode) {
    PlayerAiming& aiming = *aNode.Aiming;
    PlayerAimSensor* sensor = aiming.aimSensor.Get();
    _visibleTargets.Clear();
    const Platform::Vec3 hero = aNode.Transform->Position();
    if (sensor != nullptr) {
        for (AimTarget* target : sensor->LiveTargets()) {
            const Platform::Vec3 at = target->Position();
            const float d = std::hypot(at.x - hero.x, at.y - hero.y);
            const float alpha = std::atan2(at.y - hero.y, at.x - hero.x);
            const Platform::Vec2 direction{std::cos(alpha), std::sin(alpha)};
            // The ray starts half a unit out from the hero's position toward the target but keeps
            // the full length d. For a target 4 units away it covers 0.5 to 4.5, so it reaches
            // past the target's own point.
            const Platform::Vec2 origin{hero.x + 0.5f * direction.x, hero.y + 0.5f * direction.y};
            if (Platform::Physics2D::Raycast(origin, direction, d, aiming.castMask, _raycastHits) == 0)
                continue;
            // The first hit decides. If its object carries no AimTarget, it hides the target
            // behind it and nothing is added.
            Platform::SceneObject* object = Platform::Physics2D::ObjectOf(_raycastHits[0].Collider);
            if (AimTarget* seen = object != nullptr ? object->GetComponent<AimTarget>() : nullptr)
                _visibleTargets.Add(seen, d);
        }
    }
    if (_visibleTargets.Count() == 0) {
        if (aiming.HasTarget())
            aiming.LostTarget();
    } else if (!aiming.HasTarget()) {
        _visibleTargets.Sort(Kelmont::KelSorterOrder::ASC);
        aiming.SetTarget(_visibleTargets[0]);
    }
    // Runs after the choice above, so a target just set is dropped in the same tick if it has no
    // Health or none left.
    if (aiming.HasTarget()) {
        const AimTarget* target = aiming.Target();
        const Health* health = target != nullptr ? target->health.Get() : nullptr;
        if (health == nullptr || health->Value() <= 0.0f)
            aiming.LostTarget();
    }
}

void PlayerInputSystem::EjectCase(PlayerNode& aNode) {
    ProcedureAnimation& animation = *aNode.Animation;
    if (!animation.IsEffectCollet)
        return;
    // Cleared before the gun is looked up, so a flag raised with no gun in hand does not eject a
    // case later.
    animation.IsEffectCollet = false;
    if (const ThingPreset* gun = CurrentGun(aNode)) {
        // Facing left, the half turn is taken off: a hot point angle of 180 degrees becomes 0,
        // while facing right 30 stays 30.
        const float angle = animation.HotPointAngle() * kRadToDeg - (animation.IsLeftDir() ? 180.0f : 0.0f);
        const Platform::Vec2 at = animation.ColletPosition();
        PlayEffect(*gun, EffectId::BulletCase, {at.x, at.y, 0.0f}, angle);
    }
}

void PlayerInputSystem::ReadDevices(PlayerNode& aNode) {
    PlayerInput& input = *aNode.Input;
    const Platform::InputPlayer& raw = *input.Raw;
    const ConfigPreset& names = Actions();
    const SettingsBox& settings = SettingsBoxLoader::Shared();
    // Keyboard and mouse are assumed until the input service has been found.
    const InputKind kind = _inputService != nullptr ? _inputService->Kind() : InputKind::KeyboardAndMouse;
    switch (kind) {
    case InputKind::KeyboardAndMouse:
        // Left wins when both keys are held.
        input.moveHorizontal = raw.GetButton(names.moveLeft) ? -1.0f : (raw.GetButton(names.moveRight) ? 1.0f : 0.0f);
        MouseAiming(aNode);
        break;
    case InputKind::Gamepad:
    case InputKind::Touch:
        input.moveHorizontal = raw.GetAxis(names.moveHorizontal);
        input.moveVertical = raw.GetAxis(names.moveVertical);
        input.aimHorizontal = raw.GetAxis(names.aimHorizontal);
        input.aimVertical = raw.GetAxis(names.aimVertical);
        // The move buttons override the stick with full speed to one side. This comes before the
        // dead zones are applied, so those see the final values.
        if (raw.GetButton(names.moveLeft)) {
            input.moveHorizontal = -1.0f;
        } else if (raw.GetButton(names.moveRight)) {
            input.moveHorizontal = 1.0f;
        }
        if (kind == InputKind::Gamepad)
            input.ApplyDeadZones();
        // The stick has priority. StickAiming returns false when it is not aiming, and only then
        // may the automatic aim move the body.
        if (!StickAiming(aNode) && settings.autoAiming)
            AutoAiming(aNode);
        break;
    default: break;
    }
    // The jump request is set in the air as well; just the sound depends on standing on the
    // ground.
    if (raw.GetButtonDown(names.jump)) {
        input.isJump = true;
        input.jumpTime = 0.1f;
        if (input.IsGrounded() && aNode.Sound != nullptr)
            aNode.Sound->MakeSound(SoundId::Jump);
    }
    // The button counts while held, so isReload is what keeps the reload from starting again on
    // the next tick. Without spare rounds, or with a full magazine, nothing begins.
    if (raw.GetButton(names.reload) && !input.isReload && aNode.Equipment != nullptr && aNode.Equipment->HasWeapon() &&
        aNode.Equipment->GetSupply() >= 1 && !aNode.Equipment->IsMagazineFull())
        ReloadWeapon(aNode);
    if (WantsSelfDestruct(aNode))
        SelfDestruct(aNode);
}

// Besides its own button, the request is made by holding one weapon-switch button while pressing
// the other, in either order, or by six or more touches. enableSelfDestroy turns all of these off.
bool PlayerInputSystem::WantsSelfDestruct(const PlayerNode& aNode) const {
    const PlayerInput* input = aNode.Input;
    if (input == nullptr || !input->enableSelfDestroy || input->Raw == nullptr)
        return false;
    const Platform::InputPlayer& raw = *input->Raw;
    const ConfigPreset& names = Actions();
    return raw.GetButtonDown(names.elimination) || (raw.GetButton(names.nextWeapon) && raw.GetButtonDown(names.prevWeapon)) ||
           (raw.GetButtonDown(names.nextWeapon) && raw.GetButton(names.prevWeapon)) ||
           (_inputService != nullptr && _inputService->TouchCount() >= 6);
}

// Lights the fuse of the hero's own Explosive and starts the flicker; no damage is dealt here.
// Either component may be absent without affecting the other.
void PlayerInputSystem::SelfDestruct(PlayerNode& aNode) {
    Platform::SceneObject& hero = aNode.Transform->GetSceneObject();
    if (auto* charge = hero.GetComponent<Explosive>())
        charge->ActivateFuse();
    if (auto* flickering = hero.GetComponentInChildren<CharacterFlickering>())
        flickering->Play();
}

void PlayerInputSystem::MouseAiming(PlayerNode& aNode) {
    PlayerInput& input = *aNode.Input;
    ProcedureAnimation& animation = *aNode.Animation;
    const Platform::Vec3 mouse = input.GetMouseWorldPosition();
    const Platform::Vec3 hero = aNode.Transform->Position();
    if (PlayerAiming* aiming = aNode.Aiming) {
        const Platform::Vec3 m = aiming->MousePosition;
        // Covers half of the remaining distance per tick: from 0 toward a mouse at 8 it goes to 4,
        // 6, then 7. The camera follows this smoothed point, while facing and body aim below use
        // the mouse position itself.
        aiming->MousePosition = {m.x + (mouse.x - m.x) * 0.5f, m.y + (mouse.y - m.y) * 0.5f, 0.0f};
        if (input.cameraManager != nullptr)
            input.cameraManager->SetCursorPosition(aiming->MousePosition.x, aiming->MousePosition.y);
    }
    FaceToward(animation, mouse.x, hero.x);
    const ThingPreset* gun = CurrentGun(aNode);
    animation.UpdateMouseAiming(mouse, true, gun != nullptr ? gun->fireWeapon.mouseAimOffset : -0.09f);
}

bool PlayerInputSystem::StickAiming(PlayerNode& aNode) {
    PlayerAiming* aiming = aNode.Aiming;
    if (aiming == nullptr)
        return false;
    PlayerInput& input = *aNode.Input;
    // The stick values go in first, because the visibility, axis and pointer read below belong to
    // the aiming object they update.
    aiming->Apply({input.aimHorizontal, input.aimVertical});
    // A hooked target is tested even when the stick is not aiming, so that it can be lost when it
    // moves out of the line of fire.
    if (aiming->IsHookTarget())
        HookTest(aNode);
    if (!aiming->IsVisible())
        return false;
    const Platform::Vec3 hero = aNode.Transform->Position();
    const Platform::Vec3 axis = aiming->Axis();
    if (input.cameraManager != nullptr)
        input.cameraManager->SetCursorPosition(hero.x + axis.x * aiming->influenceOffsetCoef,
                                               hero.y + axis.y * aiming->influenceOffsetCoef);
    const Platform::Vec3 pointer = aiming->Pointer();
    FaceToward(*aNode.Animation, pointer.x, hero.x);
    aiming->AimPosition = Flat(pointer);
    aNode.Animation->UpdateMouseAiming(pointer, true, 0.05f);
    // Comes after the body has been given its aim, since the test ray follows the animation's hot
    // point angle.
    HookTest(aNode);
    return true;
}

// Hooks the target that the weapon's line points at, or gives up the current one when the first
// thing hit is no target or nothing is hit. Without a sensor there is no mask to cast with and the
// target stays as it is.
void PlayerInputSystem::HookTest(PlayerNode& aNode) {
    PlayerAiming& aiming = *aNode.Aiming;
    const PlayerAimSensor* sensor = aiming.aimSensor.Get();
    if (sensor == nullptr)
        return;
    const float angle = aNode.Animation->HotPointAngle();
    const Platform::Vec2 d{std::cos(angle), std::sin(angle)};
    const Platform::Vec2 h = aNode.Animation->HotPointPosition();
    AimTarget* target = nullptr;
    // Starting half a unit behind the hot point lets the ray catch a target that overlaps it. With
    // the hot point at x 3 and angle 0, the ray runs from 2.5 to 12.5.
    if (Platform::Physics2D::Raycast({h.x - 0.5f * d.x, h.y - 0.5f * d.y}, d, 10.0f, sensor->aimingMask, _raycastHits) > 0) {
        Platform::SceneObject* object = Platform::Physics2D::ObjectOf(_raycastHits[0].Collider);
        target = object != nullptr ? object->GetComponent<AimTarget>() : nullptr;
    }
    if (target != nullptr) {
        aiming.HookTarget(target);
    } else {
        aiming.LostTarget();
    }
}

// Aims at the held target if there is one, otherwise at a resting point in front of the hero,
// optionally turning the hero the way he moves.
void PlayerInputSystem::AutoAiming(PlayerNode& aNode) {
    PlayerAiming* aiming = aNode.Aiming;
    if (aiming == nullptr)
        return;
    const Platform::Vec3 hero = aNode.Transform->Position();
    if (aiming->HasTarget() && aiming->Target() != nullptr) {
        const ThingPreset* gun = CurrentGun(aNode);
        const Platform::Vec3 offset = gun != nullptr ? gun->fireWeapon.laserAimOffset : Platform::Vec3{};
        const Platform::Vec3 at = aiming->Target()->Position();
        const Platform::Vec2 point{at.x + offset.x, at.y + offset.y};
        CustomAiming(aNode, point, true);
        Kelmont::KelDrawer::DrawLine(Flat(hero), point, Platform::Color{0.0f, 1.0f, 0.0f, 1.0f});
        return;
    }
    PlayerInput& input = *aNode.Input;
    ProcedureAnimation& animation = *aNode.Animation;
    bool flipped = false;
    // Turning with the movement waits for IsLostTargetDelay, and the 0.2 threshold keeps a slight
    // push of the stick from flipping the hero.
    if (SettingsBoxLoader::Shared().flipToMoveDir && aiming->IsLostTargetDelay()) {
        if (input.moveHorizontal > 0.2f && !animation.IsRightDir()) {
            animation.SetRightDir(true);
            flipped = true;
        } else if (input.moveHorizontal < -0.2f && !animation.IsLeftDir()) {
            animation.SetLeftDir(true);
            flipped = true;
        }
    }
    // The left side mirrors the right: an offset of 20 degrees gives 20 facing right and -200
    // facing left, the same direction as 160. The point 2 units away is then about 1.88 to the
    // side and 0.68 up in both cases.
    const float angle = (animation.IsRightDir() ? aiming->offsetAimAngle : -180.0f - aiming->offsetAimAngle) * kDegToRad;
    const Platform::Vec2 point{hero.x + 2.0f * std::cos(angle), hero.y + 2.0f * std::sin(angle)};
    // On the tick of a turn the aim point jumps to the new side; smoothing from the old one would
    // sweep it across the hero's body.
    if (flipped) {
        aiming->AimPosition = point;
    } else {
        CustomAiming(aNode, point, true);
    }
}

void PlayerInputSystem::CustomAiming(PlayerNode& aNode, Platform::Vec2 aPoint, bool aAimAtTarget) {
    PlayerAiming& aiming = *aNode.Aiming;
    PlayerInput& input = *aNode.Input;
    // The share of the remaining distance covered in this tick: at 0.02 seconds it is 0.3, so a
    // point 2 units away comes 0.6 closer.
    const float rate = 15.0f * Platform::Time::DeltaTime();
    aiming.AimPosition = {aiming.AimPosition.x + (aPoint.x - aiming.AimPosition.x) * rate,
                          aiming.AimPosition.y + (aPoint.y - aiming.AimPosition.y) * rate};
    const Platform::Vec3 hero = aNode.Transform->Position();
    // The camera gets a point on the line from the hero to the aim point, scaled by
    // influenceOffsetCoef: 0 would keep it on the hero, 1 would put it on the aim point.
    if (input.cameraManager != nullptr)
        input.cameraManager->SetCursorPosition(hero.x + (aiming.AimPosition.x - hero.x) * aiming.influenceOffsetCoef,
                                               hero.y + (aiming.AimPosition.y - hero.y) * aiming.influenceOffsetCoef);
    // Facing follows the wanted point, not the smoothed one. When the hero turns, the smoothing is
    // skipped, as the old aim point lies on the other side.
    if (FaceToward(*aNode.Animation, aPoint.x, hero.x))
        aiming.AimPosition = aPoint;
    aNode.Animation->UpdateMouseAiming({aiming.AimPosition.x, aiming.AimPosition.y, 0.0f}, aAimAtTarget, 0.05f);
}

void PlayerInputSystem::ShowMagazine(PlayerNode& aNode) {
    if (_ingameController == nullptr || aNode.Equipment == nullptr)
        return;
    const Equipment::ItemPtr& weapon = aNode.Equipment->CurrentWeapon();
    _ingameController->SetMagazine(weapon != nullptr ? weapon->magazine : 0, aNode.Equipment->GetSupply());
}

// Moves the rounds at once and leaves the rest to the animation: isReload keeps attacks blocked
// until UpdateReload sees IsReloadEnded. The laser is hidden here and shown again there.
void PlayerInputSystem::ReloadWeapon(PlayerNode& aNode) {
    const ThingPreset* gun = CurrentGun(aNode);
    if (gun == nullptr)
        return;
    if (aNode.LaserAiming != nullptr) {
        aNode.LaserAiming->EndAttack();
        aNode.LaserAiming->Show(false);
    }
    aNode.Input->isReload = true;
    if (_cursorController != nullptr) {
        _cursorController->SetCursor(gun->reloadCursorId);
        if (CursorView* view = _cursorController->View())
            view->AniamteCursor(gun->fireWeapon.reloadTime);
    }
    // Read before the equipment reloads, because the HUD animates from the old count to the new
    // one.
    const int from = aNode.Equipment->CurrentWeapon()->magazine;
    aNode.Equipment->ReloadWeapon();
    const int to = aNode.Equipment->CurrentWeapon() != nullptr ? aNode.Equipment->CurrentWeapon()->magazine : 0;
    if (_ingameController != nullptr) {
        _ingameController->SetMagazine(to, aNode.Equipment->GetSupply());
        _ingameController->ReloadMagazineAnimation(from, to);
    }
    aNode.Animation->PlayAnimation(2, AnimationId::Reload, false, false, true);
}

bool PlayerInputSystem::UpdateReload(PlayerNode& aNode) {
    PlayerInput& input = *aNode.Input;
    ProcedureAnimation& animation = *aNode.Animation;
    // Taken before the flag can be cleared below, so the tick in which the reload ends still
    // counts as reloading and no shot is fired in it.
    const bool wasReloading = input.isReload;
    if (animation.IsReloadEnded) {
        animation.IsReloadEnded = false;
        input.isReload = false;
        if (aNode.LaserAiming != nullptr) {
            aNode.LaserAiming->EndAttack();
            aNode.LaserAiming->Show(true);
        }
        if (const ThingPreset* gun = CurrentGun(aNode); gun != nullptr && _cursorController != nullptr)
            _cursorController->SetCursor(*gun);
    }
    // The dropped magazine has its own flag, independent of the end of the reload, so its effect
    // can appear partway through. The flag is cleared even if no gun is in hand any more.
    if (animation.IsDropMagazine) {
        animation.IsDropMagazine = false;
        if (const ThingPreset* gun = CurrentGun(aNode)) {
            const Platform::Vec2 at = animation.MagazinePosition();
            PlayEffect(*gun, EffectId::WeaponMagazine, {at.x, at.y, 0.0f}, animation.IsLeftDir() ? -180.0f : 0.0f);
        }
    }
    return wasReloading;
}

void PlayerInputSystem::UpdateAttack(PlayerNode& aNode) {
    PlayerInput& input = *aNode.Input;
    ProcedureAnimation& animation = *aNode.Animation;
    // Handled before the early return below, so the laser lock set by FireAttack is released even
    // after the fire button was let go.
    if (animation.IsFireEnded) {
        if (aNode.LaserAiming != nullptr)
            aNode.LaserAiming->EndAttack();
        animation.IsFireEnded = false;
    }
    const bool fireHeld = input.Raw->GetButton(Actions().fire);
    // A press on the HUD must not also fire the weapon.
    const bool hudDown = _ingameController != nullptr && _ingameController->IsAnyDown();
    if (!fireHeld || hudDown)
        return;
    Equipment* equipment = aNode.Equipment;
    if (const ThingPreset* gun = CurrentGun(aNode)) {
        input.isPrimaryAttack = true;
        // A gun from CurrentGun implies that the equipment and its current weapon are not null, so
        // neither is tested again.
        const int magazine = equipment->CurrentWeapon()->magazine;
        if (magazine >= 1) {
            // Three cases: with rounds it fires once the delay has run out, empty with spare
            // rounds it reloads by itself, and empty without any it plays the misfire sound at the
            // gun's fire rate. At a rate of 4 that is one click every 0.25 seconds while the
            // button is held.
            if (input.AttackDelay <= 0.0f)
                FireAttack(aNode, *gun);
        } else if (equipment->GetSupply() >= 1 && magazine == 0) {
            ReloadWeapon(aNode);
        } else if (magazine == 0 && input.AttackDelay <= 0.0f) {
            input.AttackDelay = gun->fireWeapon.fireRate > 0.0f ? 1.0f / gun->fireWeapon.fireRate : 0.0f;
            PlayPooledSound(*gun, SoundId::WeaponMisfire, aNode.Transform->Position());
        }
        ShowMagazine(aNode);
        return;
    }
    input.isPrimaryAttack = true;
    // The delay must be below zero here, which Execute's countdown without a floor makes possible;
    // at exactly 0 the strike waits for the next countdown.
    if (input.AttackDelay < 0.0f) {
        const ThingPreset* thing = CurrentThing(aNode);
        if (equipment != nullptr && equipment->HasMelee() && thing != nullptr) {
            BeginMeleeAttack(aNode, *thing);
        } else {
            BeginHandAttack(aNode);
        }
    }
}

void PlayerInputSystem::FireAttack(PlayerNode& aNode, const ThingPreset& aThing) {
    PlayerInput& input = *aNode.Input;
    ProcedureAnimation& animation = *aNode.Animation;
    const ThingPreset::FireWeapon& weapon = aThing.fireWeapon;
    // One round per shot, however many bullets it launches: with bulletsPerShot at 6, a magazine
    // of 8 goes to 7.
    aNode.Equipment->CurrentWeapon()->magazine -= 1;
    // A fire rate of 5 gives 0.2 seconds. A rate of zero would divide by zero, so it means no
    // delay instead.
    input.AttackDelay = weapon.fireRate > 0.0f ? 1.0f / weapon.fireRate : 0.0f;
    if (_cursorController != nullptr) {
        if (CursorView* view = _cursorController->View())
            view->AniamteCursor();
    }
    const Platform::Vec3 position = aNode.LaserAiming != nullptr
                                        ? aNode.LaserAiming->BulletPosition()
                                        : Platform::Vec3{animation.HotPointPosition().x, animation.HotPointPosition().y, 0.0f};
    const float angle = animation.HotPointAngle();
    // Holds the laser during the shot; UpdateAttack calls EndAttack once the animation reports
    // IsFireEnded.
    if (weapon.lockLaserAimOnAttack && aNode.LaserAiming != nullptr)
        aNode.LaserAiming->BeginAttack();
    LaunchBullets(aNode, aThing, position, angle);
    HapticPresetData::Item haptic;
    if (aThing.GetHaptic(HapticId::Fire, haptic))
        HapticPreset::MakeHaptic(haptic);
    const Platform::Vec2 hot = animation.HotPointPosition();
    PlayEffect(aThing, EffectId::AttackPrimary, {hot.x, hot.y, 0.0f}, angle * kRadToDeg);
    PlayPooledSound(aThing, SoundId::AttackPrimary, aNode.Transform->Position());
    animation.PlayAnimation(2, AnimationId::PrimaryAttack, false, false, true);
    // Tracked once per shot, not per bullet launched.
    if (_challengesService != nullptr)
        _challengesService->Track(ChallengeStatId::FinishStageLessThanBullets, Platform::Vec3{}, -90.0f,
                                  Kelmont::KelRandom::Range(-180.0f, 180.0f), 1.0f);
    if (_shakeService != nullptr && !weapon.shakeEffect.empty())
        _shakeService->Shake(weapon.shakeEffect);
}

// Takes bulletsPerShot bullets from the pool and starts each with its own random speed and
// impulse. The result can be shorter than that number, as a bullet the pool cannot give is
// skipped, and it is empty when the weapon has no bullet. aAngle is in radians.
std::vector<Bullet*> PlayerInputSystem::LaunchBullets(PlayerNode& aNode, const ThingPreset& aThing, Platform::Vec3 aPosition,
                                                      float aAngle) {
    const ThingPreset::FireWeapon& weapon = aThing.fireWeapon;
    std::vector<Bullet*> launched;
    if (!weapon.bullet)
        return launched;
    // The name of the bullet's root object serves as the key into the pool.
    const std::string& name = weapon.bullet->Root().GetName();
    const PlayerLaserAiming* laser = aNode.LaserAiming;
    const bool curve = weapon.laserKind == LaserAimingKind::Curve && laser != nullptr;
    const bool facingRight = aNode.Animation == nullptr || aNode.Animation->IsRightDir();
    for (int i = 0; i < weapon.bulletsPerShot; ++i) {
        const float spread = Kelmont::KelRandom::Range(-weapon.spreadRandomness, weapon.spreadRandomness);
        auto* bullet = Kelmont::KelPool::Get<Bullet>(name, aPosition);
        if (bullet == nullptr)
            continue;
        const float speed = weapon.speed + Kelmont::KelRandom::Randomness(weapon.speedRandomness);
        const float impulse = weapon.impulse + Kelmont::KelRandom::Randomness(weapon.impulseRandomness);
        if (curve) {
            // A thrown arc follows the laser's force and angle, without the random spread. The
            // force uses the plain weapon speed and mirrors x when facing left: speed 10 with
            // ThrowForce (0.5, 0.8) gives (5, 8) to the right and (-5, 8) to the left.
            const Platform::Vec2 force{weapon.speed * laser->ThrowForce.x * (facingRight ? 1.0f : -1.0f),
                                       weapon.speed * laser->ThrowForce.y};
            bullet->Execute(Flat(aPosition), laser->ThrowAngle * kDegToRad, speed, weapon.damage, impulse, force);
        } else {
            // The spread is in degrees and is converted before it is added: a spread of 5 turns
            // the bullet by about 0.087 radians.
            bullet->Execute(Flat(aPosition), aAngle + spread * kDegToRad, speed, weapon.damage, impulse);
        }
        launched.push_back(bullet);
    }
    return launched;
}

// Starts the swing and its delay; no damage is dealt here. The sound is handed to the broadcaster
// before the animation begins, and a thing without an attack sound leaves the broadcaster's sound
// unchanged.
void PlayerInputSystem::BeginMeleeAttack(PlayerNode& aNode, const ThingPreset& aThing) {
    std::string sound;
    if (aNode.MeleeAttackBroadcaster != nullptr && aThing.GetSound(SoundId::AttackPrimary, sound))
        aNode.MeleeAttackBroadcaster->SetSound(sound);
    aNode.Animation->PlayAnimation(2, AnimationId::PrimaryAttack, false, false, true);
    aNode.Input->AttackDelay = aThing.meleeWeapon.attackDelay;
}

void PlayerInputSystem::BeginHandAttack(PlayerNode& aNode) {
    if (aNode.MeleeAttackBroadcaster != nullptr)
        aNode.MeleeAttackBroadcaster->SetSound("");
    aNode.Animation->SetBodyAnimation(AnimationId::AlternativeAttack, false);
    // Bare hands have no preset to take a delay from, so half a second is fixed here.
    aNode.Input->AttackDelay = 0.5f;
}

// Sets the cursor just when the pointer enters or leaves the HUD, so it does not overwrite the
// reload or weapon cursor on every tick. Leaving brings back the gun's cursor, or the default one
// without a gun.
void PlayerInputSystem::UpdateCursorOverHud(PlayerNode& aNode) {
    const bool over = _ingameController != nullptr && _ingameController->IsAnyOver();
    if (_cursorController != nullptr) {
        if (over && !_prevAnyOver) {
            _cursorController->SetCursor(CursorId::Hand);
        } else if (!over && _prevAnyOver) {
            if (const ThingPreset* gun = CurrentGun(aNode)) {
                _cursorController->SetCursor(*gun);
            } else {
                _cursorController->SetCursor(CursorId::Default);
            }
        }
    }
    // Stored even without a cursor controller, so the next tick compares with the true last state.
    _prevAnyOver = over;
}

} // namespace Vexmire
