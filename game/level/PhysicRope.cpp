/*
 * Builds a chain of jointed bodies from templates along a polyline, hangs its ends on other bodies
 * or on fixed points, and unlinks segments when they break. UpdateRope replaces the children and
 * has to run before UpdateEndsJoints, which takes the first and last child as the rope's ends. The
 * two share a rule about hinge order: a segment's first hinge joins it to the one before, so the
 * last end hangs by its second. BreakRope works on the prev and next links that UpdateRope sets,
 * and fires the action list.
 */
#include "game/level/PhysicRope.h"

#include <array>

#include "framework/effects/KelEffectSpawner.h"
#include "framework/log/K.h"
#include "game/core/sorting/SortRect.h"
#include "game/core/sound/SoundPreset.h"
#include "game/level/ActionList.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

// A rope is a chain; a walk never takes more steps than this, whatever the links say.
constexpr int kMaxWalk = 100000;

// Follows the links one way until it meets a segment flagged as a hung end. aFrom itself counts,
// so an end segment answers true at once. A cut link, or an end that does not hang, runs the walk
// to null and gives false.
bool HangsThrough(PhysicRopeSegment& aFrom, bool aForward) {
    PhysicRopeSegment* walk = &aFrom;
    for (int steps = 0; walk != nullptr && steps < kMaxWalk; ++steps) {
        if (aForward ? walk->isLast : walk->isFirst)
            return true;
        walk = aForward ? walk->next.Get() : walk->prev.Get();
    }
    return false;
}

void BreakEffectOn(PhysicRopeSegment* aNeighbour, const std::string& aEffect) {
    // The broken segment can itself be the hung end; the walk then succeeds although there is no
    // neighbour on that side.
    if (aNeighbour == nullptr)
        return;
    aNeighbour->PlayEffect(aEffect);
    aNeighbour->PlaySound(SoundId::ActionPrimary);
}

// Tests the sprite's world bounding box, edges included, so a point in an empty corner of the box
// also counts.
bool SpriteContains(const Platform::SceneObject& aObject, const Platform::Vec2& aPoint) {
    const auto* renderer = aObject.GetComponent<Platform::SpriteRenderer>();
    if (renderer == nullptr || renderer->GetSprite() == nullptr)
        return false;
    const Platform::Bounds bounds = renderer->WorldBounds();
    const Platform::Vec3 min = bounds.Min();
    const Platform::Vec3 max = bounds.Max();
    return aPoint.x >= min.x && aPoint.x <= max.x && aPoint.y >= min.y && aPoint.y <= max.y;
}

// Searches depth first, the object before its children, and returns the first match: order in the
// hierarchy decides, not drawing order. aOwn is left out because the segment being hung usually
// covers the point itself.
Platform::Body2DComponent* FindBySprite(const Platform::SceneObject& aObject, const Platform::Vec2& aPoint,
                                        const Platform::Body2DComponent* aOwn) {
    if (auto* body = aObject.GetComponent<Platform::Body2DComponent>(); body != nullptr && body != aOwn && SpriteContains(aObject, aPoint))
        return body;
    for (const auto& child : aObject.Children()) {
        if (auto* found = FindBySprite(*child, aPoint, aOwn))
            return found;
    }
    return nullptr;
}

Platform::Vec2 ToVec2(const Platform::Vec3& aValue) { return {aValue.x, aValue.y}; }

} // namespace

std::vector<float> SegmentLengths(const std::vector<std::shared_ptr<Platform::Template>>& aPrefabs, float aOverlapFactor) {
    std::vector<float> lengths;
    lengths.reserve(aPrefabs.size());
    // A missing template still gets an entry, from a half height of 0, so templateIndex picks the
    // matching element in both lists.
    for (const auto& prefab : aPrefabs)
        lengths.push_back(RopeLayout::SegmentLength(prefab ? RopeLayout::TemplateHalfHeight(*prefab) : 0.0f, aOverlapFactor));
    return lengths;
}

Platform::SceneObject* PlaceSegment(const std::vector<std::shared_ptr<Platform::Template>>& aPrefabs, const RopeLayout::Segment& aLaid,
                                    Platform::SceneComponent& aOwner, const char* aSender, std::optional<int> aOrder,
                                    const SortRect* aSortRect) {
    const auto& prefab = aPrefabs[static_cast<size_t>(aLaid.templateIndex)];
    if (!prefab) {
        Kelmont::K::Editor::Warning("Rope segment template " + std::to_string(aLaid.templateIndex) + " is missing", aSender, &aOwner);
        return nullptr;
    }
    Platform::SceneObject& object = Platform::Instantiate(*prefab, &aOwner.GetTransform(), false);
    object.SetName("Segment_" + std::to_string(aLaid.index));
    // The layout is taken as local to aOwner, so the whole row follows when the owner moves or
    // turns.
    object.GetTransform().SetLocalPosition(aLaid.center).SetLocalRotation(Platform::Quat::Euler(0.0f, 0.0f, aLaid.rotationZ));
    if (auto* renderer = object.GetComponent<Platform::SpriteRenderer>()) {
        // Without an order, or without a SortRect, the template's own value stays.
        if (aOrder)
            renderer->sortingOrder = *aOrder;
        if (aSortRect != nullptr)
            renderer->sortingLayerName = aSortRect->layerName;
    }
    return &object;
}

// Drops the live joint, if there is one, and asks for it anew, so callers set the anchors, limits
// and break force first. Outside a scene or on an inactive object nothing is made and the settings
// just stay on the component.
void RemakeJoint(Platform::Joint2DComponent& aJoint) {
    if (aJoint.GetSceneObject().GetScene() == nullptr || !aJoint.GetSceneObject().IsActiveInHierarchy())
        return;
    if (aJoint.TryJoint() != nullptr)
        aJoint.Release();
    (void)aJoint.Joint();
}

// Detaches each child at once instead of only destroying it, because a destroyed object can stay
// pending, and an old child still in the list could be taken for an end of the rebuilt rope.
// Taking from the back until the list is empty needs no index.
void DestroyChildren(Platform::SceneObject& aObject) {
    const bool inScene = aObject.GetScene() != nullptr;
    while (!aObject.Children().empty()) {
        Platform::SceneObject& child = *aObject.Children().back();
        child.SetActive(false);
        // If the child cannot be detached the list would never shrink, so the loop gives up.
        if (!child.GetTransform().SetParent(nullptr, false))
            break;
        if (inScene)
            Platform::Destroy(&child);
    }
}

// Leaves one of two marks: destroy pending in a scene, disabled outside one. IsRemovedJoint reads
// the same two marks, so the pair has to change together.
void RemoveJoint(Platform::Joint2DComponent& aJoint) {
    if (aJoint.GetSceneObject().GetScene() != nullptr)
        Platform::Destroy(&aJoint);
    else
        aJoint.SetEnabled(false);
}

// A disabled joint inside a scene is not counted as removed.
bool IsRemovedJoint(const Platform::Joint2DComponent& aJoint) {
    return aJoint.IsDestroyPending() || (aJoint.GetSceneObject().GetScene() == nullptr && !aJoint.IsEnabled());
}

// --- PhysicRopeSegment ---

void PhysicRopeSegment::OnWake() {
    _effects = GetComponent<Kelmont::KelEffectSpawner>();
    _sound = GetComponent<SoundPreset>();
}

void PhysicRopeSegment::OnSwitchOff() {
    if (auto* effects = _effects.Get())
        effects->StopAll();
}

void PhysicRopeSegment::PlayEffect(const std::string& aName) {
    // An empty name means no effect; the break sound does not depend on it.
    if (auto* effects = _effects.Get(); effects != nullptr && !aName.empty())
        (void)effects->Play(aName);
}

void PhysicRopeSegment::PlaySound(SoundId aId) {
    if (auto* sound = _sound.Get())
        sound->MakeSound(aId);
}

void PhysicRopeSegment::Describe(Platform::TypeBuilder<PhysicRopeSegment>& aType) {
    aType.Base<Platform::SceneComponent>().Name("PhysicRopeSegment");
    aType.Field("isFirst", &PhysicRopeSegment::isFirst).Serialized();
    aType.Field("isLast", &PhysicRopeSegment::isLast).Serialized();
    aType.Field("prev", &PhysicRopeSegment::prev).Serialized();
    aType.Field("next", &PhysicRopeSegment::next).Serialized();
    aType.Field("rope", &PhysicRopeSegment::rope).Serialized();
}

// --- PhysicRope ---

void PhysicRope::OnWake() {
    _actionList = GetComponent<ActionList>();
    // A rope that wakes again can fire its action list again.
    _isBroken = false;
}

void PhysicRope::BreakRope(PhysicRopeSegment& aSegment) {
    PhysicRopeSegment* before = aSegment.prev.Get();
    PhysicRopeSegment* after = aSegment.next.Get();
    if (playBreakEffect) {
        // Has to run before the links are reset below, since the walk follows them. Take segments
        // 0 to 4 and break 2: hung at both ends, the effect plays on 1 and 3; hung at the first
        // only, the walk forward passes 3 and 4 without finding a hung end, so it plays on 1
        // alone.
        if (HangsThrough(aSegment, false))
            BreakEffectOn(before, effectName);
        if (HangsThrough(aSegment, true))
            BreakEffectOn(after, effectName);
    }
    // The neighbour's link is cleared only while it still points here, so a link made to another
    // segment survives.
    if (before != nullptr && before->next.Get() == &aSegment)
        before->next.Reset();
    if (after != nullptr && after->prev.Get() == &aSegment)
        after->prev.Reset();
    aSegment.prev.Reset();
    aSegment.next.Reset();
    // Tested after the unlinking: each broken segment leaves the chain, but once the rope is
    // marked broken the list is not run again.
    if (_isBroken)
        return;
    if (auto* list = _actionList.Get())
        list->CallAction(&GetSceneObject());
    _isBroken = true;
}

std::vector<float> PhysicRope::SegmentLengths() const { return Vexmire::SegmentLengths(segmentsPrefabs, overlapFactor); }

void PhysicRope::UpdateRope() {
    DestroyChildren(GetSceneObject());
    _segments.clear();
    _builtTemplates.clear();
    // The old children are already gone here, so an empty template list leaves an empty rope.
    if (segmentsPrefabs.empty()) {
        Kelmont::K::Editor::Warning("Rope Segments Prefabs is Empty", "PhysicRope", this);
        return;
    }
    const std::vector<float> lengths = SegmentLengths();
    const auto layout = RopeLayout::AlongPolyline(nodes, lengths, segmentsMode, Platform::Random::Shared(), true, -90.0f);
    const auto* sortRect = GetComponent<SortRect>();
    const float firstScaleY = segmentsPrefabs.front() ? segmentsPrefabs.front()->Root().GetTransform().LocalScale().y : 1.0f;
    PhysicRopeSegment* previous = nullptr;
    Platform::Body2DComponent* previousBody = nullptr;
    for (const RopeLayout::Segment& laid : layout) {
        Platform::SceneObject* placed =
            PlaceSegment(segmentsPrefabs, laid, *this, "PhysicRope",
                         enableSorting ? std::optional<int>(RopeLayout::SortOrder(sortMode, sortOffset, laid.index, false)) : std::nullopt,
                         enableSorting ? sortRect : nullptr);
        if (placed == nullptr)
            continue;
        Platform::SceneObject& object = *placed;
        _builtTemplates.push_back(laid.templateIndex);
        PhysicRopeSegment* segment = object.GetComponent<PhysicRopeSegment>();
        if (segment == nullptr)
            segment = &object.AddComponent<PhysicRopeSegment>();
        segment->rope = this;
        segment->isFirst = laid.index == 0 && hangFirstSegment;
        segment->isLast = false;
        segment->prev.Reset();
        segment->next.Reset();
        // Links go to the last segment actually placed, so the chain closes over a missing
        // template. Without physics the segments stay unlinked.
        if (enablePhysics && previous != nullptr) {
            segment->prev = previous;
            previous->next = segment;
        }
        previous = segment;
        if (!enablePhysics)
            continue;
        auto* body = object.GetComponent<Platform::Body2DComponent>();
        if (body == nullptr)
            body = &object.AddComponent<Platform::Body2DComponent>();
        _segments.emplace_back(body);
        if (laid.index > 0 && previousBody != nullptr) {
            auto& hinge = object.AddComponent<Platform::HingeJoint2DComponent>();
            // Anchors are in the body's own space, so the length is divided by the first
            // template's Y scale: a length of 0.5 at scale 2 gives h = 0.25 and anchors at -0.125
            // and 0.125. A scale of zero counts as 1 to avoid dividing by it.
            const float h = lengths[static_cast<size_t>(laid.templateIndex)] / (firstScaleY != 0.0f ? firstScaleY : 1.0f);
            hinge.connectedBody = previousBody;
            hinge.autoConfigureConnectedAnchor = false;
            hinge.anchor = {jointsOffset, -h * 0.5f};
            hinge.connectedAnchor = {jointsOffset, h * 0.5f};
            if (useBendLimit) {
                // At a bend of the polyline the segment starts out turned, so the limits centre on
                // that turn. With a bendLimit of 20 and a spanTurn of 30 they are 10 and 50;
                // inside a span they are -20 and 20.
                const float rest = laid.firstOfSpan ? laid.spanTurn : 0.0f;
                hinge.useLimits = true;
                hinge.lowerAngle = rest - static_cast<float>(bendLimit);
                hinge.upperAngle = rest + static_cast<float>(bendLimit);
            }
            if (breakableJoints)
                hinge.breakForce = breakForce;
            // Comes last, once all the hinge's settings are in place.
            RemakeJoint(hinge);
        }
        previousBody = body;
    }
    // Marks the last placed segment, and only if that end hangs, because HangsThrough reads the
    // flag as a hung end.
    if (previous != nullptr && hangLastSegment)
        previous->isLast = true;
}

Platform::Body2DComponent* PhysicRope::FindBody(const Platform::Vec2& aPoint, const Platform::Body2DComponent* aOwn) const {
    if (connectByMask) {
        std::array<Platform::Collider2D*, 16> hits{};
        const int count = Platform::Physics2D::World().OverlapPoint(aPoint, connectionMask, hits);
        // Bounded by the array as well as by the count, so at most 16 overlaps are looked at.
        // Colliders without a body are passed over.
        for (int i = 0; i < count && i < static_cast<int>(hits.size()); ++i) {
            Platform::Collider2D* collider = hits[static_cast<size_t>(i)];
            Platform::Body2DComponent* body = collider != nullptr && collider->AttachedBody() != nullptr
                                                  ? Platform::Physics2D::ComponentOf(collider->AttachedBody())
                                                  : nullptr;
            if (body != nullptr && body != aOwn)
                return body;
        }
        // No fallback to the sprite search: with the mask on, a point without a matching collider
        // has no body.
        return nullptr;
    }
    if (Platform::Scene* scene = GetSceneObject().GetScene()) {
        for (const auto& root : scene->Roots()) {
            if (auto* found = FindBySprite(*root, aPoint, aOwn))
                return found;
        }
        return nullptr;
    }
    // Outside a scene the search covers just the hierarchy the rope itself belongs to.
    return FindBySprite(GetTransform().Root().GetSceneObject(), aPoint, aOwn);
}

void PhysicRope::HangEnd(Platform::SceneObject& aSegment, const Platform::Vec2& aAnchor, bool aHang, bool aLast, bool& aConnected) {
    std::vector<Platform::HingeJoint2DComponent*> hinges;
    for (auto* hinge : aSegment.GetComponents<Platform::HingeJoint2DComponent>()) {
        // Removed hinges can still be listed on the object; counting them would shift the index
        // chosen below.
        if (!IsRemovedJoint(*hinge))
            hinges.push_back(hinge);
    }
    // The first end hangs by its first hinge joint; the last by its second (its first joins it
    // to the previous segment).
    const size_t hangIndex = aLast ? 1u : 0u;
    if (!enablePhysics || !aHang) {
        aConnected = false;
        // The first end gives up hinge 0 alone, while the last gives up everything from hinge 1 on
        // and keeps hinge 0, its link to the segment before. In a rope of one segment both calls
        // get the same object, so the first end must leave hinge 1 to the other.
        for (size_t i = hangIndex; i < hinges.size() && (aLast || i == 0); ++i)
            RemoveJoint(*hinges[i]);
        return;
    }
    // Fills up to the wanted slot, so a second run reuses the hinge from the first instead of
    // adding another.
    while (hinges.size() <= hangIndex)
        hinges.push_back(&aSegment.AddComponent<Platform::HingeJoint2DComponent>());
    Platform::HingeJoint2DComponent& joint = *hinges[hangIndex];
    // The anchor is given in the rope's space. Going through one world point for both sides makes
    // the two anchors coincide, so the joint starts without a pull.
    const Platform::Vec3 p = GetTransform().TransformPoint({aAnchor.x, aAnchor.y, 0.0f});
    joint.autoConfigureConnectedAnchor = false;
    joint.anchor = ToVec2(aSegment.GetTransform().InverseTransformPoint(p));
    Platform::Body2DComponent* body = FindBody(ToVec2(p), aSegment.GetComponent<Platform::Body2DComponent>());
    joint.connectedBody = body;
    // Tells whether a body was found, not whether the end hangs: without one, the joint is still
    // made and holds the segment to a fixed world point.
    aConnected = body != nullptr;
    joint.connectedAnchor = body != nullptr ? ToVec2(body->GetTransform().InverseTransformPoint(p)) : ToVec2(p);
    RemakeJoint(joint);
}

void PhysicRope::UpdateEndsJoints() {
    // Reads the child list, not `_segments`, so child order must be rope order and no other object
    // may come first or last.
    const auto& children = GetSceneObject().Children();
    if (children.empty())
        return;
    HangEnd(*children.front(), firstSegmentConnectionAnchor, hangFirstSegment, false, connectedFirstSegment);
    HangEnd(*children.back(), lastSegmentConnectionAnchor, hangLastSegment, true, connectedLastSegment);
}

// Registers the settings and the two connected flags; the list of bodies and the broken mark are
// runtime state and stay out.
void PhysicRope::Describe(Platform::TypeBuilder<PhysicRope>& aType) {
    aType.Base<Platform::SceneComponent>().Name("PhysicRope");
    aType.Field("segmentsPrefabs", &PhysicRope::segmentsPrefabs).Serialized();
    aType.Field("connectionMask", &PhysicRope::connectionMask).Serialized();
    aType.Field("connectByMask", &PhysicRope::connectByMask).Serialized();
    aType.Field("playBreakEffect", &PhysicRope::playBreakEffect).Serialized();
    aType.Field("effectName", &PhysicRope::effectName).Serialized();
    aType.Field("segmentsMode", &PhysicRope::segmentsMode).Serialized();
    aType.Field("enableSorting", &PhysicRope::enableSorting).Serialized();
    aType.Field("sortOffset", &PhysicRope::sortOffset).Serialized();
    aType.Field("sortMode", &PhysicRope::sortMode).Serialized();
    aType.Field("useBendLimit", &PhysicRope::useBendLimit).Serialized();
    aType.Field("bendLimit", &PhysicRope::bendLimit).Serialized();
    aType.Field("firstSegmentConnectionAnchor", &PhysicRope::firstSegmentConnectionAnchor).Serialized();
    aType.Field("lastSegmentConnectionAnchor", &PhysicRope::lastSegmentConnectionAnchor).Serialized();
    aType.Field("hangFirstSegment", &PhysicRope::hangFirstSegment).Serialized();
    aType.Field("hangLastSegment", &PhysicRope::hangLastSegment).Serialized();
    aType.Field("connectedFirstSegment", &PhysicRope::connectedFirstSegment).Serialized();
    aType.Field("connectedLastSegment", &PhysicRope::connectedLastSegment).Serialized();
    aType.Field("breakableJoints", &PhysicRope::breakableJoints).Serialized();
    aType.Field("breakForce", &PhysicRope::breakForce).Serialized();
    aType.Field("overlapFactor", &PhysicRope::overlapFactor).Serialized();
    aType.Field("jointsOffset", &PhysicRope::jointsOffset).Serialized();
    aType.Field("nodes", &PhysicRope::nodes).Serialized();
    aType.Field("enablePhysics", &PhysicRope::enablePhysics).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::PhysicRopeSegment)
PLATFORM_REGISTER_TYPE(Vexmire::PhysicRope)
