#pragma once
#include <memory>
#include <vector>

#include "game/level/RopeLayout.h"
#include "platform/assets/Template.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

/// A decorative rope: sprite segments laid along a Bézier curve at authoring time, without
/// physics. During play it does nothing.
class CurveRope : public Platform::SceneComponent {
public:
    SegmentSelectionMode segmentsMode = SegmentSelectionMode::RoundRobin;
    bool enableSorting = false;
    SegmentSortMode segmentsSortMode = SegmentSortMode::RoundRobin;
    int sortOffset = 0;
    float overlapFactor = 0.0f;
    std::vector<std::shared_ptr<Platform::Template>> segments;
    /// Start, start tangent, end tangent and end, in local space.
    std::vector<Platform::Vec2> points{{0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, -0.5f}, {0.0f, -1.0f}};
    std::vector<Platform::Vec2> curve; // the sampled curve, local space

    /// The four points in world space (the object's position added or removed).
    [[nodiscard]] Platform::Vec2 StartPos() const { return World(0); }
    void SetStartPos(const Platform::Vec2& aValue) { SetWorld(0, aValue); }
    [[nodiscard]] Platform::Vec2 StartTan() const { return World(1); }
    void SetStartTan(const Platform::Vec2& aValue) { SetWorld(1, aValue); }
    [[nodiscard]] Platform::Vec2 EndTan() const { return World(2); }
    void SetEndTan(const Platform::Vec2& aValue) { SetWorld(2, aValue); }
    [[nodiscard]] Platform::Vec2 EndPos() const { return World(3); }
    void SetEndPos(const Platform::Vec2& aValue) { SetWorld(3, aValue); }

    /// 21 points of the Bézier curve over aKeys (see RopeLayout::BezierCurve).
    [[nodiscard]] static std::vector<Platform::Vec2> GetBezierCurve(const std::vector<Platform::Vec2>& aKeys) {
        return RopeLayout::BezierCurve(aKeys);
    }
    /// Authoring time: a straight vertical rope, sampled and built.
    void ResetVertical();
    /// Authoring time: a hanging loop, sampled and built.
    void ResetCurve();
    /// Authoring time: destroys the children and lays segments "Segment_1" … along `curve`.
    void UpdateRope();
    /// The templates of the built segments, in child order (filled by `UpdateRope`).
    [[nodiscard]] const std::vector<int>& BuiltTemplates() const { return _builtTemplates; }

    static void Describe(Platform::TypeBuilder<CurveRope>& aType);

private:
    [[nodiscard]] Platform::Vec2 World(size_t aIndex) const;
    void SetWorld(size_t aIndex, const Platform::Vec2& aValue);

    std::vector<int> _builtTemplates;
};

/// A spring chain moving a row of bone transforms every frame: a dangling rope or tail drawn by
/// a skeleton. Point 0 follows the object; each next point is pulled toward the one before and
/// down by `weight`, then put back at `length` from it.
class CustomRope : public Platform::SceneComponent {
public:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
        float speedX = 0.0f;
        float speedY = 0.0f;
    };

    int count = 60;
    float length = 10.0f;
    float weight = 10.0f;
    float accelerate = 0.1f;
    float decaySpeed = 0.8f;
    float coef = 10.0f;
    std::vector<Platform::Ref<Platform::Transform>> bones; // at least `count`; a shorter list moves only the bones it has

    /// `count` points at (20·i, 200), at rest.
    void OnWake() override;
    void OnFrame() override;
    /// One step of aDeltaTime seconds.
    void Step(float aDeltaTime);
    [[nodiscard]] const std::vector<Point>& Points() const { return _points; }

    static void Describe(Platform::TypeBuilder<CustomRope>& aType);

private:
    std::vector<Point> _points;
};

} // namespace Vexmire
