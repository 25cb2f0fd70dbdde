#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

class Transform;

/// One thing the camera follows: its weight on each axis and an offset from its position.
struct CameraTarget2D {
    Ref<Transform> target;
    float horizontalInfluence = 1.0f; // 0..1 (any weight >= 0 works)
    float verticalInfluence = 1.0f;
    Vec2 offset; // world units
    // Influences fade in (or out, before removal) over a transition time.
    float targetHorizontal = 1.0f;
    float targetVertical = 1.0f;
    float transitionLeft = 0.0f; // seconds
    bool removing = false;
};

/// When the follow camera moves: after every frame by itself, or only when `Move` is called.
enum class CameraUpdate2D { AfterFrame = 0, Manual = 1 };

inline const EnumInfo& DescribeEnum(CameraUpdate2D) {
    static const auto info =
        EnumInfo::Make<CameraUpdate2D>("CameraUpdate2D", {{"AfterFrame", CameraUpdate2D::AfterFrame}, {"Manual", CameraUpdate2D::Manual}});
    return info;
}

/// The camera-follow component: moves its object (the camera) in x and y towards the weighted
/// centre of its targets, smoothed on each axis, shifted by its extensions (pointer influence,
/// forward focus). Its depth (z) is left alone. The first one to wake is `Instance()`.
class CameraFollow2D : public SceneComponent {
public:
    float horizontalSmoothness = 0.15f; // seconds to close most of the gap; 0 snaps
    float verticalSmoothness = 0.15f;
    CameraUpdate2D updateMode = CameraUpdate2D::AfterFrame;
    /// The view size the follow started from in a level (world units); 0 when none is set. The
    /// way back to the menu scene puts it back to 0.
    float startSize = 0.0f;

    /// The active follow camera, or null.
    [[nodiscard]] static CameraFollow2D* Instance();

    /// Adds (or updates) a target; with aDuration > 0 its influences grow from 0 over that time.
    CameraFollow2D& AddTarget(Transform& aTarget, float aHorizontalInfluence = 1.0f, float aVerticalInfluence = 1.0f,
                              float aDuration = 0.0f, Vec2 aOffset = {});
    /// Removes a target; with aDuration > 0 its influence fades out first.
    CameraFollow2D& RemoveTarget(const Transform& aTarget, float aDuration = 0.0f);
    CameraFollow2D& RemoveAllTargets(float aDuration = 0.0f);
    [[nodiscard]] const std::vector<CameraTarget2D>& Targets() const { return _targets; }
    /// The weighted centre of the targets plus their offsets; the camera's own position without any.
    [[nodiscard]] Vec2 TargetsMidPoint() const;

    /// Advances the follow by aDeltaTime seconds.
    void Move(float aDeltaTime);
    /// Jumps to the targets at once (aCenterOnTargets), forgetting smoothing (aResetSize) and the
    /// extensions' offsets (aResetExtensions).
    void Reset(bool aCenterOnTargets = true, bool aResetSize = true, bool aResetExtensions = true);

    /// Where the camera is (x, y).
    [[nodiscard]] Vec2 Position() const;

    void OnWake() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;

    static void Describe(TypeBuilder<CameraFollow2D>& aType);

private:
    void AdvanceTransitions(float aDeltaTime);

    std::vector<CameraTarget2D> _targets;
    Vec2 _extensionOffset;
};

} // namespace Platform
