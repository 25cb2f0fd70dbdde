#pragma once
#include "platform/camera2d/CameraExtension2D.h"

namespace Platform {

/// Shifts the follow camera towards the pointer (or an aiming stick's cursor): a cursor at the
/// screen's edge pushes by the maximum influence, one at the centre not at all; the shift
/// follows smoothly and never exceeds the maxima.
class CameraPointerInfluence2D : public CameraExtension2D {
public:
    float maxHorizontalInfluence = 0.0f; // world units, >= 0
    float maxVerticalInfluence = 0.0f;
    float influenceSmoothness = 0.2f; // seconds; 0 snaps
    Vec2 screenSize{1280.0f, 720.0f}; // pixels

    /// The cursor in screen pixels (origin bottom-left).
    CameraPointerInfluence2D& SetCursorPosition(Vec2 aScreenPoint) {
        _cursor = aScreenPoint;
        return *this;
    }
    [[nodiscard]] Vec2 CursorPosition() const { return _cursor; }
    [[nodiscard]] Vec2 Influence() const { return _influence; }

    Vec2 AdjustTarget(float aDeltaTime, Vec2 aTargetPoint) override;
    void ResetExtension() override { _influence = {}; }

    static void Describe(TypeBuilder<CameraPointerInfluence2D>& aType);

private:
    Vec2 _cursor{640.0f, 360.0f};
    Vec2 _influence;
};

} // namespace Platform
