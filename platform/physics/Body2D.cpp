/*
 * Wraps one Box2D body, converting degrees to radians and filtering out bad numbers before they
 * reach the solver. The solver holds the motion state, so getters read it live, while name, type
 * and the chosen mass are kept here. Box2D works out mass from the shapes, so operations that make
 * it do so again are followed by ApplyMass, which puts the chosen mass back. The setters return
 * the body for chaining.
 */
#include "platform/physics/Body2D.h"

#include <cmath>

#include "platform/core/LogSink.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

using namespace PhysicsDetail;

namespace {
// Dynamic leaves the switch and shares the final return, so a value outside the enum also becomes
// a dynamic body.
b2BodyType ToB2(BodyType2D aType) {
    switch (aType) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    case BodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Negative, NaN and infinite values all become 0, so the solver gets no damping that could add
// energy or spread NaN.
float NonNegative(float aValue) { return std::isfinite(aValue) && aValue > 0.0f ? aValue : 0.0f; }
} // namespace

Body2D::Body2D(PhysicsWorld& aWorld, const BodyDef2D& aDef, uint32_t aId) : _world(&aWorld), _name(aDef.Name), _id(aId), _type(aDef.Type) {
    b2BodyDef def;
    def.type = ToB2(aDef.Type);
    def.position = PhysicsDetail::ToB2(aDef.Position);
    def.angle = aDef.Rotation * DegToRad;
    def.linearVelocity = PhysicsDetail::ToB2(aDef.Velocity);
    def.angularVelocity = aDef.AngularVelocity * DegToRad;
    def.linearDamping = NonNegative(aDef.LinearDrag);
    def.angularDamping = NonNegative(aDef.AngularDrag);
    def.gravityScale = aDef.GravityScale;
    def.fixedRotation = aDef.FreezeRotation;
    def.enabled = aDef.Simulated;
    def.bullet = aDef.ContinuousCollision;
    // Lets solver callbacks get from the native body back to this object, whose address must
    // therefore stay the same.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = aWorld.Native().CreateBody(&def);
    if (aDef.Mass > 0.0f && std::isfinite(aDef.Mass)) {
        // When the mass is refused, _mass keeps its default of 1 from the class.
        _mass = aDef.Mass;
    } else {
        LogSink::Write(LogSeverity::Warning, "[Body2D] Mass of `" + _name + "` must be above 0; 1 used");
    }
    ApplyMass();
}

Body2D::~Body2D() = default;

// Imposes _mass on a dynamic body while keeping the centre of mass and the spread of inertia that
// the shapes give. Box2D states inertia about the body's origin, so it is moved to the centre,
// scaled by the mass ratio and moved back. Example: shape mass 2, centre 1 from the origin, I = 3,
// _mass 4: (3 - 2) * 4 / 2 = 2 at the centre, then 2 + 4 * 1 = 6 is stored.
void Body2D::ApplyMass() {
    if (_body == nullptr || _type != BodyType2D::Dynamic) {
        return;
    }
    // Starts again from the current shapes, so an earlier override does not feed into the new
    // result; with automatic mass this is all that is needed.
    _body->ResetMassData();
    if (_autoMass)
        return;
    b2MassData data;
    _body->GetMassData(&data);
    const float centerSq = b2Dot(data.center, data.center);
    // Without any shape mass the ratio would divide by zero, so 1 stands in.
    const float shapeMass = data.mass > 0.0f ? data.mass : 1.0f;
    const float inertiaAtCenter = (data.I - data.mass * centerSq) * (_mass / shapeMass);
    data.mass = _mass;
    // Zero inertia stays zero, as with fixed rotation or no shapes, and torques then do not turn
    // the body.
    data.I = inertiaAtCenter > 0.0f ? inertiaAtCenter + _mass * centerSq : 0.0f;
    _body->SetMassData(&data);
}

Body2D& Body2D::SetType(BodyType2D aType) {
    if (aType == _type) {
        return *this;
    }
    _type = aType;
    _body->SetType(ToB2(aType));
    // Box2D recomputes the mass from the shapes on a type change, which would lose the chosen one.
    // _type is set before this because ApplyMass reads it.
    ApplyMass();
    _world->FlushIfIdle();
    return *this;
}

Vec2 Body2D::Position() const { return FromB2(_body->GetPosition()); }

Body2D& Body2D::SetPosition(Vec2 aPosition) {
    if (!IsFinite(aPosition)) {
        LogSink::Write(LogSeverity::Warning, "[Body2D] Non-finite position for `" + _name + "` ignored");
        return *this;
    }
    // Box2D sets position and angle together, so the current angle is passed back in; SetRotation
    // does the same with the position.
    _body->SetTransform(PhysicsDetail::ToB2(aPosition), _body->GetAngle());
    return *this;
}

// The angle is not wrapped: after one and a quarter turns this gives about 450, not 90.
float Body2D::Rotation() const { return _body->GetAngle() * RadToDeg; }

Body2D& Body2D::SetRotation(float aDegrees) {
    if (std::isfinite(aDegrees)) {
        _body->SetTransform(_body->GetPosition(), aDegrees * DegToRad);
    }
    return *this;
}

Vec2 Body2D::Velocity() const { return FromB2(_body->GetLinearVelocity()); }

Body2D& Body2D::SetVelocity(Vec2 aVelocity) {
    if (IsFinite(aVelocity)) {
        _body->SetLinearVelocity(PhysicsDetail::ToB2(aVelocity));
    }
    return *this;
}

float Body2D::AngularVelocity() const { return _body->GetAngularVelocity() * RadToDeg; }

Body2D& Body2D::SetAngularVelocity(float aDegreesPerSecond) {
    if (std::isfinite(aDegreesPerSecond)) {
        _body->SetAngularVelocity(aDegreesPerSecond * DegToRad);
    }
    return *this;
}

Body2D& Body2D::SetMass(float aMass) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!(aMass > 0.0f) || !std::isfinite(aMass)) {
        LogSink::Write(LogSeverity::Warning, "[Body2D] Mass of `" + _name + "` must be above 0; kept at " + std::to_string(_mass));
        return *this;
    }
    _mass = aMass;
    ApplyMass();
    return *this;
}

// Outside automatic mode this is the chosen mass even for static and kinematic bodies, for which
// the solver itself holds 0.
float Body2D::Mass() const { return _autoMass ? _body->GetMass() : _mass; }

Body2D& Body2D::SetAutoMass(bool aAutoMass) {
    _autoMass = aAutoMass;
    ApplyMass();
    return *this;
}

// Takes the origin's share off again: with the numbers at ApplyMass, 6 - 4 * 1 = 2.
float Body2D::Inertia() const { return _body->GetInertia() - _body->GetMass() * b2Dot(_body->GetLocalCenter(), _body->GetLocalCenter()); }
Vec2 Body2D::WorldCenterOfMass() const { return FromB2(_body->GetWorldCenter()); }
float Body2D::LinearDrag() const { return _body->GetLinearDamping(); }

Body2D& Body2D::SetLinearDrag(float aDrag) {
    // A bad drag becomes 0 here, whereas a non-finite gravity scale leaves the old one in place.
    _body->SetLinearDamping(NonNegative(aDrag));
    return *this;
}

float Body2D::AngularDrag() const { return _body->GetAngularDamping(); }

Body2D& Body2D::SetAngularDrag(float aDrag) {
    _body->SetAngularDamping(NonNegative(aDrag));
    return *this;
}

float Body2D::GravityScale() const { return _body->GetGravityScale(); }

Body2D& Body2D::SetGravityScale(float aScale) {
    if (std::isfinite(aScale)) {
        _body->SetGravityScale(aScale);
    }
    return *this;
}

bool Body2D::FreezeRotation() const { return _body->IsFixedRotation(); }

Body2D& Body2D::SetFreezeRotation(bool aFreeze) {
    _body->SetFixedRotation(aFreeze);
    // Changing the flag makes Box2D recompute the mass data, so the chosen mass has to be put
    // back.
    ApplyMass();
    return *this;
}

bool Body2D::Simulated() const { return _body->IsEnabled(); }

Body2D& Body2D::SetSimulated(bool aSimulated) {
    if (aSimulated != _body->IsEnabled()) {
        _body->SetEnabled(aSimulated);
        _world->FlushIfIdle();
    }
    return *this;
}

bool Body2D::IsAwake() const { return _body->IsAwake(); }

Body2D& Body2D::WakeUp() {
    _body->SetAwake(true);
    return *this;
}

Body2D& Body2D::Sleep() {
    _body->SetAwake(false);
    return *this;
}

// An impulse changes the velocity at once, so 10 on a mass of 2 adds 5 units per second; a force
// builds up until the next step. The true passed to the solver wakes a sleeping body, which would
// otherwise ignore the push.
Body2D& Body2D::AddForce(Vec2 aForce, ForceMode2D aMode) {
    if (!IsFinite(aForce)) {
        return *this;
    }
    if (aMode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulseToCenter(PhysicsDetail::ToB2(aForce), true);
    } else {
        _body->ApplyForceToCenter(PhysicsDetail::ToB2(aForce), true);
    }
    return *this;
}

// Away from the centre of mass the push also turns the body.
Body2D& Body2D::AddForceAtPosition(Vec2 aForce, Vec2 aWorldPoint, ForceMode2D aMode) {
    if (!IsFinite(aForce) || !IsFinite(aWorldPoint)) {
        return *this;
    }
    if (aMode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulse(PhysicsDetail::ToB2(aForce), PhysicsDetail::ToB2(aWorldPoint), true);
    } else {
        _body->ApplyForce(PhysicsDetail::ToB2(aForce), PhysicsDetail::ToB2(aWorldPoint), true);
    }
    return *this;
}

// Torque goes to the solver unconverted; unlike angular velocity it has no degrees in it.
Body2D& Body2D::AddTorque(float aTorque, ForceMode2D aMode) {
    if (!std::isfinite(aTorque)) {
        return *this;
    }
    if (aMode == ForceMode2D::Impulse) {
        _body->ApplyAngularImpulse(aTorque, true);
    } else {
        _body->ApplyTorque(aTorque, true);
    }
    return *this;
}

// Includes the part due to spin, so it differs from Velocity for points away from the centre of
// mass of a turning body.
Vec2 Body2D::GetPointVelocity(Vec2 aWorldPoint) const {
    return FromB2(_body->GetLinearVelocityFromWorldPoint(PhysicsDetail::ToB2(aWorldPoint)));
}
Vec2 Body2D::GetWorldPoint(Vec2 aLocalPoint) const { return FromB2(_body->GetWorldPoint(PhysicsDetail::ToB2(aLocalPoint))); }
Vec2 Body2D::GetLocalPoint(Vec2 aWorldPoint) const { return FromB2(_body->GetLocalPoint(PhysicsDetail::ToB2(aWorldPoint))); }
// Only rotates, where GetWorldPoint also shifts. For a body at (5, 0) turned by 90 degrees, local
// (1, 0) is the point (5, 1) but the vector (0, 1).
Vec2 Body2D::GetWorldVector(Vec2 aLocalVector) const { return FromB2(_body->GetWorldVector(PhysicsDetail::ToB2(aLocalVector))); }

} // namespace Platform
