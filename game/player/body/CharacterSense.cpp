/*
 * Senses what surrounds a character and reacts to what enters its triggers, through three
 * independent components. CharacterSense casts rays from the edges of a box every frame: Scan
 * clears the old contacts, Check fills one side and its two corner contacts at a time, and the
 * finished state is then updated as a whole. The box corners and ray spacing are cached on waking,
 * so they must be computed before the first scan. AttackSense remembers a single obstacle until it
 * leaves, while KickTrigger keeps no state and pushes each matching body away once as it enters.
 */
#include "game/player/body/CharacterSense.h"

#include <cmath>

#include "framework/utils/KelAngle.h"
#include "framework/utils/KelMath.h"
#include "framework/utils/KelRandom.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

using Platform::Vec2;
using Platform::Vec3;

void CharacterSense::Describe(Platform::TypeBuilder<CharacterSense>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("topMask", &CharacterSense::topMask).Serialized();
    aType.Field("topThreshold", &CharacterSense::topThreshold).Serialized();
    aType.Field("bottomMask", &CharacterSense::bottomMask).Serialized();
    aType.Field("bottomThreshold", &CharacterSense::bottomThreshold).Serialized();
    aType.Field("leftMask", &CharacterSense::leftMask).Serialized();
    aType.Field("leftThreshold", &CharacterSense::leftThreshold).Serialized();
    aType.Field("rightMask", &CharacterSense::rightMask).Serialized();
    aType.Field("rightThreshold", &CharacterSense::rightThreshold).Serialized();
    aType.Field("strongMask", &CharacterSense::strongMask).Serialized();
    aType.Field("velocityLimit", &CharacterSense::velocityLimit).Serialized();
    aType.Field("width", &CharacterSense::width).Serialized();
    aType.Field("height", &CharacterSense::height).Serialized();
    aType.Field("offset", &CharacterSense::offset).Serialized();
    aType.Field("totalVerticalRays", &CharacterSense::totalVerticalRays).Serialized();
    aType.Field("totalHorizontalRays", &CharacterSense::totalHorizontalRays).Serialized();
    aType.Field("leftRayLength", &CharacterSense::leftRayLength).Serialized();
    aType.Field("topRayLength", &CharacterSense::topRayLength).Serialized();
    aType.Field("rightRayLength", &CharacterSense::rightRayLength).Serialized();
    aType.Field("bottomRayLength", &CharacterSense::bottomRayLength).Serialized();
    aType.Field("castAll", &CharacterSense::castAll).Serialized();
    aType.Field("checkForTransport", &CharacterSense::checkForTransport).Serialized();
    aType.Field("transportTag", &CharacterSense::transportTag).Serialized();
}

void CharacterSense::OnWake() {
    _body = GetComponent<Platform::Body2DComponent>();
    touchState = TouchState();
    ResetHelpers();
}

void CharacterSense::OnFrame() { Scan(); }

// A single ray on an axis casts from the corner: its spacing is 0, not a division by zero.
static float Spacing(float aSize, int aRays) { return aRays > 1 ? aSize / static_cast<float>(aRays - 1) : 0.0f; }

// Caches corners relative to the box centre, and the ray spacing. A width of 2 with 5 horizontal
// rays gives a spacing of 0.5. Check reads the ray counts live but the spacing from here, so call
// this again after changing the size or a count.
void CharacterSense::ResetHelpers() {
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    _topLeft = Vec3(-w, h, 0.0f);
    _topRight = Vec3(w, h, 0.0f);
    _bottomRight = Vec3(w, -h, 0.0f);
    _bottomLeft = Vec3(-w, -h, 0.0f);
    _verticalDistanceBetweenRays = Spacing(height, totalVerticalRays);
    _horizontalDistanceBetweenRays = Spacing(width, totalHorizontalRays);
}

// Zero when there is no body component or it has no body yet; the rays then keep their base
// length.
Vec2 CharacterSense::BodyVelocity() const {
    Platform::Body2DComponent* body = _body.Get();
    if (body == nullptr || body->TryBody() == nullptr)
        return Vec2();
    return body->TryBody()->Velocity();
}

// Uses the ground contact of the last scan, so it is zero in the air and on ground without the
// transport tag.
Vec3 CharacterSense::TransportVelocity() const {
    if (!checkForTransport || !touchState.Below.IsTransport)
        return Vec3();
    Platform::Body2DComponent* body = touchState.Below.rigidbody.Get();
    if (body == nullptr || body->TryBody() == nullptr)
        return Vec3();
    const Vec2 velocity = body->TryBody()->Velocity();
    return Vec3(velocity.x, velocity.y, 0.0f);
}

void CharacterSense::Scan() {
    TouchState& touches = touchState;
    // Below still holds the previous scan's contact here, so this has to be read before the
    // touches are dropped.
    touches.wasGroundedThisFrame = touches.Below.IsTouched();
    touches.DropTouches();

    const Vec3 position = GetTransform().Position();
    const Vec2 p(position.x + offset.x, position.y + offset.y);
    const Vec2 velocity = BodyVelocity();
    const float frameTime = Platform::Time::DeltaTime();
    // Rays grow with the distance covered in a frame, so a fast body notices a surface before
    // reaching it. At 6 units per second and a frame of 0.02 seconds that is 0.12, subject to
    // velocityLimit. The sign is dropped, so both opposite sides grow alike.
    const float sideExtension = Kelmont::KelMath::Limit(std::fabs(velocity.x * frameTime), velocityLimit);
    const float upExtension = Kelmont::KelMath::Limit(std::fabs(velocity.y * frameTime), velocityLimit);

    // Each corner contact is shared by two sides: BelowLeft is fed by the lower rays here and by
    // the left rays of the bottom side. For the top and bottom sides the "lower" diagonal
    // therefore means the left one. Only the bottom side sets the last flag, which lets it record
    // transports.
    Check({_bottomLeft, Vec2(-1.0f, 0.0f), sideExtension + leftRayLength, leftMask, leftThreshold, &touches.Left, &touches.BelowLeft,
           &touches.AboveLeft, true, false},
          p);
    Check({_bottomRight, Vec2(1.0f, 0.0f), sideExtension + rightRayLength, rightMask, rightThreshold, &touches.Right, &touches.BelowRight,
           &touches.AboveRight, true, false},
          p);
    Check({_topLeft, Vec2(0.0f, 1.0f), upExtension + topRayLength, topMask, topThreshold, &touches.Above, &touches.AboveLeft,
           &touches.AboveRight, false, false},
          p);
    Check({_bottomLeft, Vec2(0.0f, -1.0f), upExtension + bottomRayLength, bottomMask, bottomThreshold, &touches.Below, &touches.BelowLeft,
           &touches.BelowRight, false, true},
          p);

    // Runs after all four sides so that it works on the complete set of contacts.
    touches.Update();
}

void CharacterSense::Check(const Side& aSide, Vec2 aOrigin) {
    // "Vertical" describes the edge, not the rays: a vertical edge spreads its origins along y and
    // casts sideways.
    const int rays = aSide.vertical ? totalVerticalRays : totalHorizontalRays;
    const float spacing = aSide.vertical ? _verticalDistanceBetweenRays : _horizontalDistanceBetweenRays;
    for (int i = 0; i < rays; ++i) {
        const float step = static_cast<float>(i) * spacing;
        const Vec2 origin(aSide.corner.x + aOrigin.x + (aSide.vertical ? 0.0f : step),
                          aSide.corner.y + aOrigin.y + (aSide.vertical ? step : 0.0f));
        const Platform::RaycastHit2D hit = Platform::Physics2D::Raycast(origin, aSide.direction, aSide.length, aSide.mask);
        if (!hit)
            continue;
        // Measured along the ray's own axis, which is x for the side edges and y for the top and
        // bottom.
        const float distance = aSide.vertical ? std::fabs(hit.Point.x - origin.x) : std::fabs(hit.Point.y - origin.y);
        // A hit nearer than the threshold is not recorded as a contact.
        if (distance >= aSide.threshold) {
            Platform::SceneObject* object = Platform::Physics2D::ObjectOf(hit.Collider);
            const bool strong = object != nullptr && strongMask.Contains(object->GetLayer());
            aSide.contact->BeginTouching(object, strong, hit.Point);
            if (aSide.lower && checkForTransport) {
                // Both fields are rewritten on every recorded ground hit, so with castAll the last
                // such ray decides which transport is kept.
                aSide.contact->IsTransport = object != nullptr && object->CompareTag(transportTag);
                aSide.contact->rigidbody = Platform::Physics2D::ComponentOf(hit.Rigidbody());
            }
            // The first half of the rays goes to the lower diagonal and the rest to the upper.
            // With 5 rays, 0 and 1 are lower and 2 to 4 upper; a single ray counts as upper.
            TouchData* diagonal = i < rays / 2 ? aSide.lowerDiagonal : aSide.upperDiagonal;
            diagonal->BeginTouching(object, strong, hit.Point);
            if (aSide.lower && checkForTransport) {
                diagonal->IsTransport = aSide.contact->IsTransport;
                diagonal->rigidbody = aSide.contact->rigidbody;
            }
        }
        // Without castAll the first ray that hits ends the side, even if the threshold rejected
        // it. Rays that miss do not end it.
        if (!castAll)
            break;
    }
}

void AttackSense::Describe(Platform::TypeBuilder<AttackSense>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("collideMask", &AttackSense::collideMask).Serialized();
}

// The direction is not reset when the obstacle leaves, so it describes a current obstacle only
// while HasObstacle is true.
bool AttackSense::IsLeftDir() const { return Kelmont::KelMath::Equal(_obstacleDir, -1.0f); }
bool AttackSense::IsRightDir() const { return Kelmont::KelMath::Equal(_obstacleDir, 1.0f); }

// The first solid object on the mask is held and further ones are ignored until it leaves. An
// obstacle at exactly the same x counts as being on the right.
void AttackSense::OnTriggerEnter2D(Platform::Collider2D& aOther) {
    if (HasObstacle || aOther.IsTrigger())
        return;
    Platform::SceneObject* other = Platform::Physics2D::ObjectOf(&aOther);
    if (other == nullptr || !collideMask.Contains(other->GetLayer()))
        return;
    Obstacle = other;
    HasObstacle = true;
    _obstacleDir = other->GetTransform().Position().x < GetTransform().Position().x ? -1.0f : 1.0f;
}

void AttackSense::OnTriggerExit2D(Platform::Collider2D& aOther) {
    // Compares objects, not colliders, so the exit of any collider belonging to the held object
    // releases it.
    if (!HasObstacle || Platform::Physics2D::ObjectOf(&aOther) != Obstacle.Get())
        return;
    HasObstacle = false;
    Obstacle = nullptr;
}

void KickTrigger::Describe(Platform::TypeBuilder<KickTrigger>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("collideMask", &KickTrigger::collideMask).Serialized();
    aType.Field("kickForce", &KickTrigger::kickForce).Serialized();
    aType.Field("torqueForce", &KickTrigger::torqueForce).Serialized();
}

// Needs an attached body to push. Unlike AttackSense it does not filter out trigger colliders.
void KickTrigger::OnTriggerEnter2D(Platform::Collider2D& aOther) {
    Platform::SceneObject* other = Platform::Physics2D::ObjectOf(&aOther);
    Platform::Body2D* body = aOther.AttachedBody();
    if (other == nullptr || body == nullptr || !collideMask.Contains(other->GetLayer()))
        return;
    const Vec3 from = GetTransform().Position();
    const Vec3 to = other->GetTransform().Position();
    const float angle = Kelmont::KelAngle::BetweenRad(to.x - from.x, to.y - from.y);
    const float kick = Kelmont::KelRandom::Range(kickForce);
    const float mass = body->Mass();
    // Scaling the impulse by mass gives light and heavy bodies the same change of speed: a kick of
    // 5 on a mass of 2 is an impulse of 10, which again adds 5.
    body->AddForce(Vec2(std::cos(angle), std::sin(angle)) * (kick * mass), Platform::ForceMode2D::Impulse);
    body->AddTorque(Kelmont::KelRandom::Range(torqueForce) * mass, Platform::ForceMode2D::Impulse);
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::CharacterSense)
PLATFORM_REGISTER_TYPE(Vexmire::AttackSense)
PLATFORM_REGISTER_TYPE(Vexmire::KickTrigger)
