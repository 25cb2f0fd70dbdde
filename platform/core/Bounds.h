#pragma once
#include "platform/core/Vec3.h"

namespace Platform {

/// An axis-aligned box by centre and extents (half the size), as renderers and colliders report it.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Bounds() = default;
    /// aSize is the full size; extents are half of it.
    constexpr Bounds(const Vec3& aCenter, const Vec3& aSize) : center(aCenter), extents(aSize * 0.5f) {}

    [[nodiscard]] static constexpr Bounds FromMinMax(const Vec3& aMin, const Vec3& aMax) { return {(aMin + aMax) * 0.5f, aMax - aMin}; }

    [[nodiscard]] constexpr Vec3 Size() const { return extents * 2.0f; }
    [[nodiscard]] constexpr Vec3 Min() const { return center - extents; }
    [[nodiscard]] constexpr Vec3 Max() const { return center + extents; }
    constexpr Bounds& SetMinMax(const Vec3& aMin, const Vec3& aMax) {
        extents = (aMax - aMin) * 0.5f;
        center = aMin + extents;
        return *this;
    }
    constexpr Bounds& SetSize(const Vec3& aSize) {
        extents = aSize * 0.5f;
        return *this;
    }

    /// Grows the box to include the point, or the other box.
    constexpr Bounds& Encapsulate(const Vec3& aPoint) { return SetMinMax(Vec3::Min(Min(), aPoint), Vec3::Max(Max(), aPoint)); }
    constexpr Bounds& Encapsulate(const Bounds& aOther) {
        Encapsulate(aOther.Min());
        return Encapsulate(aOther.Max());
    }
    /// Grows the full size by aAmount on every axis (the extents by half of it).
    constexpr Bounds& Expand(float aAmount) {
        extents += Vec3(aAmount, aAmount, aAmount) * 0.5f;
        return *this;
    }

    /// Inside or on the surface.
    [[nodiscard]] constexpr bool Contains(const Vec3& aPoint) const {
        const Vec3 min = Min();
        const Vec3 max = Max();
        return aPoint.x >= min.x && aPoint.x <= max.x && aPoint.y >= min.y && aPoint.y <= max.y && aPoint.z >= min.z && aPoint.z <= max.z;
    }
    /// True when the boxes touch or overlap.
    [[nodiscard]] constexpr bool Intersects(const Bounds& aOther) const {
        const Vec3 aMin = Min();
        const Vec3 aMax = Max();
        const Vec3 bMin = aOther.Min();
        const Vec3 bMax = aOther.Max();
        return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z && aMax.z >= bMin.z;
    }
    /// The point of the box nearest to aPoint (aPoint itself when inside).
    [[nodiscard]] constexpr Vec3 ClosestPoint(const Vec3& aPoint) const { return Vec3::Max(Min(), Vec3::Min(Max(), aPoint)); }
    [[nodiscard]] constexpr float SqrDistance(const Vec3& aPoint) const { return (ClosestPoint(aPoint) - aPoint).SqrLength(); }
    /// Distance along the ray to the box, or a negative value when the ray misses. aDirection need not be unit length;
    /// the distance is in multiples of it. A ray starting inside hits at 0.
    [[nodiscard]] float IntersectRay(const Vec3& aOrigin, const Vec3& aDirection) const;
};

constexpr bool operator==(const Bounds& aA, const Bounds& aB) { return aA.center == aB.center && aA.extents == aB.extents; }
constexpr bool operator!=(const Bounds& aA, const Bounds& aB) { return !(aA == aB); }

} // namespace Platform
