/*
 * Scans for colliders in a circle, turns them into scene objects and compares the result with the
 * previous scan to raise found and lost events. OnFrame times the scans, and Pulse runs one by
 * passing each candidate through ownership, field of view and sight tests. The list of detected
 * objects is the state kept between scans, and it is updated before handlers run so that they can
 * query the sensor. Switching off empties the list and reports what was in it as lost.
 */
#include "platform/sensor/RangeSensor2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Transform.h"

namespace Platform {

namespace {
// Fixed limits let a scan use stack arrays for its physics queries. Colliders beyond the limit do
// not take part in that scan.
constexpr size_t MaxCandidates = 64; // colliders looked at per scan
constexpr size_t MaxSightHits = 16;

Vec2 Flat(const Vec3& aV) { return {aV.x, aV.y}; }

// The body's object comes first, so a creature built from several colliders on one body counts as
// one detected object.
SceneObject* DetectedObjectOf(const Collider2D* aCollider) {
    if (aCollider == nullptr) {
        return nullptr;
    }
    if (SceneObject* owner = Physics2D::ObjectOf(aCollider->AttachedBody())) {
        return owner;
    }
    return Physics2D::ObjectOf(aCollider);
}

// Walks up from aOf, so the order of the arguments matters: children of aOf do not match.
bool IsSelfOrAncestor(const SceneObject& aObject, const SceneObject& aOf) {
    for (const SceneObject* at = &aOf; at != nullptr; at = at->Parent()) {
        if (at == &aObject) {
            return true;
        }
    }
    return false;
}
} // namespace

// Lists just the settings. The detected objects and the pulse timing are run-time state and are
// left out.
void RangeSensor2D::Describe(TypeBuilder<RangeSensor2D>& aType) {
    aType.Base<SceneComponent>().Name("RangeSensor2D");
    aType.Field("range", &RangeSensor2D::range).Serialized();
    aType.Field("angle", &RangeSensor2D::angle).Serialized();
    aType.Field("detectMask", &RangeSensor2D::detectMask).Serialized();
    aType.Field("lineOfSightMask", &RangeSensor2D::lineOfSightMask).Serialized();
    aType.Field("detectTriggers", &RangeSensor2D::detectTriggers).Serialized();
    aType.Field("pulseInterval", &RangeSensor2D::pulseInterval).Serialized();
    aType.Field("offset", &RangeSensor2D::offset).Serialized();
}

Vec2 RangeSensor2D::Center() const { return Flat(GetTransform().Position()) + offset; }

Vec2 RangeSensor2D::Forward() const {
    Vec2 forward = Flat(GetTransform().Right()).Normalized();
    // Right() comes from the rotation alone, so a mirroring by negative scale has to be applied
    // here.
    if (GetTransform().LossyScale().x < 0.0f) {
        forward = -forward; // a mirrored creature looks the other way
    }
    // If the object's x axis points straight along z, nothing of it remains in the plane, and +x
    // serves as the facing.
    return forward.SqrLength() > 0.0f ? forward : Vec2(1.0f, 0.0f);
}

bool RangeSensor2D::IsOwn(const SceneObject& aObject) const { return IsSelfOrAncestor(aObject, GetSceneObject()); }

// Judges the target by its object's position, not by the collider found. An object whose collider
// reaches into the cone is still unseen when its position lies outside.
bool RangeSensor2D::Sees(const SceneObject& aTarget, Vec2 aCenter, Vec2 aForward) const {
    const Vec2 toTarget = Flat(aTarget.GetTransform().Position()) - aCenter;
    const float distance = toTarget.Length();
    // The angle spans both sides of the facing: 90 allows 45 degrees each way. At 360 the half is
    // 180 and the test is skipped.
    const float halfAngle = std::clamp(angle, 0.0f, 360.0f) * 0.5f;
    // A target right at the centre has no usable direction, so it passes both the angle test and
    // the sight test.
    if (halfAngle < 180.0f && distance > 1e-5f && Vec2::Angle(aForward, toTarget) > halfAngle) {
        return false;
    }
    if (lineOfSightMask.IsEmpty() || distance <= 1e-5f) {
        return true;
    }
    std::array<RaycastHit2D, MaxSightHits> hits{};
    // The ray ends at the target's position, so colliders behind it cannot hide it.
    const int count = Physics2D::Raycast(aCenter, toTarget, distance, lineOfSightMask, hits);
    for (int i = 0; i < count; ++i) {
        const RaycastHit2D& hit = hits[static_cast<size_t>(i)];
        const SceneObject* blocker = DetectedObjectOf(hit.Collider);
        if (hit.Collider->IsTrigger() || blocker == &aTarget || (blocker != nullptr && IsOwn(*blocker))) {
            continue; // triggers, the target itself and the sensor's own body do not hide anything
        }
        return false;
    }
    return true;
}

void RangeSensor2D::Pulse() {
    const Vec2 center = Center();
    const Vec2 forward = Forward();
    std::array<Collider2D*, MaxCandidates> found{};
    const int count = Physics2D::OverlapCircle(center, std::max(0.0f, range), detectMask, found);
    std::vector<SceneObject*> seen;
    for (int i = 0; i < count; ++i) {
        const Collider2D* collider = found[static_cast<size_t>(i)];
        if (!detectTriggers && collider != nullptr && collider->IsTrigger()) {
            continue;
        }
        SceneObject* object = DetectedObjectOf(collider);
        // The search through seen drops repeats, since several colliders can lead to the same
        // object.
        if (object == nullptr || IsOwn(*object) || object->IsDestroyPending() ||
            std::find(seen.begin(), seen.end(), object) != seen.end()) {
            continue;
        }
        if (Sees(*object, center, forward)) {
            seen.push_back(object);
        }
    }
    // Lost first (in detection order), then the new ones (in scan order).
    std::vector<Ref<SceneObject>> kept;
    std::vector<Ref<SceneObject>> lost;
    // Sorts the previous detections by whether this scan saw them. With A and B detected before
    // and C and B seen now, A is lost, B is kept and C is added; the new list is B, C.
    for (const Ref<SceneObject>& ref : _detected) {
        SceneObject* object = ref.Get();
        if (object == nullptr) {
            continue;
        }
        (std::find(seen.begin(), seen.end(), object) != seen.end() ? kept : lost).push_back(ref);
    }
    std::vector<SceneObject*> added;
    for (SceneObject* object : seen) {
        if (std::none_of(kept.begin(), kept.end(), [&](const Ref<SceneObject>& aRef) { return aRef.Get() == object; })) {
            kept.emplace_back(object);
            added.push_back(object);
        }
    }
    // Stored before any event is raised, so a handler that asks IsDetected gets the answer of this
    // scan.
    _detected = std::move(kept);
    for (const Ref<SceneObject>& ref : lost) {
        // The reference is resolved again for each event, because an earlier handler may have
        // destroyed the object.
        if (SceneObject* object = ref.Get()) {
            EventLostDetection.Raise(*object, *this);
        }
    }
    for (SceneObject* object : added) {
        Ref<SceneObject> alive(object);
        if (alive) {
            EventDetected.Raise(*object, *this);
        }
    }
}

std::vector<SceneObject*> RangeSensor2D::DetectedObjects() const {
    std::vector<SceneObject*> objects;
    for (const Ref<SceneObject>& ref : _detected) {
        if (SceneObject* object = ref.Get()) {
            objects.push_back(object);
        }
    }
    return objects;
}

bool RangeSensor2D::IsDetected(const SceneObject& aObject) const {
    return std::any_of(_detected.begin(), _detected.end(), [&](const Ref<SceneObject>& aRef) { return aRef.Get() == &aObject; });
}

SceneObject* RangeSensor2D::Nearest() const {
    SceneObject* nearest = nullptr;
    float best = 0.0f;
    const Vec2 center = Center();
    for (SceneObject* object : DetectedObjects()) {
        const float distance = (Flat(object->GetTransform().Position()) - center).SqrLength();
        // Squared distances order the same way as real ones and save the root. On a tie the object
        // detected earlier stays.
        if (nearest == nullptr || distance < best) {
            nearest = object;
            best = distance;
        }
    }
    return nearest;
}

void RangeSensor2D::OnFrame() {
    _sinceLastPulse += Time::DeltaTime();
    // The first frame scans without waiting. Time beyond the interval is dropped, so 0.1 s frames
    // with an interval of 0.25 scan every 0.3 s.
    if (!_pulsedOnce || _sinceLastPulse >= pulseInterval) {
        _pulsedOnce = true;
        _sinceLastPulse = 0.0f;
        Pulse();
    }
}

void RangeSensor2D::OnSwitchOff() {
    // The list is moved out first, so handlers already find the sensor empty.
    std::vector<Ref<SceneObject>> lost = std::move(_detected);
    _detected.clear();
    // Makes the first frame after switching on again scan at once.
    _pulsedOnce = false;
    for (const Ref<SceneObject>& ref : lost) {
        if (SceneObject* object = ref.Get()) {
            EventLostDetection.Raise(*object, *this);
        }
    }
}

} // namespace Platform

PLATFORM_REGISTER_TYPE(Platform::RangeSensor2D)
