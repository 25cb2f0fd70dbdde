#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/KelEvent.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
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
} // namespace Platform

namespace Kelmont::Tools {

/// The developer overlay's button: a component on a widget with a `UIBoxCollider`. It turns the
/// UI camera's notifications into events, plays a press scale on unscaled time, shows a selected
/// look, and forwards the drags of the touch that pressed it to `DragDelegate` (panels move by it).
///
/// A press belongs to one touch: a second press while one is in progress raises nothing, a drag
/// from another touch is not forwarded, and a release without a press raises nothing.
class SimpleButton : public Platform::SceneComponent, public Platform::IPointerHandler {
public:
    using ButtonEvent = KelEvent<SimpleButton*>;                       // aButton
    using OnDragDelegate = std::function<void(const Platform::Vec2&)>; // aDelta in screen pixels

    /// Touch id of a button that was never pressed, and of one released.
    static constexpr int64_t kNoTouch = 0;
    static constexpr int64_t kReleasedTouch = -100;

    ButtonEvent EventOver;
    ButtonEvent EventOut;
    ButtonEvent EventDown;
    ButtonEvent EventUp;
    ButtonEvent EventClick;
    ButtonEvent EventChangeCaption;
    OnDragDelegate DragDelegate; // one assignable callback, not an event

    Platform::Ref<Platform::Label> lblCaption;           // optional
    Platform::Ref<Platform::SpriteWidget> sprIcon;       // optional
    Platform::Ref<Platform::SpriteWidget> sprBackground; // optional
    Platform::Ref<Platform::UIBoxCollider> boxCollider;  // the hit area, set in the template
    Platform::Color normalColor = Platform::Color::White();
    Platform::Color selectedColor = Platform::Color::White();
    bool isAnimate = true; // the press scale animation
    bool isSwitch = false; // selection changes icon and caption instead of the background
    std::string normalSprite;
    std::string selectedSprite;

    int Tag = 0;
    bool IsPressed = false;
    bool IsOver = false;

    ~SimpleButton() override;

    [[nodiscard]] bool IsSelected() const { return _isSelected; }
    SimpleButton& SetSelected(bool aSelected);
    /// The caption's text; empty without a caption label.
    [[nodiscard]] std::string Caption() const;
    /// Without a label nothing happens; otherwise the text is set, then `EventChangeCaption` raised.
    SimpleButton& SetCaption(const std::string& aText);
    /// The icon's sprite name; empty without an icon.
    [[nodiscard]] std::string Sprite() const;
    SimpleButton& SetSprite(const std::string& aName);
    /// The caption's colour; opaque white without a label.
    [[nodiscard]] Platform::Color GetColor() const;
    /// Colours the caption and the icon, each when present.
    SimpleButton& SetColor(const Platform::Color& aColor);

    /// Caches the transform, once.
    void Initialize();
    /// Not pressed, scale 1.
    void Reset();
    [[nodiscard]] int64_t CurrentTouchId() const { return _currentTouchId; }
    [[nodiscard]] bool IsTouched() const { return _isTouched; }

    void OnHover(bool aIsOver) override;
    /// The UI camera's notifications, of the touch it is delivering.
    void OnPress(bool aIsDown) override { Press(aIsDown, DeliveredTouchId()); }
    void OnClick() override;
    void OnDrag(const Platform::Vec2& aDelta) override { Drag(aDelta, DeliveredTouchId()); }
    /// A press or release by the touch aTouchId.
    void Press(bool aIsDown, int64_t aTouchId);
    /// A drag of aDelta screen pixels by the touch aTouchId.
    void Drag(const Platform::Vec2& aDelta, int64_t aTouchId);
    void OnDragOver(Platform::Widget* aDragged) override;
    void OnDragOut(Platform::Widget* aDragged) override;

    static void Describe(Platform::TypeBuilder<SimpleButton>& aType);

private:
    void KillScale();
    /// The touch whose notification the UI camera is delivering.
    [[nodiscard]] static int64_t DeliveredTouchId();

    Platform::Transform* _t = nullptr;
    std::shared_ptr<Tweening::KelTween> _tweenScale;
    bool _isInitialized = false;
    bool _isSelected = false;
    bool _isTouched = false;
    int64_t _currentTouchId = kNoTouch;
};

} // namespace Kelmont::Tools
