#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/KelEvent.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/ui/PointerHandler.h"

namespace Kelmont::Tweening {
class KelTween;
class KelTweenVector3;
} // namespace Kelmont::Tweening

namespace Platform {
class SpriteWidget;
class Transform;
} // namespace Platform

namespace Vexmire {

class ResizeScreenHandler;
struct SettingsBox;

/// One virtual stick of the touch controls: a ring, a knob and a touch area (the widget and UI
/// collider on the stick's own object). One finger's press and drag becomes a two-axis output in
/// [-1, 1]; the knob springs back when released; a magnetable press brings `container` under the
/// finger; held at its rim the stick fires, pushed upwards it jumps. Its home is `StickOffset`,
/// where the return home tweens the stick's widget on game time.
class TouchStickView : public UIElement, public Platform::IPointerHandler {
public:
    using Callback = std::function<void()>;
    static constexpr int64_t kNoTouch = -100;

    Kelmont::KelEvent<> EventTouch;   // an accepted press
    Kelmont::KelEvent<> EventRelease; // the release of the owning touch

    Platform::Ref<Platform::Transform> container;        // what a magnetable press moves under the finger
    Platform::Ref<Platform::SpriteWidget> sprStick;      // the knob
    Platform::Ref<Platform::SpriteWidget> sprBackground; // the ring
    float maxAlpha = 0.4f;                               // alpha of ring and knob while shown, 0..1
    float radius = 100.0f;                               // UI units at scale 1, > 0
    float maxDistance = 300.0f;                          // UI units: a farther magnetable press is ignored
    bool lockXAxis = false;                              // that axis stays 0
    bool lockYAxis = false;
    bool enableFireSupport = false; // fires while held at the rim
    float cooldown = 0.1f;          // seconds of game time at the rim before firing, >= 0
    bool enableJumpSupport = false; // jumps while pushed upwards
    float angleRange = 45.0f;       // degrees either side of straight up
    float distThreshold = 0.4f;     // part of the radius a jump needs, 0..1

    Platform::Ref<ResizeScreenHandler> resizeScreenHandler; // injected

    ~TouchStickView() override;

    /// Fire: true once the stick has stayed at its rim for `cooldown` seconds of game time; the
    /// latch it keeps is set and cleared by these readings.
    [[nodiscard]] bool IsFire();
    /// Jump: jump support on, pushed to at least `distThreshold` of the radius, within
    /// `angleRange` degrees of straight up.
    [[nodiscard]] bool IsJump() const;
    /// The knob's distance from the centre as a part of the scaled radius, 0..1.
    [[nodiscard]] float Distance() const { return _scaledRadius > 0.0f ? _dist / _scaledRadius : 0.0f; }
    /// Direction of the output in degrees (-180..180, 0 to the right, 90 up).
    [[nodiscard]] float Angle() const;
    [[nodiscard]] const Platform::Vec2& Direction() const { return _axis; }
    [[nodiscard]] bool IsTouched() const { return _isTouched; }
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool IsEnabled() const { return _isEnabled; }
    [[nodiscard]] bool IsInit() const { return _isInit; }
    [[nodiscard]] int64_t CurrentTouchId() const { return _currentTouchID; }

    [[nodiscard]] float Scale() const { return _scale; }
    /// Stores the scale, makes the scaled radius and sets the stick's local scale to it.
    TouchStickView& SetScale(float aValue);
    [[nodiscard]] const Platform::Vec3& StickOffset() const { return _stickOffset; }
    /// The home position; the stick goes there at its next return home.
    TouchStickView& SetStickOffset(const Platform::Vec3& aOffset) {
        _stickOffset = aOffset;
        return *this;
    }

    /// Once initialised: untouched, and home.
    void Reset();
    /// Stores the flag; disabling also resets.
    void SetEnable(bool aEnabled);
    /// Ring and knob to `maxAlpha` (true) or 0 in 0.1 s.
    void SetVisible(bool aVisible);
    /// Marks the stick visible, returns it home and fades it in 0.2 s later.
    void Show();
    /// Marks the stick not visible, releases it and fades it out.
    void Hide();

    /// One-shot callbacks, run and cleared after the next touch or release event.
    TouchStickView& OnTouch(Callback aCallback);
    TouchStickView& OnRelease(Callback aCallback);

    /// The UI camera's press and drag on the touch area (the camera's current touch is the one).
    void OnPress(bool aIsDown) override;
    void OnDrag(const Platform::Vec2& aDelta) override;
    /// The same with the touch given: aScreen in screen pixels, origin bottom left.
    void Press(int64_t aTouchId, const Platform::Vec2& aScreen);
    void Release();
    /// The release of aTouchId: ignored while another finger holds the stick.
    void Release(int64_t aTouchId);
    void Drag(int64_t aTouchId, const Platform::Vec2& aDelta);

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<TouchStickView>& aType);

private:
    using TweenPtr = std::shared_ptr<Kelmont::Tweening::KelTween>;
    using Vector3TweenPtr = std::shared_ptr<Kelmont::Tweening::KelTweenVector3>;

    void Init();
    void ResetJoystickPosition();
    void Over();
    void Out();
    [[nodiscard]] bool CanHandle() const { return _isEnabled && resizeScreenHandler; }
    void UpdateKnob();

    Callback _touchCallback;
    Callback _releaseCallback;
    Platform::Transform* _stickTransform = nullptr; // the knob's
    Platform::Vec3 _stickPos;                       // the knob's last position
    float _dist = 0.0f;                             // knob distance from the centre, UI units, <= _scaledRadius
    Platform::Vec2 _axis;                           // the output, each component in [-1, 1]
    bool _isTouched = false;
    bool _isVisible = false;
    bool _isEnabled = true;
    Platform::Vec2 _deltaPos; // the drag since the press, UI units
    int64_t _currentTouchID = kNoTouch;
    bool _isInit = false;
    float _scale = 1.0f;
    float _scaledRadius = 100.0f;
    double _cooldownTime = 0.0; // game time the rim was reached
    bool _isFire = false;
    SettingsBox* _settingsBox = nullptr; // the shared record
    TweenPtr _alphaTween;                // the whole stick's
    TweenPtr _stickAlphaTween;
    TweenPtr _backgroundAlphaTween;
    Vector3TweenPtr _positionTween;
    Platform::Vec3 _stickOffset;
    Kelmont::KelEvent<Platform::Vec2, float>::HandlerId _resizeId = 0;
};

} // namespace Vexmire
