#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/sound/SoundId.h"
#include "game/level/RopeLayout.h"
#include "platform/assets/Template.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {
class KelEffectSpawner;
}

namespace Platform {
class Joint2DComponent;
}

namespace Vexmire {

class ActionList;
class SoundPreset;
class PhysicRope;

/// One link of a `PhysicRope`: the neighbours it hangs between and whether it is a hung end.
/// During play a segment's `Health` reaching 0 breaks the rope there (`PhysicRope::BreakRope`).
class PhysicRopeSegment : public Platform::SceneComponent {
public:
    bool isFirst = false; // the first end, hung
    bool isLast = false;  // the last end, hung
    Platform::Ref<PhysicRopeSegment> prev;
    Platform::Ref<PhysicRopeSegment> next;
    Platform::Ref<PhysicRope> rope; // the owner; may be absent

    /// Finds the effect spawner and the sound table on the object.
    void OnWake() override;
    /// Stops every effect it plays.
    void OnSwitchOff() override;
    /// Plays the named effect; nothing without a spawner or a name.
    void PlayEffect(const std::string& aName);
    /// Plays the sound; nothing without a sound table.
    void PlaySound(SoundId aId);

    static void Describe(Platform::TypeBuilder<PhysicRopeSegment>& aType);

private:
    Platform::Ref<Kelmont::KelEffectSpawner> _effects;
    Platform::Ref<SoundPreset> _sound;
};

/// A physical rope: sprite segments, each a body hinged to the previous one, either end hung on
/// a fixed point or on a body. The segments are built at authoring time (`UpdateRope`,
/// `UpdateEndsJoints`) and stored in the scene; during play the rope only reacts to breaks.
class PhysicRope : public Platform::SceneComponent {
public:
    std::vector<std::shared_ptr<Platform::Template>> segmentsPrefabs;
    Platform::LayerMask connectionMask;
    bool connectByMask = false;
    bool playBreakEffect = true;
    std::string effectName;
    SegmentSelectionMode segmentsMode = SegmentSelectionMode::RoundRobin;
    bool enableSorting = false;
    int sortOffset = 0;
    SegmentSortMode sortMode = SegmentSortMode::RoundRobin;
    bool useBendLimit = true;
    int bendLimit = 45; // degrees either side of the rest angle
    Platform::Vec2 firstSegmentConnectionAnchor;
    Platform::Vec2 lastSegmentConnectionAnchor;
    bool hangFirstSegment = false;
    bool hangLastSegment = false;
    bool connectedFirstSegment = false; // set by the builder: the first end hangs on a body
    bool connectedLastSegment = false;
    bool breakableJoints = false;
    float breakForce = 100.0f;
    float overlapFactor = 0.0f;
    float jointsOffset = 0.0f;
    std::vector<Platform::Vec3> nodes{{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
    bool enablePhysics = true;

    /// Finds the action list; the rope is whole again.
    void OnWake() override;

    /// Cuts the rope at aSegment: with `playBreakEffect`, the effect and the ActionPrimary sound
    /// play on the neighbour of each side that still hangs from a hung end (nothing on a side
    /// without a neighbour); the segment is unlinked; the first break runs the action list.
    void BreakRope(PhysicRopeSegment& aSegment);
    [[nodiscard]] bool IsBroken() const { return _isBroken; }

    /// Authoring time: destroys the children and lays the segments along `nodes` (see RopeLayout),
    /// with bodies and hinge joints when `enablePhysics`. Without templates, an editor warning.
    void UpdateRope();
    /// Authoring time: hangs or frees the two end segments by their anchors and the body search.
    void UpdateEndsJoints();
    /// The body an end hangs on at the world point aPoint, other than aOwn; none when nothing matches.
    [[nodiscard]] Platform::Body2DComponent* FindBody(const Platform::Vec2& aPoint, const Platform::Body2DComponent* aOwn) const;
    /// The segment templates' lengths, in template order (a missing template counts as length 0.01).
    [[nodiscard]] std::vector<float> SegmentLengths() const;
    /// The templates of the built segments, in child order (filled by `UpdateRope`).
    [[nodiscard]] const std::vector<int>& BuiltTemplates() const { return _builtTemplates; }
    [[nodiscard]] const std::vector<Platform::Ref<Platform::Body2DComponent>>& Segments() const { return _segments; }

    static void Describe(Platform::TypeBuilder<PhysicRope>& aType);

private:
    void HangEnd(Platform::SceneObject& aSegment, const Platform::Vec2& aAnchor, bool aHang, bool aLast, bool& aConnected);

    Platform::Ref<ActionList> _actionList;
    std::vector<Platform::Ref<Platform::Body2DComponent>> _segments;
    std::vector<int> _builtTemplates;
    bool _isBroken = false;
};

class SortRect;

/// The segment lengths of a builder's templates (a missing template counts as length 0.01).
[[nodiscard]] std::vector<float> SegmentLengths(const std::vector<std::shared_ptr<Platform::Template>>& aPrefabs, float aOverlapFactor);
/// A builder's segment: a copy of its template under aOwner named "Segment_{index}", placed and
/// turned as laid; none, after an editor warning tagged aSender, when the template is missing. With
/// aOrder its sprite gets that draw order; with aSortRect, that rectangle's sorting layer.
Platform::SceneObject* PlaceSegment(const std::vector<std::shared_ptr<Platform::Template>>& aPrefabs, const RopeLayout::Segment& aLaid,
                                    Platform::SceneComponent& aOwner, const char* aSender, std::optional<int> aOrder,
                                    const SortRect* aSortRect);

/// Makes a joint configured after it was made again from its fields (a builder working on a
/// live scene); nothing for a joint not made yet.
void RemakeJoint(Platform::Joint2DComponent& aJoint);

/// Destroys every child of aObject at once (authoring-time builders rebuild from nothing); the
/// children of an object in no scene (a file being rebuilt) are only taken away from it.
void DestroyChildren(Platform::SceneObject& aObject);
/// Removes a joint a builder replaces: destroyed in a scene, switched off in an object in no
/// scene (a file being rebuilt leaves switched-off joints out).
void RemoveJoint(Platform::Joint2DComponent& aJoint);
/// Whether a builder removed the joint (see RemoveJoint).
[[nodiscard]] bool IsRemovedJoint(const Platform::Joint2DComponent& aJoint);

} // namespace Vexmire
