#pragma once
#include "platform/core/Vec2.h"
#include "platform/skeleton/BoneData.h"

namespace Platform {

class Skeleton;

/// A bone of a live skeleton: its current local pose and, after UpdateWorldTransform, its place
/// in skeleton space (the skeleton's position, scale and mirroring included).
class Bone {
public:
    Bone(const BoneData& aData, Skeleton& aSkeleton, Bone* aParent);

    [[nodiscard]] const BoneData& Data() const { return *_data; }
    [[nodiscard]] const std::string& Name() const { return _data->Name; }
    [[nodiscard]] Bone* Parent() const { return _parent; }
    [[nodiscard]] Skeleton& OwnerSkeleton() const { return *_skeleton; }

    // Local pose relative to the parent (rig units, degrees).
    float X = 0.0f;
    float Y = 0.0f;
    float Rotation = 0.0f;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    void SetToSetupPose();
    /// Computes the world transform from the parent's (which must be current).
    void UpdateWorldTransform();

    [[nodiscard]] float WorldX() const { return _worldX; }
    [[nodiscard]] float WorldY() const { return _worldY; }
    [[nodiscard]] Vec2 WorldPosition() const { return {_worldX, _worldY}; }
    /// The world matrix columns: x axis (A, C), y axis (B, D).
    [[nodiscard]] float A() const { return _a; }
    [[nodiscard]] float B() const { return _b; }
    [[nodiscard]] float C() const { return _c; }
    [[nodiscard]] float D() const { return _d; }
    /// Direction of the bone's x axis in skeleton space, degrees.
    [[nodiscard]] float WorldRotationX() const;
    [[nodiscard]] float WorldScaleX() const;
    [[nodiscard]] float WorldScaleY() const;

    [[nodiscard]] Vec2 LocalToWorld(Vec2 aLocal) const;
    [[nodiscard]] Vec2 WorldToLocal(Vec2 aWorld) const;
    /// Turns a skeleton-space direction angle into one relative to this bone, degrees.
    [[nodiscard]] float WorldToLocalRotation(float aWorldDegrees) const;

private:
    const BoneData* _data;
    Skeleton* _skeleton;
    Bone* _parent;
    float _a = 1.0f, _b = 0.0f, _c = 0.0f, _d = 1.0f;
    float _worldX = 0.0f, _worldY = 0.0f;
};

} // namespace Platform
