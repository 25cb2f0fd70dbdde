#pragma once
#include <cstdint>

#include "framework/core/KelEvent.h"
#include "game/ui/base/UIElement.h"
#include "game/ui/menus/touch/InputScheme.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/ui/PointerHandler.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

class Game;
class ResizeScreenHandler;

/// A touch control of the layout editor that the player drags and scales. Its local position is
/// the layout's number pair, measured in `rootContainer`'s frame as the touch controls measure
/// theirs; a drag has no bounds.
class MovableButtonView : public UIElement, public Platform::IPointerHandler {
public:
    static constexpr int kNoTouch = -100;

    using MovableEvent = Kelmont::KelEvent<MovableButtonView*>; // aMovable

    MovableEvent EventOver; // pressed
    MovableEvent EventOut;  // released
    Platform::Ref<Platform::Transform> rootContainer;
    bool isButton = false;
    ButtonKind button = ButtonKind::Jump;
    bool isStick = false;
    TouchStickKind stick = TouchStickKind::Movement;
    float scale = 1.0f;
    float scaleOffset = 75.0f;                              // UI units from the control to each scale button, at scale 1
    Platform::Ref<ResizeScreenHandler> resizeScreenHandler; // injected
    Game* game = nullptr;                                   // injected

    [[nodiscard]] float Scale() const { return scale; }
    /// Stores the scale and sets the local scale to (s, s, s).
    void SetScale(float aScale);
    /// `scaleOffset` × `scale`.
    [[nodiscard]] float ScaleOffset() const { return scaleOffset * scale; }
    /// `rootContainer`'s local position plus this control's own.
    [[nodiscard]] Platform::Vec3 ScreenPosition() const;
    [[nodiscard]] bool IsTouched() const { return _isTouched; }
    [[nodiscard]] int CurrentTouchId() const { return _currentTouchID; }

    /// A press of a touch (the UI camera's current one), or its release.
    void Press(int aTouchId);
    void Release();
    /// A drag of aTouchId by aDelta screen pixels; other touches are ignored.
    void Drag(int aTouchId, const Platform::Vec2& aDelta);

    void OnPress(bool aIsDown) override;
    void OnDrag(const Platform::Vec2& aDelta) override;
    static void Describe(Platform::TypeBuilder<MovableButtonView>& aType);

private:
    bool _isTouched = false;
    int _currentTouchID = kNoTouch;
    Platform::Vec2 _deltaPos;
};

} // namespace Vexmire
