/*
 * Turns a collider's settings into Box2D fixtures on a host body, which is either the attached
 * body or the collider's own static one. Setters for offset, local pose, trigger and enabled state
 * store the value and call Rebuild, which drops the old fixtures and creates new ones from the
 * shapes the subclass's MakeShapes supplies. Friction and bounciness are written straight to the
 * live fixtures, and a layer change is passed to the world. Rebuild needs a live collider, a host
 * and an unlocked world.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/LogSink.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

using namespace PhysicsDetail;

// Recovers the angle in the range -pi to pi, so a frame built from 270 degrees reports about -90
// degrees in radians.
float ShapeFrame::AngleRadians() const { return std::atan2(Sin, Cos); }

Collider2D::Collider2D(PhysicsWorld& aWorld, Body2D* aBody, Kind aKind, uint32_t aId)
    : _world(&aWorld), _body(aBody), _kind(aKind), _id(aId) {}

Collider2D::~Collider2D() = default;

// Null for a body-less collider whose static body is not set yet; Rebuild returns early in that
// case.
b2Body* Collider2D::Host() const { return _body != nullptr ? _body->Native() : _ownStatic; }

// Box2D frees each fixture here, so the list is cleared at once to leave no dangling pointers. The
// host is only dereferenced when there are fixtures to destroy.
void Collider2D::DestroyFixtures() {
    b2Body* host = Host();
    for (b2Fixture* fixture : _fixtures) {
        host->DestroyFixture(fixture);
    }
    _fixtures.clear();
}

void Collider2D::Rebuild() {
    if (!_alive || Host() == nullptr) {
        return;
    }
    if (_world->IsLocked()) {
        LogSink::Write(LogSeverity::Warning, "[Collider2D] `" + _name + "` changed during the physics step; change ignored");
        return;
    }
    DestroyFixtures();
    if (_enabled) {
        const float radians = _localRotation * DegToRad;
        const ShapeFrame frame{_localPosition, _offset, std::cos(radians), std::sin(radians)};
        std::vector<std::unique_ptr<b2Shape>> shapes;
        MakeShapes(shapes, frame);
        // CreateFixture clones the shape, so the originals may be freed when this block ends.
        for (const auto& shape : shapes) {
            b2FixtureDef def;
            def.shape = shape.get();
            def.density = 1.0f; // only the distribution counts: the body's mass is set explicitly
            def.friction = _friction;
            def.restitution = _bounciness;
            def.isSensor = _trigger;
            def.userData.pointer = reinterpret_cast<uintptr_t>(this);
            _fixtures.push_back(Host()->CreateFixture(&def));
        }
    }
    // Box2D recomputes a body's mass from its densities as fixtures come and go, so the explicit
    // mass has to be applied again after the loop.
    if (_body != nullptr) {
        _body->ApplyMass();
    }
    _world->FlushIfIdle();
}

Collider2D& Collider2D::SetTrigger(bool aTrigger) {
    if (aTrigger != _trigger) {
        _trigger = aTrigger;
        Rebuild();
    }
    return *this;
}

Collider2D& Collider2D::SetEnabled(bool aEnabled) {
    if (aEnabled != _enabled) {
        _enabled = aEnabled;
        Rebuild();
    }
    return *this;
}

// Layers outside 0..31 leave the old one in place: 31 is accepted, 32 is refused with a warning.
// Rebuild puts no layer into the fixture definition, so a change goes through the world rather
// than through new fixtures.
Collider2D& Collider2D::SetLayer(int aLayer) {
    if (aLayer < 0 || aLayer >= 32) {
        LogSink::Write(LogSeverity::Warning,
                       "[Collider2D] Layer " + std::to_string(aLayer) + " of `" + _name + "` is not 0..31; kept " + std::to_string(_layer));
        return *this;
    }
    if (aLayer != _layer) {
        _layer = aLayer;
        _world->RefilterCollider(*this);
    }
    return *this;
}

// An unchanged or non-finite offset costs nothing; only a real change pays for a rebuild.
Collider2D& Collider2D::SetOffset(Vec2 aOffset) {
    if (IsFinite(aOffset) && !aOffset.ExactlyEquals(_offset)) {
        _offset = aOffset;
        Rebuild();
    }
    return *this;
}

// The finite test comes first because std::max(0, NaN) gives 0 and would silently wipe the old
// value. Box2D applies a fixture's new friction to new contacts; existing ones keep the mixed
// value they have.
Collider2D& Collider2D::SetFriction(float aFriction) {
    _friction = std::isfinite(aFriction) ? std::max(0.0f, aFriction) : _friction;
    for (b2Fixture* fixture : _fixtures) {
        fixture->SetFriction(_friction);
    }
    return *this;
}

// Clamped to 0..1, so 1.5 becomes 1, while NaN or infinity keeps the old value. As with friction,
// contacts already touching keep their old restitution.
Collider2D& Collider2D::SetBounciness(float aBounciness) {
    _bounciness = std::isfinite(aBounciness) ? std::clamp(aBounciness, 0.0f, 1.0f) : _bounciness;
    for (b2Fixture* fixture : _fixtures) {
        fixture->SetRestitution(_bounciness);
    }
    return *this;
}

Collider2D& Collider2D::SetLocalPose(Vec2 aPosition, float aDegrees) {
    if (!IsFinite(aPosition) || !std::isfinite(aDegrees)) {
        return *this;
    }
    if (!aPosition.ExactlyEquals(_localPosition) || aDegrees != _localRotation) {
        _localPosition = aPosition;
        _localRotation = aDegrees;
        Rebuild();
    }
    return *this;
}

// Moves the static body itself, so the fixtures stay as built and no rebuild is needed.
Collider2D& Collider2D::SetWorldPose(Vec2 aPosition, float aDegrees) {
    if (_ownStatic == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[Collider2D] `" + _name + "` is on a body; SetWorldPose ignored (move the body)");
        return *this;
    }
    if (IsFinite(aPosition) && std::isfinite(aDegrees)) {
        _ownStatic->SetTransform(ToB2(aPosition), aDegrees * DegToRad);
    }
    return *this;
}

// Maps the shape's origin through the local frame, then through the host. With local position (2,
// 0), rotation 90 degrees and offset (1, 0), the point on the host is (2, 1). Without a host it
// returns the bare offset.
Vec2 Collider2D::WorldCenter() const {
    const b2Body* host = Host();
    const float radians = _localRotation * DegToRad;
    const ShapeFrame frame{_localPosition, _offset, std::cos(radians), std::sin(radians)};
    return host != nullptr ? FromB2(host->GetWorldPoint(ToB2(frame.Apply({0.0f, 0.0f})))) : _offset;
}

// False while disabled, since there are no fixtures to test. Box2D edge shapes contain no points,
// so an edge collider also answers false.
bool Collider2D::OverlapPoint(Vec2 aPoint) const {
    return std::any_of(_fixtures.begin(), _fixtures.end(), [&](const b2Fixture* aFixture) { return aFixture->TestPoint(ToB2(aPoint)); });
}

} // namespace Platform
