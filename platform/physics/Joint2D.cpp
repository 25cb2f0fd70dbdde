/*
 * Manages the life of a native Box2D joint between a body and either a second body or the world's
 * ground body. Most setters store a value and call Rebuild, which destroys the native joint and
 * asks the subclass's Build for a new one. The connected anchor is in the connected body's space,
 * or in world space without one, and two flags decide whether it is derived or kept. Disabling or
 * breaking destroys the native joint but keeps the settings, so enabling can build it again.
 */
#include "platform/physics/Joint2D.h"

#include <cmath>

#include "platform/core/LogSink.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

using namespace PhysicsDetail;

// A self-connection is turned into null before anything is built, since Box2D joints need two
// different bodies. No native joint is made here.
Joint2D::Joint2D(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected, uint32_t aId)
    : _world(&aWorld), _bodyRef(&aBody), _connected(aConnected == &aBody ? nullptr : aConnected), _id(aId) {
    if (aConnected == &aBody) {
        LogSink::Write(LogSeverity::Warning,
                       "[Joint2D] A joint of `" + aBody.Name() + "` cannot connect the body to itself; hung on the world");
    }
}

Joint2D::~Joint2D() = default;

b2Body* Joint2D::ConnectedNative() const { return _connected != nullptr ? _connected->Native() : _world->GroundBody(); }

// May be called repeatedly; the pointer is cleared so nothing uses the freed joint.
void Joint2D::DestroyNative() {
    if (_joint != nullptr) {
        _world->Native().DestroyJoint(_joint);
        _joint = nullptr;
    }
}

void Joint2D::Rebuild() {
    if (!_alive) {
        return;
    }
    if (_world->IsLocked()) {
        LogSink::Write(LogSeverity::Warning,
                       "[Joint2D] Joint of `" + _bodyRef->Name() + "` changed during the physics step; change ignored");
        return;
    }
    DestroyNative();
    if (!_enabled) {
        return;
    }
    const Vec2 worldAnchor = _bodyRef->GetWorldPoint(_anchor);
    // Derived once, then kept, so later rebuilds do not move it with the bodies. If the anchor
    // lands at world (4, 0) and the unrotated connected body is at (1, 0), the stored value is (3,
    // 0).
    if (_autoConnectedAnchor && !_connectedAnchorSet) {
        _connectedAnchor = _connected != nullptr ? _connected->GetLocalPoint(worldAnchor) : worldAnchor;
        _connectedAnchorSet = true;
    }
    const Vec2 worldConnected = _connected != nullptr ? _connected->GetWorldPoint(_connectedAnchor) : _connectedAnchor;
    _joint = Build(_world->Native(), *ConnectedNative(), *_bodyRef->Native(), worldAnchor, worldConnected);
    if (_joint != nullptr) {
        // Lets code that holds only the native joint find this object again.
        _joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    }
}

// Leaves the joint disabled as well, so a later Rebuild does not revive it; SetEnabled(true)
// clears the broken mark and builds it.
void Joint2D::Break() {
    DestroyNative();
    _enabled = false;
    _broken = true;
}

void Joint2D::DetachConnected() {
    if (_connected == nullptr) {
        return;
    }
    // Converted to world space while the body pointer is still set, so the joint stays hung at the
    // same spot once it is tied to the ground.
    _connectedAnchor = _connected->GetWorldPoint(_connectedAnchor);
    _connected = nullptr;
    Rebuild();
}

// Null hangs the joint on the world. Clearing the flag makes an automatic anchor be derived for
// the new body; a manual one keeps its numbers, now read in the new body's space.
Joint2D& Joint2D::SetConnectedBody(Body2D* aBody) {
    if (aBody == _bodyRef) {
        LogSink::Write(LogSeverity::Warning, "[Joint2D] A joint of `" + _bodyRef->Name() + "` cannot connect the body to itself; ignored");
        return *this;
    }
    if (aBody != _connected) {
        _connected = aBody;
        _connectedAnchorSet = false;
        Rebuild();
    }
    return *this;
}

Joint2D& Joint2D::SetAnchor(Vec2 aLocalAnchor) {
    if (IsFinite(aLocalAnchor)) {
        _anchor = aLocalAnchor;
        // In automatic mode this forces a new derivation from the moved anchor; a manually set
        // connected anchor stays.
        _connectedAnchorSet = _connectedAnchorSet && !_autoConnectedAnchor;
        Rebuild();
    }
    return *this;
}

// Setting the anchor by hand also ends automatic mode; otherwise the next anchor change would
// overwrite it.
Joint2D& Joint2D::SetConnectedAnchor(Vec2 aAnchor) {
    if (IsFinite(aAnchor)) {
        _connectedAnchor = aAnchor;
        _autoConnectedAnchor = false;
        _connectedAnchorSet = true;
        Rebuild();
    }
    return *this;
}

Joint2D& Joint2D::SetAutoConfigureConnectedAnchor(bool aAuto) {
    if (aAuto != _autoConnectedAnchor) {
        _autoConnectedAnchor = aAuto;
        // Switching to manual keeps the current value, while switching to automatic marks it for
        // derivation in the Rebuild below.
        _connectedAnchorSet = !aAuto;
        Rebuild();
    }
    return *this;
}

Joint2D& Joint2D::SetEnableCollision(bool aCollide) {
    if (aCollide != _collideConnected) {
        _collideConnected = aCollide;
        Rebuild();
    }
    return *this;
}

// NaN and negative values mean unbreakable, stored as infinity, while 0 is kept as a real
// threshold. The native joint knows nothing of it, so no rebuild is needed.
Joint2D& Joint2D::SetBreakForce(float aForce) {
    _breakForce = std::isnan(aForce) || aForce < 0.0f ? std::numeric_limits<float>::infinity() : aForce;
    return *this;
}

Joint2D& Joint2D::SetBreakTorque(float aTorque) {
    _breakTorque = std::isnan(aTorque) || aTorque < 0.0f ? std::numeric_limits<float>::infinity() : aTorque;
    return *this;
}

Joint2D& Joint2D::SetEnabled(bool aEnabled) {
    if (aEnabled == _enabled) {
        return *this;
    }
    _enabled = aEnabled;
    if (aEnabled) {
        _broken = false;
        Rebuild();
    } else {
        DestroyNative();
    }
    _world->FlushIfIdle();
    return *this;
}

// Box2D turns the last step's impulse into a force by multiplying with the inverse step: an
// impulse of 0.5 over 0.02 s gives 25. Without a joint or a completed step the result is zero,
// which also avoids dividing by 0.
Vec2 Joint2D::ReactionForce() const {
    const float step = _world->LastStepTime();
    return _joint != nullptr && step > 0.0f ? FromB2(_joint->GetReactionForce(1.0f / step)) : Vec2();
}

float Joint2D::ReactionTorque() const {
    const float step = _world->LastStepTime();
    return _joint != nullptr && step > 0.0f ? _joint->GetReactionTorque(1.0f / step) : 0.0f;
}

Vec2 Joint2D::WorldAnchor() const { return _bodyRef->GetWorldPoint(_anchor); }

Vec2 Joint2D::WorldConnectedAnchor() const {
    return _connected != nullptr ? _connected->GetWorldPoint(_connectedAnchor) : _connectedAnchor;
}

} // namespace Platform
