/*
 * Links a creature's skeleton to the rest of the game: it holds the facing, turns animation events
 * into flags, reports the world positions of points and bones, and tilts the body with its speed.
 * OnStart wires the tracks, the facing, the container offset, the attachment points and the event
 * handler, and OnDestroyed takes the handler off again. Methods that need the skeleton go through
 * Rig and have a fallback for when there is none. OnFrame only updates the tilt; other classes ask
 * for animations, scale and positions when they need them.
 */
#include "game/creatures/CreatureAnimation.h"

#include <algorithm>

#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/utils/KelAngle.h"
#include "framework/utils/KelMath.h"
#include "framework/utils/KelRandom.h"
#include "game/core/data/StaticWeapon.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/Slot.h"
#include "platform/skeleton/TrackEntry.h"

namespace Vexmire {

using Kelmont::KelMath;
using Platform::Vec2;
using Platform::Vec3;

namespace {
constexpr const char* kSender = "CreatureAnimation";
}

void CreatureAnimation::FlipAnimation::Describe(Platform::TypeBuilder<FlipAnimation>& aType) {
    aType.Name("CreatureAnimation.FlipAnimation");
    aType.Field("curve", &FlipAnimation::curve).Serialized();
    aType.Field("duration", &FlipAnimation::duration).Serialized();
    aType.Field("value", &FlipAnimation::value).Serialized();
}

// Prefers the assigned component and falls back to one on the same object. A component whose
// animation is not loaded counts as none, so callers need just one null check before using the
// skeleton or its state.
Platform::SkeletonAnimationComponent* CreatureAnimation::Rig() const {
    Platform::SkeletonAnimationComponent* rig = skeletonAnimation.Get();
    if (rig == nullptr) {
        rig = GetComponent<Platform::SkeletonAnimationComponent>();
    }
    return rig != nullptr && rig->Animation() != nullptr ? rig : nullptr;
}

// Compares the whole message, so two slots without a point are each reported, but once only. It is
// const so that the position getters can call it.
void CreatureAnimation::WarnOnce(const std::string& aWhat) const {
    if (std::find(_warned.begin(), _warned.end(), aWhat) != _warned.end()) {
        return;
    }
    _warned.push_back(aWhat);
    Kelmont::K::Warning("`" + GetSceneObject().GetName() + "` " + aWhat, kSender);
}

void CreatureAnimation::SetDirection(float aDirection) {
    // Stored before the rig is checked, so the facing is right even when mirroring is switched off
    // or there is no skeleton.
    _dir = aDirection;
    Platform::SkeletonAnimationComponent* rig = Rig();
    if (allowFlipAnimation && rig != nullptr) {
        rig->GetSkeleton().ScaleX = aDirection;
    }
}

// Neither this nor IsLeftDir holds for a direction between the two, so one being false doesn't
// imply the other.
bool CreatureAnimation::IsRightDir() const { return KelMath::Equal(_dir, 1.0f); }
bool CreatureAnimation::IsLeftDir() const { return KelMath::Equal(_dir, -1.0f); }

// A creature that stands still, or has no body, counts as moving right; only a negative x velocity
// gives -1.
float CreatureAnimation::VelocityDirection() const {
    const Platform::Body2D* body = _body != nullptr ? _body->TryBody() : nullptr;
    return body != nullptr && body->Velocity().x < 0.0f ? -1.0f : 1.0f;
}

// Returns 1, the unsquashed height, without a container, so the scout action's flip has a sensible
// value to start from.
float CreatureAnimation::ScaleY() const {
    const Platform::Transform* container = animationContainer.Get();
    return container != nullptr ? container->LocalScale().y : 1.0f;
}

void CreatureAnimation::SetScaleY(float aValue) {
    Platform::Transform* container = animationContainer.Get();
    if (container == nullptr) {
        WarnOnce("has no animationContainer to scale");
        return;
    }
    // Reads the whole scale and replaces only y, which keeps the x and z set elsewhere.
    Vec3 scale = container->LocalScale();
    scale.y = aValue;
    container->SetLocalScale(scale);
}

void CreatureAnimation::OnStart() {
    if (Kelmont::DI::Injector() != nullptr) {
        Kelmont::DI::InjectMono(this);
    }
    _body = GetComponent<Platform::Body2DComponent>();
    // Set before Start, so the tracks have somewhere to send their requests. The rig is looked up
    // on each call and not captured, so a request made while there is none is simply dropped.
    _tracks.SetPlayHandler([this](int aTrack, const std::string& aName, bool aLoop) {
        if (Platform::SkeletonAnimationComponent* rig = Rig()) {
            rig->State().SetAnimation(aTrack, aName, aLoop);
        }
    });
    _tracks.Start();
    // Cached points refer to slots of the skeleton as it was, so a new start has to look them up
    // again.
    _pointAttachments.clear();
    SetDirection(toLeft ? -1.0f : 1.0f);
    // The container's own offset wins; without a container the rig's local position takes its
    // place. Positions reported later add this value, which is read only here.
    if (const Platform::Transform* container = containerTransform.Get()) {
        _containerOffset = container->LocalPosition();
    } else if (Platform::SkeletonAnimationComponent* rig = Rig()) {
        _containerOffset = rig->GetTransform().LocalPosition();
    }
    ResetAnimations();
    Platform::SkeletonAnimationComponent* rig = Rig();
    // Starting again on the same animation must not add a second handler, or events would be
    // handled twice.
    if (rig != nullptr && _subscribed != rig->Animation()) {
        _subscribed = rig->Animation();
        _eventHandler =
            rig->State().EventRaised.Add([this](Platform::TrackEntry&, const Platform::SkeletonEvent& aEvent) { OnEvent(aEvent.Name()); });
    }
    _isInit = true;
}

void CreatureAnimation::ResetAnimations() {
    // Cleared before the rig check, so without a skeleton the points are empty and don't keep
    // referring to old slots.
    _hotPoint = {};
    _colletPoint = {};
    _magazinePoint = {};
    Platform::SkeletonAnimationComponent* rig = Rig();
    if (rig == nullptr) {
        return;
    }
    // The order matters: the slots return to their setup attachments and the animation is applied
    // on top before FindPoint reads what each slot holds.
    rig->GetSkeleton().SetSlotsToSetupPose();
    rig->Advance(Platform::Time::DeltaTime());
    _hotPoint = FindPoint(hotPointSlot);
    _colletPoint = FindPoint(colletPointSlot);
    _magazinePoint = FindPoint(magazinePointSlot);
}

// Gives an empty point when the slot is missing, and a slot without attachment when it holds
// something other than a point. The attachment is shared and so kept alive, whereas the slot is a
// plain pointer into the skeleton and must not outlive it.
CreatureAnimation::Point CreatureAnimation::FindPoint(const std::string& aSlotName) const {
    Platform::SkeletonAnimationComponent* rig = Rig();
    const Platform::Slot* slot = rig != nullptr ? rig->GetSkeleton().FindSlot(aSlotName) : nullptr;
    if (slot == nullptr) {
        return {};
    }
    std::shared_ptr<const Platform::Attachment> attachment = slot->SharedAttachment();
    if (dynamic_cast<const Platform::PointAttachment*>(attachment.get()) == nullptr) {
        attachment.reset();
    }
    return {slot, std::move(attachment)};
}

void CreatureAnimation::OnDestroyed() {
    Platform::SkeletonAnimationComponent* rig = Rig();
    // The handler was added to the state of the animation remembered in _subscribed. If the rig
    // has since changed to another, the stored handle means nothing there and is left alone.
    if (rig != nullptr && _subscribed != nullptr && rig->Animation() == _subscribed) {
        rig->State().EventRaised.Remove(_eventHandler);
    }
    _subscribed = nullptr;
}

// Only raises flags, and the reader lowers them: AiActionAttack clears IsEndAttack, for example.
// Two equal events before a read therefore count as one, and other event names are ignored.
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

// Recomputed from the bone on each call, so the point follows the animation: first into skeleton
// space, then through this object's transform into the world. The slot name serves only the
// warning.
Vec2 CreatureAnimation::PointWorld(const Point& aPoint, const std::string& aSlotName) const {
    const auto* point = dynamic_cast<const Platform::PointAttachment*>(aPoint.attachment.get());
    if (aPoint.slot == nullptr || point == nullptr) {
        WarnOnce("has no point in slot `" + aSlotName + "`; its position is the object's");
        const Vec3 position = GetTransform().Position();
        return {position.x, position.y};
    }
    const Vec2 local = point->ComputeWorldPosition(aPoint.slot->OwnerBone());
    const Vec3 world = GetTransform().TransformPoint({local.x, local.y, 0.0f});
    return {world.x, world.y};
}

Vec2 CreatureAnimation::ColletPositionRaw() const { return PointWorld(_colletPoint, colletPointSlot); }
Vec2 CreatureAnimation::MagazinePositionRaw() const { return PointWorld(_magazinePoint, magazinePointSlot); }

// PointWorld uses this object's transform and knows nothing of the container's offset, so it is
// added here. A raw point of (4, 1) with an offset of (0, -0.5) gives (4, 0.5).
Vec2 CreatureAnimation::HotPointPosition() const {
    const Vec2 p = PointWorld(_hotPoint, hotPointSlot);
    return {p.x + _containerOffset.x, p.y + _containerOffset.y};
}

Vec2 CreatureAnimation::ColletPosition() const {
    const Vec2 p = ColletPositionRaw();
    return {p.x + _containerOffset.x, p.y + _containerOffset.y};
}

Vec2 CreatureAnimation::MagazinePosition() const {
    const Vec2 p = MagazinePositionRaw();
    return {p.x + _containerOffset.x, p.y + _containerOffset.y};
}

// In radians, measured between the world positions of the two bones, while UpdateTilt works in
// degrees.
float CreatureAnimation::HotPointAngle() const {
    const Platform::Transform* back = dirBackBone.Get();
    const Platform::Transform* front = dirFrontBone.Get();
    if (back == nullptr || front == nullptr) {
        WarnOnce("has no dirBackBone or dirFrontBone; its barrel angle is 0");
        return 0.0f;
    }
    const Vec3 from = back->Position();
    const Vec3 to = front->Position();
    return Kelmont::KelAngle::BetweenRad(Vec2(from.x, from.y), Vec2(to.x, to.y));
}

void CreatureAnimation::PlayAnimation(int aTrackIndex, const std::string& aAnimName, bool aLoop, bool aLock, bool aForce) {
    _tracks.PlayAnimation(aTrackIndex, aAnimName, aLoop, aLock, aForce);
}

void CreatureAnimation::UnlockAnim(int aTrackIndex) { _tracks.UnlockAnim(aTrackIndex); }

// Restarts the animation now on track 0 at a random time, looped even if it wasn't before. This
// goes to the animation state directly, past _tracks and its locks.
void CreatureAnimation::PlayRandomFrame() {
    Platform::SkeletonAnimationComponent* rig = Rig();
    if (rig == nullptr) {
        return;
    }
    const std::shared_ptr<Platform::TrackEntry> current = rig->State().GetCurrent(0);
    if (current == nullptr || current->GetAnimation() == nullptr) {
        return;
    }
    // The name and duration are taken from the current entry before SetAnimation replaces it.
    const std::string name = current->AnimationName();
    const float time = Kelmont::KelRandom::Range(0.0f, current->Duration());
    if (std::shared_ptr<Platform::TrackEntry> entry = rig->State().SetAnimation(0, name, true)) {
        entry->SetTrackTime(time);
    }
}

// Adds the object's position, the container offset and the bone's place in the skeleton, without
// the object's rotation or scale. An object at (10, 2), an offset of (0, 0.5) and a bone at (1,
// 1.5) give (11, 4). An unknown bone yields a default vector and no warning.
Vec3 CreatureAnimation::GetBonePosition(const std::string& aBoneName) const {
    Platform::SkeletonAnimationComponent* rig = Rig();
    const Platform::Bone* bone = rig != nullptr ? rig->GetSkeleton().FindBone(aBoneName) : nullptr;
    if (bone == nullptr) {
        return {};
    }
    const Vec3 position = GetTransform().Position();
    return {position.x + _containerOffset.x + bone->WorldX(), position.y + _containerOffset.y + bone->WorldY(), position.z};
}

// Remembers the slot and attachment for each name, while the position itself is computed anew on
// each call.
Vec3 CreatureAnimation::GetPointPosition(const std::string& aSlotName) {
    const auto cached = std::find_if(_pointAttachments.rbegin(), _pointAttachments.rend(),
                                     [&aSlotName](const PointAttachmentItem& aItem) { return aItem.name == aSlotName; });
    Point point;
    if (cached != _pointAttachments.rend()) {
        point = cached->point;
    } else {
        point = FindPoint(aSlotName);
        // Failed lookups are stored too, so a slot that held no point at the first request goes on
        // giving the object's position, plus the offset, until OnStart clears the cache.
        _pointAttachments.push_back({aSlotName, point});
    }
    const Vec2 p = PointWorld(point, aSlotName);
    return {p.x + _containerOffset.x, p.y + _containerOffset.y, GetTransform().Position().z};
}

void CreatureAnimation::OnFrame() { UpdateTilt(); }

void CreatureAnimation::UpdateTilt() {
    const Platform::Body2D* body = _body != nullptr ? _body->TryBody() : nullptr;
    const Vec2 velocity = body != nullptr ? body->Velocity() : Vec2();
    // Halves the gap to the real velocity each frame: from 0 towards 8 it goes 4, 6, 7. Done
    // before the check below, so the smoothed value keeps up even when nothing can tilt.
    _curVelocity = Vec2(KelMath::Lerp(_curVelocity.x, velocity.x, 0.5f), KelMath::Lerp(_curVelocity.y, velocity.y, 0.5f));

    Platform::SceneObject* target = rotationTarget.Get();
    Platform::SceneObject* root = rotationRoot.Get();
    if (target == nullptr || root == nullptr || animTilt.KeyCount() == 0 || animTiltVertical.KeyCount() == 0) {
        WarnOnce("lacks rotationTarget, rotationRoot, animTilt or animTiltVertical; it does not tilt");
        return;
    }
    // Built afresh each frame, so changes to the curves or limits show at once. The lambdas hold
    // this object only for the length of the call.
    CreatureTilt tilt;
    tilt.animTilt = [this](float aT) { return animTilt.Evaluate(aT); };
    tilt.animTiltVertical = [this](float aT) { return animTiltVertical.Evaluate(aT); };
    tilt.offsetRange = offsetRange;
    tilt.minVelocity = minVelocity;
    tilt.maxVelocity = maxVelocity;
    target->GetTransform().SetLocalPosition(Vec3(tilt.TargetX(_curVelocity, _dir), 0.5f, 0.0f));
    // Both positions are local, so the angle is meaningful only if target and root share a parent
    // space.
    const Vec3 from = root->GetTransform().LocalPosition();
    const Vec3 to = target->GetTransform().LocalPosition();
    const float angle = Kelmont::KelAngle::BetweenDeg(Vec2(from.x, from.y), Vec2(to.x, to.y));
    // Closes a quarter of the gap each frame, a second smoothing on top of the velocity's: from 90
    // towards 70 it goes 85, then 81.25.
    _rootAngle = KelMath::Lerp(_rootAngle, angle, 0.25f);
    // An angle of 90 means no rotation; 85 turns the root by -5 degrees.
    root->GetTransform().SetRotation(Platform::Quat::Euler(0.0f, 0.0f, _rootAngle - 90.0f));
}

// The described names are separate strings, so renaming a member leaves its serialised name as it
// was. State built at run time, such as the facing, the points and the smoothed velocity, is not
// listed; OnStart sets the facing from toLeft.
void CreatureAnimation::Describe(Platform::TypeBuilder<CreatureAnimation>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("animationContainer", &CreatureAnimation::animationContainer).Serialized();
    aType.Field("skeletonAnimation", &CreatureAnimation::skeletonAnimation).Serialized();
    aType.Field("containerTransform", &CreatureAnimation::containerTransform).Serialized();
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
    aType.Field("rotationTarget", &CreatureAnimation::rotationTarget).Serialized();
    aType.Field("rotationRoot", &CreatureAnimation::rotationRoot).Serialized();
    aType.Field("animTilt", &CreatureAnimation::animTilt).Serialized();
    aType.Field("animTiltVertical", &CreatureAnimation::animTiltVertical).Serialized();
    aType.Field("offsetRange", &CreatureAnimation::offsetRange).Serialized();
    aType.Field("minVelocity", &CreatureAnimation::minVelocity).Serialized();
    aType.Field("maxVelocity", &CreatureAnimation::maxVelocity).Serialized();
    aType.Field("useFlipAnimation", &CreatureAnimation::useFlipAnimation).Serialized();
    aType.Field("flipAnimations", &CreatureAnimation::flipAnimations).Serialized();
    aType.Field("toLeft", &CreatureAnimation::toLeft).Serialized();
    aType.Field("dirBackBone", &CreatureAnimation::dirBackBone).Serialized();
    aType.Field("dirFrontBone", &CreatureAnimation::dirFrontBone).Serialized();
    aType.Field("hotPointSlot", &CreatureAnimation::hotPointSlot).Serialized();
    aType.Field("colletPointSlot", &CreatureAnimation::colletPointSlot).Serialized();
    aType.Field("magazinePointSlot", &CreatureAnimation::magazinePointSlot).Serialized();
    aType.Field("weapon", &CreatureAnimation::weapon).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::CreatureAnimation)
