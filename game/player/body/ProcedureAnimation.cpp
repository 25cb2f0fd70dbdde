/*
 * Plays named animations on the tracks of a character's skeleton and adds procedural motion: a
 * body tilt from velocity, aim targets and a following left hand. Requests pass through
 * PlayAnimation, which keeps a lock per track and a queue of waiting requests that UnlockAnim
 * releases; SetBodyAnimation instead writes track 2 directly under a lock of its own. Animations
 * brought by a held thing take precedence over the character's own and are looked up again by
 * ResetAnimations. Rig events come back through HandleEvent as flags and as returns to idle.
 * UpdateTilt computes the root angle that UpdateMouseAiming later compensates.
 */
#include "game/player/body/ProcedureAnimation.h"

#include <algorithm>
#include <cmath>

#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/utils/KelAngle.h"
#include "framework/utils/KelMath.h"
#include "game/core/data/ThingPreset.h"
#include "game/player/body/CharacterSense.h"
#include "platform/core/Time.h"
#include "platform/core/Quat.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"
#include "platform/skeleton/Slot.h"

namespace Vexmire {

using Kelmont::KelMath;
using Platform::Vec2;
using Platform::Vec3;

namespace {
constexpr const char* kSender = "ProcedureAnimation";
}

void ProcedureAnimation::AnimationItem::Describe(Platform::TypeBuilder<AnimationItem>& aType) {
    aType.Name("ProcedureAnimation.AnimationItem");
    aType.Field("id", &AnimationItem::id).Serialized();
    aType.Field("name", &AnimationItem::name).Serialized();
}

// The registered fields are the designer's settings; track records, the queue, the current angles
// and the event flags are running state and are left out.
void ProcedureAnimation::Describe(Platform::TypeBuilder<ProcedureAnimation>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("skeletonAnimation", &ProcedureAnimation::skeletonAnimation).Serialized();
    aType.Field("containerTransform", &ProcedureAnimation::containerTransform).Serialized();
    aType.Field("weaponAim", &ProcedureAnimation::weaponAim).Serialized();
    aType.Field("bodyAim", &ProcedureAnimation::bodyAim).Serialized();
    aType.Field("targetBrushLeft", &ProcedureAnimation::targetBrushLeft).Serialized();
    aType.Field("followBrushLeft", &ProcedureAnimation::followBrushLeft).Serialized();
    aType.Field("dirBackBone", &ProcedureAnimation::dirBackBone).Serialized();
    aType.Field("dirFrontBone", &ProcedureAnimation::dirFrontBone).Serialized();
    aType.Field("hotPointSlot", &ProcedureAnimation::hotPointSlot).Serialized();
    aType.Field("colletPointSlot", &ProcedureAnimation::colletPointSlot).Serialized();
    aType.Field("magazinePointSlot", &ProcedureAnimation::magazinePointSlot).Serialized();
    aType.Field("rotationTarget", &ProcedureAnimation::rotationTarget).Serialized();
    aType.Field("rotationRoot", &ProcedureAnimation::rotationRoot).Serialized();
    aType.Field("animTilt", &ProcedureAnimation::animTilt).Serialized();
    aType.Field("animTiltVertical", &ProcedureAnimation::animTiltVertical).Serialized();
    aType.Field("offsetRange", &ProcedureAnimation::offsetRange).Serialized();
    aType.Field("minVelocity", &ProcedureAnimation::minVelocity).Serialized();
    aType.Field("maxVelocity", &ProcedureAnimation::maxVelocity).Serialized();
    aType.Field("animations", &ProcedureAnimation::animations).Serialized();
    aType.Field("hasLightEffect", &ProcedureAnimation::hasLightEffect).Serialized();
    aType.Field("lightEffectTransform", &ProcedureAnimation::lightEffectTransform).Serialized();
    aType.Field("defaultLightOffset", &ProcedureAnimation::defaultLightOffset).Serialized();
    aType.Field("thingAnimations", &ProcedureAnimation::thingAnimations).Serialized();
}

void ProcedureAnimation::OnWake() {
    // The track records exist from the wake on, so a body state entered before the start plays.
    _animations.assign(kTracks, AnimationTrack{});
    _animationsQueue.clear();
}

// The container's offset is read once here, so moving the container later does not change the
// points or the aiming. Subscribing comes after ResetAnimations, which already advances the rig,
// so events raised by that first advance do not reach HandleEvent.
void ProcedureAnimation::OnStart() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::InjectMono(this);
    _body = GetComponent<Platform::Body2DComponent>();
    _sense = GetComponent<CharacterSense>();
    if (Platform::Transform* container = containerTransform.Get())
        _containerOffset = container->LocalPosition();
    _curBodyAnimation.clear();
    ResetAnimations();
    Subscribe();
}

void ProcedureAnimation::Subscribe() {
    Platform::SkeletonAnimationComponent* rig = skeletonAnimation.Get();
    // A second handler on the same rig would run HandleEvent twice for each event.
    if (rig == nullptr || rig->Animation() == nullptr || _subscribed == rig)
        return;
    _subscribed = rig;
    _eventHandler =
        rig->State().EventRaised.Add([this](Platform::TrackEntry&, const Platform::SkeletonEvent& aEvent) { HandleEvent(aEvent.Name()); });
}

void ProcedureAnimation::OnDestroyed() {
    // The handler captures this object, so it must be removed before the object goes; the
    // comparison keeps the raw pointer from being used once the reference no longer yields that
    // rig.
    if (_subscribed != nullptr && skeletonAnimation.Get() == _subscribed && _subscribed->Animation() != nullptr)
        _subscribed->State().EventRaised.Remove(_eventHandler);
    _subscribed = nullptr;
}

// The facing is stored even without a rig, since aiming and tilt read it too. On the rig it
// becomes the horizontal scale, so -1 mirrors the skeleton.
void ProcedureAnimation::SetDirection(float aDirection) {
    if (std::fabs(aDirection - _dir) <= KelMath::DefaultDiff)
        return;
    _dir = aDirection;
    Platform::SkeletonAnimationComponent* rig = skeletonAnimation.Get();
    if (rig != nullptr && rig->Animation() != nullptr)
        rig->GetSkeleton().ScaleX = aDirection;
}

bool ProcedureAnimation::IsLeftDir() const { return KelMath::Equal(_dir, -1.0f); }
bool ProcedureAnimation::IsRightDir() const { return KelMath::Equal(_dir, 1.0f); }

// Reads the body's current velocity rather than the smoothed one. Standing still, or having no
// body, counts as moving right.
float ProcedureAnimation::VelocityDirection() const {
    Platform::Body2DComponent* body = _body.Get();
    const float x = body != nullptr && body->TryBody() != nullptr ? body->TryBody()->Velocity().x : 0.0f;
    return x < 0.0f ? -1.0f : 1.0f;
}

float ProcedureAnimation::HotPointAngle() const {
    if (dirBackBone.Get() == nullptr || dirFrontBone.Get() == nullptr)
        return 0.0f;
    const Vec3 back = dirBackBone->Position();
    const Vec3 front = dirFrontBone->Position();
    return Kelmont::KelAngle::BetweenRad(Vec2(back.x, back.y), Vec2(front.x, front.y));
}

// A slot name left empty by ResetAnimations falls back to the object's own position. The container
// offset is added in both cases.
Vec2 ProcedureAnimation::PointPosition(const std::string& aSlot) const {
    Platform::SkeletonAnimationComponent* rig = skeletonAnimation.Get();
    Vec2 point;
    if (rig != nullptr && rig->Animation() != nullptr && !aSlot.empty()) {
        point = rig->PointWorldPosition(aSlot);
    } else {
        const Vec3 position = GetTransform().Position();
        point = Vec2(position.x, position.y);
    }
    return Vec2(point.x + _containerOffset.x, point.y + _containerOffset.y);
}

Vec2 ProcedureAnimation::HotPointPosition() const { return PointPosition(_hotPoint); }
Vec2 ProcedureAnimation::ColletPosition() const { return PointPosition(_colletPoint); }
Vec2 ProcedureAnimation::MagazinePosition() const { return PointPosition(_magazinePoint); }

// The held thing's list is searched first, so it needs to name only the animations it changes; the
// others come from the character's list. With duplicate ids the first entry wins.
std::string ProcedureAnimation::GetAnimation(AnimationId aId) const {
    for (const AnimationItem& item : thingAnimations)
        if (item.id == aId)
            return item.name;
    for (const AnimationItem& item : animations)
        if (item.id == aId)
            return item.name;
    const std::string* name = DescribeEnum(aId).NameOf(static_cast<int64_t>(aId));
    Kelmont::K::Warning("Animation `" + (name != nullptr ? *name : std::to_string(static_cast<int>(aId))) + "` not found!", kSender);
    return "";
}

// Returns null without a rig. PlayAnimation still updates its record then, so locks and waiting
// requests go on working.
std::shared_ptr<Platform::TrackEntry> ProcedureAnimation::SetOnRig(int aTrack, const std::string& aName, bool aLoop) {
    Platform::SkeletonAnimationComponent* rig = skeletonAnimation.Get();
    if (rig == nullptr || rig->Animation() == nullptr)
        return nullptr;
    return rig->State().SetAnimation(aTrack, aName, aLoop);
}

void ProcedureAnimation::PlayAnimation(int aTrack, AnimationId aId, bool aLoop, bool aLock, bool aForce) {
    PlayAnimation(aTrack, GetAnimation(aId), aLoop, aLock, aForce);
}

void ProcedureAnimation::PlayAnimation(int aTrack, const std::string& aName, bool aLoop, bool aLock, bool aForce) {
    if (!HasTrack(aTrack) || _animations.empty())
        return;
    AnimationTrack& record = _animations[static_cast<size_t>(aTrack)];
    // Force overrides both the lock and the check for the same name, so it can restart an
    // animation. Unforced, a request for a locked track or for the name already on it falls
    // through to the queue.
    if (aForce || (!record.isLock && record.currentAnimation != aName)) {
        record.track = SetOnRig(aTrack, aName, aLoop);
        record.isLock = aLock;
        record.currentAnimation = aName;
        return;
    }
    // Only the newest waiting request of a track matters (it is what an unlock plays), so an
    // older one is replaced rather than kept: the queue stays bounded however long a track is locked.
    std::erase_if(_animationsQueue, [aTrack](const AnimationTrack& aWaiting) { return aWaiting.trackIndex == aTrack; });
    AnimationTrack request;
    request.trackIndex = aTrack;
    request.isLoop = aLoop;
    request.isLock = aLock;
    request.currentAnimation = aName;
    _animationsQueue.push_back(std::move(request));
}

void ProcedureAnimation::UnlockAnim(int aTrack) {
    if (!HasTrack(aTrack) || _animations.empty())
        return;
    // The lock has to go first, or the replay below would be queued again. For example, while
    // Landing holds track 1 a request for WalkForward waits; the unlock takes it out and plays it,
    // with the loop and lock settings it was made with.
    _animations[static_cast<size_t>(aTrack)].isLock = false;
    AnimationTrack newest;
    bool found = false;
    for (auto it = _animationsQueue.rbegin(); it != _animationsQueue.rend(); ++it) {
        if (it->trackIndex != aTrack)
            continue;
        // The search runs from the back, so the first match is the newest. It is copied because
        // the erase below destroys the queued one.
        if (!found)
            newest = *it;
        found = true;
    }
    std::erase_if(_animationsQueue, [aTrack](const AnimationTrack& aWaiting) { return aWaiting.trackIndex == aTrack; });
    if (found)
        PlayAnimation(aTrack, newest.currentAnimation, newest.isLoop, newest.isLock, false);
}

void ProcedureAnimation::SetBodyAnimation(AnimationId aId, bool aLoop) { SetBodyAnimation(GetAnimation(aId), aLoop); }

// A one-shot animation locks the body until HandleEvent sees "end_melee_attack". During that time
// looped requests are dropped, not queued, while another one-shot replaces the running one and the
// lock stays. Without the lock, a repeated request for the current loop is skipped so that it does
// not restart.
void ProcedureAnimation::SetBodyAnimation(const std::string& aName, bool aLoop) {
    if (_isLockBodyAnim) {
        if (aLoop)
            return;
        SetOnRig(2, aName, false);
        _curBodyAnimation = aName;
        return;
    }
    if (aLoop && aName == _curBodyAnimation)
        return;
    SetOnRig(2, aName, aLoop);
    _curBodyAnimation = aName;
    if (!aLoop)
        _isLockBodyAnim = true;
}

// The order matters: slots return to their setup pose, the idle animations are set, the rig is
// advanced, and only then are the point slots examined. Otherwise the attachments of the previous
// thing could decide which points exist.
void ProcedureAnimation::ResetAnimations() {
    Platform::SkeletonAnimationComponent* rig = skeletonAnimation.Get();
    if (rig != nullptr && rig->Animation() != nullptr)
        rig->GetSkeleton().SetSlotsToSetupPose();
    if (_animations.empty())
        _animations.assign(kTracks, AnimationTrack{});
    // Forced, so that track 0 takes the newly resolved animation even when it is locked or the
    // name is unchanged.
    PlayAnimation(0, AnimationId::IdleAltA, true, false, true);
    PlayAnimation(2, AnimationId::IdleAltA, true, false, false);
    _hotPoint.clear();
    _colletPoint.clear();
    _magazinePoint.clear();
    if (rig == nullptr || rig->Animation() == nullptr)
        return;
    // Setting an animation does not yet pose the skeleton; this advance applies it, so attachments
    // it switches on are visible to the lookup below.
    rig->Advance(Platform::Time::DeltaTime());
    const Platform::Skeleton& skeleton = rig->GetSkeleton();
    auto keep = [&skeleton](const std::string& aSlot, std::string& aOut) {
        const Platform::Slot* slot = skeleton.FindSlot(aSlot);
        // A slot without an attachment keeps its name empty here, which makes PointPosition use
        // the object's position.
        if (slot != nullptr && slot->CurrentAttachment() != nullptr)
            aOut = aSlot;
    };
    keep(hotPointSlot, _hotPoint);
    keep(colletPointSlot, _colletPoint);
    keep(magazinePointSlot, _magazinePoint);
}

// The hand setting is applied even when the preset lists no animations. A preset that lists some
// replaces the whole previous list; one without any leaves the list as it was.
void ProcedureAnimation::ApplyAnimationsFrom(const ThingPreset& aPreset) {
    if (aPreset.category == ThingCategory::Weapon)
        SetLeftHandFollow(aPreset.animation.IsLeftHandFollow);
    if (aPreset.animation.items.empty())
        return;
    thingAnimations.clear();
    for (const ThingPreset::AnimItem& item : aPreset.animation.items)
        thingAnimations.push_back({item.id, item.name});
    ResetAnimations();
}

void ProcedureAnimation::ResetAnimationsFrom(const ThingPreset& aPreset) {
    if (aPreset.category == ThingCategory::Weapon)
        SetLeftHandFollow(false);
    // Mirrors ApplyAnimationsFrom: a preset without animations changed none, so there is nothing
    // to take back. The caller should pass the same preset that was applied.
    if (aPreset.animation.items.empty())
        return;
    thingAnimations.clear();
    ResetAnimations();
}

// The flag also decides whether UpdateTilt copies the target's position to the hand each time. An
// unchanged value leaves the follower's active state untouched.
void ProcedureAnimation::SetLeftHandFollow(bool aFollow) {
    if (aFollow == _isFollowBrushLeft)
        return;
    _isFollowBrushLeft = aFollow;
    if (Platform::Transform* follow = followBrushLeft.Get())
        follow->GetSceneObject().SetActive(aFollow);
}

void ProcedureAnimation::ApplyLightSettingsFrom(const ThingPreset& aPreset) {
    Platform::Transform* light = lightEffectTransform.Get();
    if (!hasLightEffect || !aPreset.lightEffect.isApply || light == nullptr)
        return;
    light->GetSceneObject().SetActive(aPreset.lightEffect.isOn);
    light->SetLocalPosition(aPreset.lightEffect.offset);
}

// Uses the same conditions as ApplyLightSettingsFrom, so a preset that did not touch the light
// does not reset it. The light returns to on and to the default offset, not to whatever it had
// before.
void ProcedureAnimation::ResetLightSettingsFrom(const ThingPreset& aPreset) {
    Platform::Transform* light = lightEffectTransform.Get();
    if (!hasLightEffect || !aPreset.lightEffect.isApply || light == nullptr)
        return;
    light->GetSceneObject().SetActive(true);
    light->SetLocalPosition(defaultLightOffset);
}

void ProcedureAnimation::OnAfterFrame() { UpdateTilt(); }

// aValue / aFull, or 0 for a zero full-tilt speed (a designer left it unset).
static float Ratio(float aValue, float aFull) { return aFull != 0.0f ? aValue / aFull : 0.0f; }

void ProcedureAnimation::UpdateTilt() {
    Platform::Body2DComponent* body = _body.Get();
    Vec2 velocity = body != nullptr && body->TryBody() != nullptr ? body->TryBody()->Velocity() : Vec2();
    // The tilt follows motion relative to the platform: a hero standing on one that moves at 3 has
    // a body velocity of 3 and a relative velocity of 0, so he stays upright.
    if (CharacterSense* sense = _sense.Get()) {
        const Vec3 platform = sense->TransportVelocity();
        velocity = Vec2(velocity.x - platform.x, velocity.y - platform.y);
    }
    // Each call closes half the remaining gap: towards a speed of 4 from rest, the value goes 2,
    // 3, 3.5.
    _curVelocity = Vec2(KelMath::Lerp(_curVelocity.x, velocity.x, 0.5f), KelMath::Lerp(_curVelocity.y, velocity.y, 0.5f));

    // Each direction has its own full-tilt speed. With minVelocity.x at -4, a speed of -2 gives
    // 0.5, just as 2 does with maxVelocity.x at 4; the sign is put back when x is computed.
    const float h = KelMath::Limit(Ratio(_curVelocity.x, _curVelocity.x < 0.0f ? minVelocity.x : maxVelocity.x), 1.0f);
    float tilt = animTilt.Evaluate(h) * offsetRange.x;
    float f = 0.0f;
    // Slow descent, down to -1.25, counts as no fall, so small vertical movements do not change
    // the tilt.
    if (_curVelocity.y < -1.25f)
        f = KelMath::Limit(Ratio(_curVelocity.y, minVelocity.y), 1.0f);
    const float fall = animTiltVertical.Evaluate(f);
    // The fall part is added only when the character moves the way it faces.
    if (KelMath::Equal(Direction(), VelocityDirection()))
        tilt += fall * offsetRange.y;
    // The last Lerp keeps three quarters of the limited tilt: with offsetRange.x at 0.4, a tilt of
    // 0.6 is cut to 0.4 and becomes 0.3.
    const float x = KelMath::Lerp(KelMath::Limit(_curVelocity.x < 0.0f ? -tilt : tilt, offsetRange.x), 0.0f, 0.25f);

    Platform::SceneObject* target = rotationTarget.Get();
    Platform::SceneObject* root = rotationRoot.Get();
    if (target != nullptr)
        target->GetTransform().SetLocalPosition(Vec3(x, 0.5f, 0.0f));
    if (target != nullptr && root != nullptr) {
        const Vec3 from = root->GetTransform().LocalPosition();
        const Vec3 to = target->GetTransform().LocalPosition();
        // Both positions are local, so the angle is meaningful only while root and target share
        // the same parent space. A target straight above the root gives 90 degrees, which the
        // subtraction below turns into no rotation.
        const float a = Kelmont::KelAngle::BetweenDeg(Vec2(from.x, from.y), Vec2(to.x, to.y));
        _rootAngle = KelMath::Lerp(_rootAngle, a, 0.25f);
        root->GetTransform().SetLocalRotation(Platform::Quat::Euler(0.0f, 0.0f, _rootAngle - 90.0f));
    }
    // Comes last so that the target's position is read after this call has turned the root.
    if (_isFollowBrushLeft && followBrushLeft.Get() != nullptr && targetBrushLeft.Get() != nullptr)
        followBrushLeft->SetPosition(targetBrushLeft->Position());
}

// Places the body and weapon aim targets for a world point, undoing the root's tilt. Horizontal
// distance is multiplied by the facing, so aiming left is computed as if facing right: a point 3
// units to the left becomes 3. The tilt used is the one left by the latest UpdateTilt.
void ProcedureAnimation::UpdateMouseAiming(Vec3 aPoint, bool aAimAtTarget, float aVerticalOffset) {
    const Vec3 q = GetTransform().Position();
    const float d = _dir;
    const Vec3 c = _containerOffset;
    const Vec2 local(d * (aPoint.x - q.x - c.x), aPoint.y - q.y - c.y + aVerticalOffset);
    const Vec2 centre(c.x * d, c.y);
    const float b = d * (_rootAngle - 90.0f);
    // The body's correction moves a quarter of the way to the opposite of the tilt at each call,
    // so the body lags behind.
    _corretionAngle = Kelmont::KelAngle::LerpDeg(_corretionAngle, -b, 0.25f);
    const Vec2 body = Kelmont::KelAngle::RotateAroundDeg(local, centre, _corretionAngle);
    if (Platform::Transform* aim = bodyAim.Get())
        aim->SetLocalPosition(Vec3(body.x, body.y, 0.0f));
    // The weapon point is turned from the already turned body point, so the two angles add up.
    // With b at 10 and the correction at -4, aiming at the target adds -6, for the full -10 at
    // once. Otherwise the weapon is lowered by a further 20 degrees and only half the correction
    // is taken off.
    const float weaponAngle = aAimAtTarget ? (-b - _corretionAngle) : (-20.0f - b - 0.5f * _corretionAngle);
    const Vec2 weapon = Kelmont::KelAngle::RotateAroundDeg(body, centre, weaponAngle);
    if (Platform::Transform* aim = weaponAim.Get())
        aim->SetLocalPosition(Vec3(weapon.x, weapon.y, 0.0f));
}

// The flags are only raised here, so an event stays visible until its reader clears the flag.
// Unknown event names are ignored.
void ProcedureAnimation::HandleEvent(const std::string& aName) {
    if (aName == "foot_step") {
        IsEffectFootStep = true;
    } else if (aName == "sound_reload") {
        IsReloadSound = true;
    } else if (aName == "end_reload") {
        IsReloadEnded = true;
        PlayAnimation(2, AnimationId::IdleAltA, true, false, false);
    } else if (aName == "drop_magazine") {
        IsDropMagazine = true;
    } else if (aName == "eff_collet") {
        IsEffectCollet = true;
    } else if (aName == "end_attack") {
        PlayAnimation(2, AnimationId::IdleAltA, true, false, false);
        IsFireEnded = true;
    } else if (aName == "end_melee_attack") {
        // Lock and name are both cleared before the idle request: SetBodyAnimation drops loops
        // while locked and skips a loop whose name is already current.
        _isLockBodyAnim = false;
        _curBodyAnimation.clear();
        SetBodyAnimation(AnimationId::IdleAltA, true);
    }
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::ProcedureAnimation)
