/*
 * Turns a bone's local pose into a 2x2 matrix and a position in skeleton space, and converts
 * points and angles between the two spaces. The conversions and world getters read the cached
 * result, so changes to the local pose show only after UpdateWorldTransform has run, parent before
 * child.
 */
#include "platform/skeleton/Bone.h"

#include <cmath>
#include <numbers>

#include "platform/skeleton/Skeleton.h"

namespace Platform {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;
} // namespace

Bone::Bone(const BoneData& aData, Skeleton& aSkeleton, Bone* aParent) : _data(&aData), _skeleton(&aSkeleton), _parent(aParent) {
    SetToSetupPose();
}

void Bone::SetToSetupPose() {
    X = _data->X;
    Y = _data->Y;
    Rotation = _data->Rotation;
    ScaleX = _data->ScaleX;
    ScaleY = _data->ScaleY;
}

void Bone::UpdateWorldTransform() {
    const float radians = Rotation * DegToRad;
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    // Rotation times scale: (la, lc) is the bone's x axis and (lb, ld) its y axis, each stretched
    // by its own scale.
    const float la = cosR * ScaleX;
    const float lb = -sinR * ScaleY;
    const float lc = sinR * ScaleX;
    const float ld = cosR * ScaleY;
    if (_parent == nullptr) {
        // The skeleton's own scale mirrors the whole rig; its position places it.
        const float sx = _skeleton->ScaleX;
        const float sy = _skeleton->ScaleY;
        _a = la * sx;
        _b = lb * sx;
        _c = lc * sy;
        _d = ld * sy;
        // With X = 10, a skeleton scale of -1 and a skeleton X of 100, the root lands at 90.
        _worldX = X * sx + _skeleton->X;
        _worldY = Y * sy + _skeleton->Y;
        return;
    }
    const Bone& p = *_parent;
    _worldX = p._a * X + p._b * Y + p._worldX;
    _worldY = p._c * X + p._d * Y + p._worldY;
    _a = p._a * la + p._b * lc;
    _b = p._a * lb + p._b * ld;
    _c = p._c * la + p._d * lc;
    _d = p._c * lb + p._d * ld;
}

float Bone::WorldRotationX() const { return std::atan2(_c, _a) * RadToDeg; }
float Bone::WorldScaleX() const { return std::sqrt(_a * _a + _c * _c); }
float Bone::WorldScaleY() const { return std::sqrt(_b * _b + _d * _d); }

Vec2 Bone::LocalToWorld(Vec2 aLocal) const { return {aLocal.x * _a + aLocal.y * _b + _worldX, aLocal.x * _c + aLocal.y * _d + _worldY}; }

Vec2 Bone::WorldToLocal(Vec2 aWorld) const {
    const float det = _a * _d - _b * _c;
    // A bone with a zero scale on itself or an ancestor has no inverse, so a default point is
    // returned instead of dividing by zero.
    if (std::abs(det) < 1e-12f) {
        return {};
    }
    const float x = aWorld.x - _worldX;
    const float y = aWorld.y - _worldY;
    return {(x * _d - y * _b) / det, (y * _a - x * _c) / det};
}

float Bone::WorldToLocalRotation(float aWorldDegrees) const {
    const float radians = aWorldDegrees * DegToRad;
    // The bone's position is added because WorldToLocal subtracts it again, leaving just the
    // direction. For an unscaled bone turned 90 degrees, a world angle of 90 comes out as 0.
    const Vec2 local = WorldToLocal(Vec2(_worldX + std::cos(radians), _worldY + std::sin(radians)));
    return std::atan2(local.y, local.x) * RadToDeg;
}

} // namespace Platform
