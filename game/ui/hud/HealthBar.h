#pragma once
#include "game/ui/base/UIElement.h"
#include "platform/core/Curve.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class SpriteWidget;
}

namespace Vexmire {

/// Which bar template a bar is made from.
enum class HealthBarKind { Boss = 0 };

inline const Platform::EnumInfo& DescribeEnum(HealthBarKind) {
    static const auto info = Platform::EnumInfo::Make<HealthBarKind>("HealthBarKind", {{"Boss", HealthBarKind::Boss}});
    return info;
}

/// A health bar that hangs over a thing in the world. It shows two fills: the new fill jumps to
/// the value at once, the old fill follows it over `fillDuration` on scaled game time, so a loss
/// shows as a shrinking strip.
class HealthBar : public UIElement {
public:
    // --- designer fields ---
    HealthBarKind kind = HealthBarKind::Boss;
    float fillDuration = 0.25f; // seconds the old fill takes to follow
    Platform::Curve fillCurve;  // easing of the old fill; linear when it has no keys
    Platform::Ref<Platform::SpriteWidget> oldFill;
    Platform::Ref<Platform::SpriteWidget> newFill;
    bool dontShowIfFull = false; // hidden until the value first changes

    /// The world point the bar hangs at; setting it moves the bar to that point's UI position.
    [[nodiscard]] const Platform::Vec3& WorldPosition() const { return _worldPosition; }
    void SetWorldPosition(const Platform::Vec3& aPosition);
    [[nodiscard]] Platform::Vec3 Position();
    void SetPosition(const Platform::Vec3& aPosition);

    [[nodiscard]] float Value() const { return _value; }
    /// Clamped to 0..1; the same value again changes nothing.
    void SetValue(float aValue);
    /// The value the old fill shows now.
    [[nodiscard]] float VisualValue() const { return _visualValue; }
    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }
    /// The value the running follow started from.
    [[nodiscard]] float PreviousValue() const { return _prevValue; }

    /// Activates the bar and plays its Show animation, when inactive.
    void Show();
    /// Plays the Hide animation and deactivates the bar at its end, when active.
    void Hide();
    /// Frees the bar for the next request.
    void Release() { _isAvail = true; }
    /// Full again, with no follow running.
    void Reset();
    [[nodiscard]] bool IsAvail() const { return _isAvail; }
    void SetAvail(bool aAvail) { _isAvail = aAvail; }

    /// The local position under a screen-centred parent of the UI point that shows a world point.
    [[nodiscard]] static Platform::Vec3 UIPosition(const Platform::Vec3& aWorld);

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<HealthBar>& aType);

private:
    void UpdateFills();

    Platform::Vec3 _worldPosition;
    float _value = 1.0f;
    float _visualValue = 1.0f;
    float _prevValue = 1.0f;
    float _time = 0.0f;
    bool _isAnimate = false;
    bool _isAvail = false;
};

} // namespace Vexmire
