#pragma once
// Used only inside platform/physics: conversions between our types and the solver's.
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "platform/core/Vec2.h"

namespace Platform::PhysicsDetail {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

inline b2Vec2 ToB2(Vec2 aV) { return {aV.x, aV.y}; }
inline Vec2 FromB2(const b2Vec2& aV) { return {aV.x, aV.y}; }

template <typename T>
T* FromUserData(uintptr_t aPointer) {
    return reinterpret_cast<T*>(aPointer);
}

inline bool IsFinite(Vec2 aV) { return std::isfinite(aV.x) && std::isfinite(aV.y); }

/// Fills the two bodies of a joint definition and their anchors, given in world space.
template <class TDef>
void LinkBodies(TDef& aDef, b2Body& aA, Vec2 aWorldAnchorA, b2Body& aB, Vec2 aWorldAnchorB) {
    aDef.bodyA = &aA;
    aDef.bodyB = &aB;
    aDef.localAnchorA = aA.GetLocalPoint(ToB2(aWorldAnchorA));
    aDef.localAnchorB = aB.GetLocalPoint(ToB2(aWorldAnchorB));
}

} // namespace Platform::PhysicsDetail
