#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"
#include "platform/ui/UIPointerRouter.h"

namespace Platform {

class Camera;
class Widget;

/// Beside a Camera: draws the widgets on the camera's culling mask and delivers the pointer to
/// them. Each frame it takes the mouse and every finger from the input system, finds the
/// deepest widget with a UIBoxCollider under each (panel depth first, then widget depth) and
/// sends press, release, click, hover and drag notifications to the IPointerHandler components
/// on that widget's object.
class UICamera : public SceneComponent {
public:
    UICamera();
    ~UICamera() override;

    /// The UI camera delivering a notification now, else the first switched-on one; none when
    /// there is none.
    [[nodiscard]] static UICamera* Current();
    [[nodiscard]] Camera* GetCamera() const;
    /// The pointer of the notification being delivered (mouse: UIPointerRouter::kMouseTouchId).
    [[nodiscard]] int64_t CurrentTouchId() const { return _currentTouch; }
    [[nodiscard]] const Vec2& CurrentPosition() const { return _currentPosition; }

    /// The deepest hit-testable widget under a screen point (target pixels), or none.
    [[nodiscard]] Widget* Raycast(const Vec2& aScreen) const;
    /// The screen centre (target pixels) of the first switched-on widget whose object is named
    /// aName, as the first UI camera that draws it sees it; none when there is no such widget.
    [[nodiscard]] static std::optional<Vec2> ScreenCentreOfWidget(const std::string& aName);
    /// Feeds one pointer for this frame (the frame callback does it from the input system).
    void ProcessPointer(int64_t aTouchId, const Vec2& aScreen, bool aDown);
    /// The pointer has gone: releases without a click.
    void CancelPointer(int64_t aTouchId);
    [[nodiscard]] const UIPointerRouter& Router() const { return *_router; }
    /// Forgets a widget that is going away (widgets call this when they switch off).
    static void ForgetWidget(const Widget* aWidget);

    void OnSwitchOn() override;
    void OnSwitchOff() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<UICamera>& aType) { aType.Base<SceneComponent>().Name("UICamera"); }

private:
    void Deliver(const UIPointerEvent& aEvent);
    std::unique_ptr<UIPointerRouter> _router;
    int64_t _currentTouch = UIPointerRouter::kMouseTouchId;
    Vec2 _currentPosition;
};

} // namespace Platform
