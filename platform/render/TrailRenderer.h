#pragma once
#include "platform/core/Curve.h"
#include "platform/core/Gradient.h"
#include "platform/render/LineGeometry.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailPath.h"

namespace Platform {

/// The path its object leaves behind, thinning and fading from the object to the tail. The
/// path advances in the frame's particles-and-trails step.
class TrailRenderer : public Renderer {
public:
    float time = 1.0f;              // seconds a point of the trail lives
    float minVertexDistance = 0.1f; // world units between points
    float startWidth = 0.2f;        // at the object
    float endWidth = 0.0f;          // at the tail
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    bool emitting = true;         // off: no new points, the trail shrinks away
    float widthMultiplier = 1.0f; // scales both widths (or the width curve)
    Curve widthCurve;             // width from the object (0) to the tail (1); no keys: startWidth to endWidth
    Gradient colorGradient;       // colour from the object to the tail; no keys: startColor to endColor

    /// Forgets the path.
    void Clear() { _path.Clear(); }
    [[nodiscard]] const TrailPath& Path() const { return _path; }
    /// The widths and colours the path is drawn with, from the object to the tail.
    [[nodiscard]] LineStyle Style() const;
    /// Moves the path on to where the object is at aNow (seconds of game time).
    void Advance(float aNow);

    [[nodiscard]] static const std::vector<TrailRenderer*>& AllTrails();
    void OnSwitchOn() override;
    void OnSwitchOff() override;
    void Collect(const Camera& aCamera, RenderQueue& aQueue) override;
    static void Describe(TypeBuilder<TrailRenderer>& aType);

private:
    TrailPath _path;
    float _now = 0;
};

} // namespace Platform
