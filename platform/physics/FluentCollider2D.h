/*
 * Repeats the collider's common setters with a return type of the concrete shape, using the
 * curiously recurring template pattern. Each one forwards to the Collider2D version, then Self
 * casts the object back to TSelf.
 */
#pragma once
#include <string>
#include <utility>

#include "platform/physics/Collider2D.h"

namespace Platform {

/// Gives a collider shape the common setters returning the shape itself, so a chain like
/// `CreateBoxCollider(…).SetLayer(3).SetSize(…)` keeps its type.
template <class TSelf>
class FluentCollider2D : public Collider2D {
public:
    // These hide the base setters rather than override them: a call through a Collider2D reference
    // has the same effect but returns Collider2D.
    TSelf& SetName(std::string aName) { return Self(Collider2D::SetName(std::move(aName))); }
    TSelf& SetTarget(ContactHandler2D* aTarget) { return Self(Collider2D::SetTarget(aTarget)); }
    TSelf& SetTrigger(bool aTrigger) { return Self(Collider2D::SetTrigger(aTrigger)); }
    TSelf& SetEnabled(bool aEnabled) { return Self(Collider2D::SetEnabled(aEnabled)); }
    TSelf& SetLayer(int aLayer) { return Self(Collider2D::SetLayer(aLayer)); }
    TSelf& SetOffset(Vec2 aOffset) { return Self(Collider2D::SetOffset(aOffset)); }
    TSelf& SetFriction(float aFriction) { return Self(Collider2D::SetFriction(aFriction)); }
    TSelf& SetBounciness(float aBounciness) { return Self(Collider2D::SetBounciness(aBounciness)); }
    TSelf& SetLocalPose(Vec2 aPosition, float aDegrees) { return Self(Collider2D::SetLocalPose(aPosition, aDegrees)); }
    TSelf& SetWorldPose(Vec2 aPosition, float aDegrees) { return Self(Collider2D::SetWorldPose(aPosition, aDegrees)); }

protected:
    using Collider2D::Collider2D;

private:
    // The parameter is ignored; it lets the base call run as the argument. The cast is valid only
    // if TSelf itself derives from FluentCollider2D<TSelf>.
    TSelf& Self(Collider2D&) { return static_cast<TSelf&>(*this); }
};

} // namespace Platform
