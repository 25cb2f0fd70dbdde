#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "platform/core/Curve.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"
#include "platform/ui/PointerHandler.h"

namespace Kelmont::Tweening {
class KelTween;
}

namespace Platform {
class Label;
class SpriteWidget;
class Transform;
class UIBoxCollider;
class Widget;
} // namespace Platform

namespace Vexmire {

class SoundPreset;

/// The press animation of a button trigger.
enum class ButtonAnimationKind { None = 0, Scale = 1, FlashAndWave = 2 };

/// The clickable element of every view: a component on a widget with a `UIBoxCollider`. The UI
/// camera's pointer notifications (and the gamepad navigator's direct calls to `OnPress` and
/// `OnClick`) become five events, a press animation on unscaled time and the press sound
/// (`ActionPrimary` of a `SoundPreset` on the same object).
///
/// A hold button (`holdIndicator`) raises no down, up or sound: its click fires once the button
/// has been held for `fillTime` seconds of game time, while `sprHold`'s fill follows `fillCurve`;
/// a release before that drains the fill back at the rate it filled.
///
/// The trigger initialises lazily: on the first use of `Alpha`, `Scale` or `Widget`, or on the
/// first press or release when its animation kind is not None. Until then it has no sound table.
class UIButtonTrigger : public Platform::SceneComponent, public Platform::IPointerHandler {
public:
    using ButtonEvent = Kelmont::KelEvent<UIButtonTrigger*>; // aButton

    ButtonEvent EventOver;  // the pointer came over the button
    ButtonEvent EventOut;   // the pointer left it
    ButtonEvent EventDown;  // press of a normal button
    ButtonEvent EventUp;    // release of a normal button
    ButtonEvent EventClick; // click; for a hold button, the completed hold

    Platform::Ref<Platform::Label> caption;
    Platform::Ref<Platform::Widget> rootContainer; // required by GetPosition
    ButtonAnimationKind animationKind = ButtonAnimationKind::None;
    Platform::Ref<Platform::SpriteWidget> sprBasic; // normal face (FlashAndWave)
    Platform::Ref<Platform::SpriteWidget> sprFlash; // pressed face (FlashAndWave)
    Platform::Ref<Platform::SpriteWidget> sprWave;  // expanding ring (FlashAndWave)
    bool holdIndicator = false;
    Platform::Ref<Platform::SpriteWidget> sprHold;             // fill sprite of the hold progress
    Platform::Curve fillCurve;                                 // hold progress 0..1 to fill amount
    float fillTime = 0.0f;                                     // seconds to hold, >= 0
    Platform::Ref<Platform::SpriteWidget> sourceSprite;        // sprite whose size the collider copies
    bool enableDragOverOutLogic = false;                       // press on drag over, release on drag out
    std::vector<Platform::Ref<UIButtonTrigger>> linkedButtons; // released when this one is dragged over

    int Tag = 0; // free value for the owner (list index and the like)
    bool IsPressed = false;
    bool IsOver = false;

    ~UIButtonTrigger() override;

    /// The caption label's text; empty without a caption label.
    [[nodiscard]] std::string Caption() const;
    /// Writes the caption label's text when there is one.
    UIButtonTrigger& SetCaption(const std::string& aText);
    [[nodiscard]] float Alpha();
    UIButtonTrigger& SetAlpha(float aAlpha);
    /// The x of the local scale.
    [[nodiscard]] float Scale();
    UIButtonTrigger& SetScale(float aScale);
    [[nodiscard]] bool Active() const { return _isActive; }
    UIButtonTrigger& SetActive(bool aActive);
    [[nodiscard]] Platform::Widget* Widget();

    /// Once only: caches the transform, the widget and the sound table of the same object, then `Reset`.
    virtual void Initialize();
    /// Idle hold state, not pressed, scale 1, hold fill 0, the basic face shown and the others hidden.
    void Reset();
    /// The widget on aTransform's object becomes `rootContainer`; nothing without one.
    void SetRootContainer(Platform::Transform* aTransform);
    /// Gives the collider the source sprite's size, when both exist.
    void AjustCollider();
    /// The sum of the local positions from this transform up, at most 10 of them: the gamepad
    /// cursor's target in the UI root's space. (0, 0, 0) with a warning without a root container.
    [[nodiscard]] Platform::Vec3 GetPosition() const;

    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
    [[nodiscard]] bool IsHolding() const { return _isHold; }
    [[nodiscard]] bool IsDraining() const { return _isReleased; }
    [[nodiscard]] float HoldTime() const { return _holdTime; }
    /// The hold progress now: hold time / fill time (with no fill time, 1 while filling and 0 while draining).
    [[nodiscard]] float HoldProgress() const;

    // Pointer notifications (also called by the gamepad navigator).
    void OnPress(bool aIsDown) override;
    void OnClick() override;
    void OnHover(bool aIsOver) override;
    void OnDragOver(Platform::Widget* aDragged) override;
    void OnDragOut(Platform::Widget* aDragged) override;

    void OnWake() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<UIButtonTrigger>& aType);

private:
    using TweenPtr = std::shared_ptr<Kelmont::Tweening::KelTween>;

    void PressAnimation();
    void ReleaseAnimation();
    void UpdateHoldFill(float aDeltaTime);
    void SetHoldFill();
    static void Kill(TweenPtr& aTween);
    static void SetShown(Platform::Widget* aWidget, bool aShown);

    TweenPtr _tweenScale;
    TweenPtr _tweenScale2;
    TweenPtr _tweenWaveScale;
    TweenPtr _tweenWaveAlpha;
    TweenPtr _tweenAlpha;
    bool _isActive = true;
    Platform::Transform* _t = nullptr;
    Platform::Widget* _widget = nullptr;
    SoundPreset* _soundPreset = nullptr; // same object's; none when absent
    bool _isInitialized = false;
    bool _isHold = false;
    bool _isReleased = false;
    float _holdTime = 0.0f;
    Platform::UIBoxCollider* _collider = nullptr; // same object's
};

inline const Platform::EnumInfo& DescribeEnum(ButtonAnimationKind) {
    static const auto info = Platform::EnumInfo::Make<ButtonAnimationKind>(
        "ButtonAnimationKind",
        {{"None", ButtonAnimationKind::None}, {"Scale", ButtonAnimationKind::Scale}, {"FlashAndWave", ButtonAnimationKind::FlashAndWave}});
    return info;
}

} // namespace Vexmire
