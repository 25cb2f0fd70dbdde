/*
 * Plays rigs on scene objects: components that were given a skeleton sit in one shared list, and a
 * single animation-phase hook advances the active ones. OnWake loads the named rig and passes it
 * to SetSkeletonData, which builds the skeleton and, the first time, enters the component in that
 * list. Advance wraps the skeleton's update in the bone links, so those that drive bones run
 * before it and those that follow bones run after it.
 */
#include "platform/skeleton/SkeletonAnimationComponent.h"

#include <algorithm>
#include <vector>

#include "platform/core/FrameHooks.h"
#include "platform/core/Time.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/SkeletonBoneLink.h"
#include "platform/skeleton/SkeletonDataCache.h"
#include "platform/skeleton/SkeletonLinks.h"

namespace Platform {

namespace {

struct Rigs {
    std::vector<SkeletonAnimationComponent*> list; // wake order, so every run poses in the same order
    // Zero stands for no hook yet; the first rig to register adds it, and later ones share it.
    int hook = 0;
};

Rigs& Get() {
    static Rigs* rigs = new Rigs(); // outlives static objects unregistering at exit
    return *rigs;
}

void UpdateAll() {
    // A copy, so a component that joins or leaves the list while a rig advances cannot invalidate
    // the loop's iterators.
    const std::vector<SkeletonAnimationComponent*> rigs = Get().list;
    for (SkeletonAnimationComponent* rig : rigs) {
        // The copy may still hold a rig destroyed earlier in this pass, so the pointer is looked
        // up in the live list before it is used.
        if (std::find(Get().list.begin(), Get().list.end(), rig) != Get().list.end() && rig->IsActiveAndEnabled()) {
            // A negative timeScale counts as 0, which still poses the rig but holds its time. At
            // 0.5, a frame of 0.02 s advances it by 0.01 s.
            rig->Advance(Time::DeltaTime() * std::max(0.0f, rig->timeScale));
        }
    }
}

} // namespace

void SkeletonAnimationComponent::Describe(TypeBuilder<SkeletonAnimationComponent>& aType) {
    aType.Base<SceneComponent>().Name("SkeletonAnimation");
    aType.Field("rig", &SkeletonAnimationComponent::rig).Serialized();
    aType.Field("initialSkin", &SkeletonAnimationComponent::initialSkin).Serialized();
    aType.Field("animationName", &SkeletonAnimationComponent::animationName).Serialized();
    aType.Field("loop", &SkeletonAnimationComponent::loop).Serialized();
    aType.Field("timeScale", &SkeletonAnimationComponent::timeScale).Serialized();
}

// The list holds raw pointers, so the component must leave it before its memory goes; after
// OnDestroyed there is nothing left to erase.
SkeletonAnimationComponent::~SkeletonAnimationComponent() { std::erase(Get().list, this); }

void SkeletonAnimationComponent::SetSkeletonData(std::shared_ptr<const SkeletonData> aData) {
    if (aData == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[SkeletonAnimation] `" + GetSceneObject().GetName() + "` was given no rig; kept the old one",
                       this);
        return;
    }
    // This frees the old skeleton with its bones and links. The raised generation tells a
    // SkeletonBoneLink that its stored pointer is dead.
    _animation = std::make_unique<SkeletonAnimation>(std::move(aData));
    ++_generation;
    // A replaced rig keeps its place in the list, so it is neither advanced twice nor moved in the
    // order.
    if (!_registered) {
        _registered = true;
        Rigs& rigs = Get();
        rigs.list.push_back(this);
        if (rigs.hook == 0) {
            rigs.hook = FrameHooks::AddHook(FramePhase::Animation, [] { UpdateAll(); });
        }
    }
}

void SkeletonAnimationComponent::OnWake() {
    // A rig given through SetSkeletonData before waking wins over the one named in `rig`.
    if (_animation == nullptr && !rig.empty()) {
        auto data = SkeletonDataCache::Load(rig);
        if (data == nullptr) {
            LogSink::Write(LogSeverity::Warning,
                           "[SkeletonAnimation] Rig `" + rig + "` of `" + GetSceneObject().GetName() + "` not found; nothing shown", this);
            return;
        }
        SetSkeletonData(std::move(data));
    }
    if (_animation == nullptr) {
        return;
    }
    if (!initialSkin.empty()) {
        GetSkeleton().SetSkin(initialSkin);
    }
    if (!animationName.empty()) {
        State().SetAnimation(0, animationName, loop);
    }
    // A step of zero seconds, taken after the skin and animation are set, gives the bones their
    // pose and world transforms at once.
    Advance(0.0f);
}

void SkeletonAnimationComponent::OnDestroyed() { std::erase(Get().list, this); }

void SkeletonAnimationComponent::Advance(float aDeltaTime) {
    if (_animation == nullptr) {
        return;
    }
    SkeletonLinks::Before(*this);
    _animation->Update(aDeltaTime);
    SkeletonLinks::After(*this);
}

Vec2 SkeletonAnimationComponent::SkeletonToWorld(Vec2 aPoint) const {
    const Vec3 world = GetTransform().TransformPoint({aPoint.x, aPoint.y, 0.0f});
    return {world.x, world.y};
}

Vec2 SkeletonAnimationComponent::WorldToSkeleton(Vec2 aPoint) const {
    // A 2D point has no depth, so it takes the object's own: with the object at z 5, the point is
    // level with its origin, not 5 units away.
    const Vec3 world = GetTransform().Position();
    const Vec3 local = GetTransform().InverseTransformPoint({aPoint.x, aPoint.y, world.z});
    return {local.x, local.y};
}

Vec2 SkeletonAnimationComponent::BoneWorldPosition(std::string_view aBone) const {
    const Bone* bone = _animation != nullptr ? GetSkeleton().FindBone(aBone) : nullptr;
    // A missing bone leaves the skeleton-space origin, which maps to the object's own position.
    return SkeletonToWorld(bone != nullptr ? bone->WorldPosition() : Vec2());
}

Vec2 SkeletonAnimationComponent::PointWorldPosition(std::string_view aSlot) const {
    const Slot* slot = _animation != nullptr ? GetSkeleton().FindSlot(aSlot) : nullptr;
    // The cast also gives null for an empty slot or one that shows another kind of attachment.
    const auto* point = slot != nullptr ? dynamic_cast<const PointAttachment*>(slot->CurrentAttachment()) : nullptr;
    return SkeletonToWorld(point != nullptr ? point->ComputeWorldPosition(slot->OwnerBone()) : Vec2());
}

} // namespace Platform

PLATFORM_REGISTER_TYPE(Platform::SkeletonAnimationComponent)
