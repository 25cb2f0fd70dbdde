#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Vec2.h"

namespace Platform {

class Body2D;
class Collider2D;
class Joint2D;

/// How a body moves: dynamic bodies react to forces and contacts, kinematic ones move only by
/// their velocity, static ones never move.
enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Force applies over the step (scaled by the step time, N); Impulse changes the velocity at once (N·s).
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// One hit of a ray cast. `Collider` is never null in a filled hit.
struct RaycastHit2D {
    Collider2D* Collider = nullptr; // not owned; valid until the collider is destroyed
    Vec2 Point;                     // world point where the ray meets the collider's surface
    Vec2 Normal;                    // surface normal at Point, unit length, against the ray
    float Distance = 0.0f;          // from the ray's origin to Point, world units
    float Fraction = 0.0f;          // Distance / the ray's length (0 for an infinite ray)

    /// The body the hit collider is attached to; null for a collider without a body.
    [[nodiscard]] Body2D* Rigidbody() const;
    explicit operator bool() const { return Collider != nullptr; }
};

/// One point of a collision as seen by the receiving side.
struct ContactPoint2D {
    Vec2 Point;                     // world point
    Vec2 Normal;                    // unit normal pointing from the other collider towards the own one
    float Separation = 0.0f;        // negative while overlapping, world units
    Collider2D* Collider = nullptr; // the other collider
    Collider2D* OwnCollider = nullptr;
};

/// A collision begin or end as seen by one side. Pointers are valid for the duration of the
/// callback only.
struct Collision2D {
    Collider2D* Collider = nullptr;    // the other collider
    Collider2D* OwnCollider = nullptr; // the receiver's collider
    Body2D* Body = nullptr;            // the other collider's body, null for a body-less collider
    Body2D* OwnBody = nullptr;
    /// The other body's velocity minus the own body's at the moment the contact began, world
    /// units per second (a body-less collider counts as still).
    Vec2 RelativeVelocity;
    int ContactCount = 0; // 0..2; 0 for ends
    std::array<ContactPoint2D, 2> Contacts{};

    [[nodiscard]] const ContactPoint2D* FirstContact() const { return ContactCount > 0 ? &Contacts[0] : nullptr; }
};

} // namespace Platform
