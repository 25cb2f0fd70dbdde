/*
 * Turns the muzzle pose into a sight line, an end dot, a bullet spawn point and throw data. Each
 * update copies the muzzle from the rig unless an attack has locked it, then FindEnd casts the ray
 * and leaves its ends in _from and _to, which the straight and arc branches both read. The arc
 * branch feeds itself: the angle it works out at its end is the one its next run launches with.
 * Enable and Show only switch renderers, so the tracing goes on while nothing is drawn. Everything
 * starts hidden and disabled, and Show has no effect until Enable(true).
 */
#include "game/player/aiming/PlayerLaserAiming.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "framework/utils/KelDrawer.h"
#include "game/player/body/ProcedureAnimation.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

namespace {
// ThrowAngle is kept in degrees but _hotAngle in radians, so only the throw code needs these
// factors.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Platform::Vec3 At(Platform::Vec2 aPoint) { return {aPoint.x, aPoint.y, 0.0f}; }
float Distance2D(Platform::Vec3 aA, Platform::Vec3 aB) { return std::hypot(aA.x - aB.x, aA.y - aB.y); }
} // namespace

// Solves the arc height rise = d·tan(θ) + g·d² / (2·v²·cos²θ) for v, with g negative for a
// downward pull. For a distance of 10, no rise, gravity -10 and 45 degrees the divisor is 10, so v
// = sqrt(1000 / 10) = 10.
std::optional<float> PlayerLaserAiming::ThrowSpeed(float aDistance, float aRise, float aGravityY, float aAngleDeg) {
    const float theta = aAngleDeg * kDegToRad;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const float v = std::sqrt(-aGravityY * aDistance * aDistance / (2.0f * aDistance * s * c - 2.0f * aRise * c * c));
    // No speed for an unreachable point (a root of a negative), for one on the launch line (an
    // infinite speed), and for a vertical throw, whose arc would divide by its zero run.
    if (!std::isfinite(v * c) || !std::isfinite(v * s) || !(std::fabs(v * c) > 0.00001f))
        return std::nullopt;
    return v;
}

// Lifts the aim line by going to its midpoint and then a tenth of its length to the upper side, so
// the slope grows by atan(0.1 / 0.5), about 11.31 degrees. Equal points give 0.
float PlayerLaserAiming::NextThrowAngle(Platform::Vec3 aFrom, Platform::Vec3 aTo) {
    const float a = std::atan2(aTo.y - aFrom.y, aTo.x - aFrom.x);
    const float l = std::hypot(aTo.x - aFrom.x, aTo.y - aFrom.y);
    const bool right = aFrom.x <= aTo.x;
    const Platform::Vec2 m{aFrom.x + 0.5f * l * std::cos(a), aFrom.y + 0.5f * l * std::sin(a)};
    // The upper side is a left turn for a right-facing line and a right turn for a left-facing
    // one.
    const float side = a + (right ? 90.0f : -90.0f) * kDegToRad;
    const Platform::Vec2 q{m.x + 0.1f * l * std::cos(side), m.y + 0.1f * l * std::sin(side)};
    float angle = std::fabs(std::atan2(q.y - aFrom.y, q.x - aFrom.x) * kRadToDeg);
    if (angle > 270.0f) {
        angle -= 270.0f;
    } else if (angle > 180.0f) {
        angle -= 180.0f;
    } else if (angle > 90.0f) {
        angle -= 90.0f;
    }
    // A left-facing angle was folded from the other side and has to be mirrored. A level line to
    // the left gives 168.69, folded to 78.69, and 90 - 78.69 = 11.31, the same as to the right.
    return right ? angle : 90.0f - angle;
}

// While hidden only the kind is stored; the next Show picks the line from it.
void PlayerLaserAiming::SetLaserAimingKind(LaserAimingKind aKind) {
    _aimingKind = aKind;
    if (_isEnabled && _isVisible)
        ShowLines();
}

bool PlayerLaserAiming::IsDotShown() const { return _dotShown; }

void PlayerLaserAiming::ShowLines() {
    if (Platform::LineRenderer* line = linearLineRenderer.Get())
        line->SetEnabled(_aimingKind == LaserAimingKind::Linear);
    if (Platform::LineRenderer* line = curveLineRenderer.Get())
        line->SetEnabled(_aimingKind == LaserAimingKind::Curve);
}

// Showing does not touch the dot's sprite; the next FindEnd that calls ShowDot turns it on if the
// sight ends on a hit.
void PlayerLaserAiming::Show(bool aVisible) {
    if (!_isEnabled)
        return;
    if (aVisible && !_isVisible) {
        ShowLines();
        _isVisible = true;
    } else if (!aVisible && _isVisible) {
        if (Platform::LineRenderer* line = linearLineRenderer.Get())
            line->SetEnabled(false);
        if (Platform::LineRenderer* line = curveLineRenderer.Get())
            line->SetEnabled(false);
        ShowDot(false);
        _isVisible = false;
    }
}

void PlayerLaserAiming::Enable(bool aEnable) {
    if (!aEnable && _isEnabled) {
        // Show returns early when disabled, so hiding has to come before the flag is cleared, and
        // in the other branch the flag has to be set before showing.
        Show(false);
        _isEnabled = false;
    } else if (aEnable && !_isEnabled) {
        _isEnabled = true;
        Show(true);
    }
}

void PlayerLaserAiming::BeginAttack() { _isLockPointAndAngle = true; }

// Without a preceding BeginAttack this does nothing. Otherwise the muzzle is read at once, so
// callers need not wait for the next update to get a current point.
void PlayerLaserAiming::EndAttack() {
    if (!_isLockPointAndAngle)
        return;
    _isLockPointAndAngle = false;
    TakeMuzzle();
}

// Without a rig animation the last point and angle stay in use.
void PlayerLaserAiming::TakeMuzzle() {
    if (const ProcedureAnimation* animation = _animation.Get()) {
        _hotAngle = animation->HotPointAngle();
        _hotPoint = animation->HotPointPosition();
    }
}

// Reads the rig directly, so the spawn point keeps following the muzzle even while _hotPoint is
// locked for an attack.
Platform::Vec3 PlayerLaserAiming::LiveBulletPosition() const {
    const ProcedureAnimation* animation = _animation.Get();
    return animation != nullptr ? At(animation->HotPointPosition()) : At(_hotPoint);
}

// _dotShown records that the sight ended on a hit, even while hidden; the sprite also needs
// _isVisible.
void PlayerLaserAiming::ShowDot(bool aShown) {
    _dotShown = aShown;
    if (Platform::SpriteRenderer* sprite = _pointerSprite.Get())
        sprite->SetEnabled(aShown && _isVisible);
}

void PlayerLaserAiming::PlaceDot() {
    // Only the position is subtracted, so the dot lands on _to when its parent sits at this
    // transform without rotation or scale.
    if (Platform::Transform* dot = laserPointer.Get())
        dot->SetLocalPosition(_to - GetTransform().Position());
}

// An end point on the wrong side of the muzzle for the facing means the barrel is already through
// a surface. An end at exactly the same x does not count.
bool PlayerLaserAiming::IsBehindMuzzle() const {
    const ProcedureAnimation* animation = _animation.Get();
    const bool left = animation != nullptr && animation->IsLeftDir();
    return left ? _to.x > _from.x : _to.x < _from.x;
}

int PlayerLaserAiming::CastSight(Platform::Vec2 aDirection) {
    // The ray starts half a unit behind the muzzle so that it can still meet a wall the barrel has
    // entered. With the muzzle at x = 10 facing right and a wall at 9.8, the ray starts at 9.5 and
    // hits at 9.8, which IsBehindMuzzle then detects.
    const Platform::Vec2 origin{_hotPoint.x - 0.5f * aDirection.x, _hotPoint.y - 0.5f * aDirection.y};
    return Platform::Physics2D::Raycast(origin, aDirection, length, collisionMask, _raycastHits);
}

Platform::Vec2 PlayerLaserAiming::FindEnd(bool aSolidOnly) {
    const Platform::Vec2 d{std::cos(_hotAngle), std::sin(_hotAngle)};
    _from = At(_hotPoint);
    const int hits = CastSight(d);
    if (hits == 0) {
        _to = _from + At(d) * length;
        ShowDot(false);
    }
    // If no hit qualifies, neither _to nor the dot state changes here, unlike the case of no hits
    // above.
    for (int i = 0; i < hits; ++i) {
        const Platform::RaycastHit2D& hit = _raycastHits[static_cast<size_t>(i)];
        if (hit.Collider != nullptr && (!aSolidOnly || !hit.Collider->IsTrigger())) {
            _to = At(hit.Point);
            ShowDot(true);
            break;
        }
    }
    if (_dotShown)
        PlaceDot();
    return d;
}

void PlayerLaserAiming::UpdateStraight() {
    const Platform::Vec2 d = FindEnd(true);
    std::vector<Platform::Vec3> points(4);
    if (IsBehindMuzzle()) {
        // Bullets start at the surface rather than beyond it, and the line collapses to a single
        // point.
        _bulletPosition = _to;
        points = {_to, _to, _to, _to};
    } else {
        _bulletPosition = LiveBulletPosition();
        // The inner points sit offset away from each end and would cross on a short laser. With an
        // offset of 2, a laser of 10 gets them at 2 and 8, while one of 3 doubles its end points
        // instead, keeping the count at four.
        if (Distance2D(_from, _to) < 2.0f * offset) {
            points = {_from, _from, _to, _to};
        } else {
            points = {_from, _from + At(d) * offset, _to - At(d) * offset, _to};
        }
    }
    if (Platform::LineRenderer* line = linearLineRenderer.Get())
        line->SetPositions(std::move(points));
}

void PlayerLaserAiming::UpdateArc() {
    // Triggers also end the arc's sight, unlike the straight laser's.
    FindEnd(false);
    Platform::LineRenderer* line = curveLineRenderer.Get();
    if (IsBehindMuzzle()) {
        _bulletPosition = _to;
        if (line != nullptr)
            line->SetPositions(std::vector<Platform::Vec3>(line->positions.size(), _to));
        // ThrowForce and ThrowAngle keep their last values while the muzzle is inside a surface.
        return;
    }
    _bulletPosition = LiveBulletPosition();
    const float dx = _to.x - _from.x;
    const float dz = _to.z - _from.z;
    const float distance = std::hypot(dx, dz);
    const float rise = _to.y - _from.y;
    const float g = Platform::Physics2D::World().Gravity().y;
    const std::optional<float> speed = ThrowSpeed(distance, rise, g, ThrowAngle);
    // Without a valid speed the previous ThrowForce and line remain, but the angle below is still
    // renewed, so the next update can find a solution.
    if (speed) {
        const float theta = ThrowAngle * kDegToRad;
        const float v = *speed;
        ThrowForce = {v * std::cos(theta), v * std::sin(theta)};
        const Platform::Vec3 h = distance <= 0.00001f ? Platform::Vec3{} : Platform::Vec3{dx / distance, 0.0f, dz / distance};
        const size_t n = line != nullptr ? line->positions.size() : 0;
        if (n > 0) {
            std::vector<Platform::Vec3> points(n);
            points[0] = _from;
            Platform::Vec3 previous = _from;
            for (size_t i = 1; i < n; ++i) {
                const float t = n > 1 ? distance * static_cast<float>(i - 1) / static_cast<float>(n - 1) : 0.0f;
                // Horizontal speed is constant, so distance over it gives the flight time.
                // ThrowSpeed has already rejected a horizontal speed near zero, which keeps this
                // division finite.
                const float time = t / (v * std::cos(theta));
                points[i] = {_from.x + h.x * t, _from.y + v * std::sin(theta) * time + g * 0.5f * time * time, _from.z + h.z * t};
                Kelmont::KelDrawer::DrawLine(Platform::Vec2{previous.x, previous.y}, Platform::Vec2{points[i].x, points[i].y},
                                             Platform::Color{1.0f, 0.92f, 0.016f, 1.0f});
                previous = points[i];
            }
            Kelmont::KelDrawer::DrawLine(Platform::Vec2{previous.x, previous.y}, Platform::Vec2{_to.x, _to.y},
                                         Platform::Color{1.0f, 0.92f, 0.016f, 1.0f});
            line->SetPositions(std::move(points));
        }
    }
    // Must come after the arc is built, so that ThrowForce and the drawn points share one angle.
    ThrowAngle = NextThrowAngle(_from, _to);
}

void PlayerLaserAiming::UpdateSight() {
    if (!_isLockPointAndAngle)
        TakeMuzzle();
    if (_aimingKind == LaserAimingKind::Curve) {
        UpdateArc();
    } else {
        UpdateStraight();
    }
}

void PlayerLaserAiming::OnWake() {
    _animation = GetSceneObject().GetComponent<ProcedureAnimation>();
    if (Platform::Transform* dot = laserPointer.Get()) {
        _pointerSprite = dot->GetSceneObject().GetComponent<Platform::SpriteRenderer>();
        if (Platform::SpriteRenderer* sprite = _pointerSprite.Get())
            sprite->SetEnabled(false);
    }
    if (Platform::LineRenderer* line = linearLineRenderer.Get())
        line->SetEnabled(false);
    if (Platform::LineRenderer* line = curveLineRenderer.Get())
        line->SetEnabled(false);
}

void PlayerLaserAiming::OnAfterFrame() { UpdateSight(); }

void PlayerLaserAiming::Describe(Platform::TypeBuilder<PlayerLaserAiming>& aType) {
    // ThrowForce and ThrowAngle are left out because they are results of the update, not settings.
    aType.Base<Platform::SceneComponent>();
    aType.Field("linearLineRenderer", &PlayerLaserAiming::linearLineRenderer).Serialized();
    aType.Field("curveLineRenderer", &PlayerLaserAiming::curveLineRenderer).Serialized();
    aType.Field("laserPointer", &PlayerLaserAiming::laserPointer).Serialized();
    aType.Field("collisionMask", &PlayerLaserAiming::collisionMask).Serialized();
    aType.Field("length", &PlayerLaserAiming::length).Serialized();
    aType.Field("offset", &PlayerLaserAiming::offset).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::PlayerLaserAiming)
