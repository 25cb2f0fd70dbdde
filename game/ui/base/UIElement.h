#pragma once
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SceneObject;
class Transform;
class Widget;
} // namespace Platform

namespace Vexmire {

/// The base of every view, HUD widget and software cursor: the element's own visibility flag,
/// the widget on the same object, its alpha and its anchoring to another object's rectangle.
class UIElement : public Platform::SceneComponent {
public:
    /// Once only: caches the transform and the widget on the same object (none when absent).
    void Initialize();

    /// The widget on the same object, or none.
    [[nodiscard]] Platform::Widget* GetWidget();
    /// The widget's alpha (1 without a widget).
    [[nodiscard]] float Alpha();
    UIElement& SetAlpha(float aAlpha);

    [[nodiscard]] virtual bool Active() const { return _active; }
    /// Stores the flag and switches the scene object's own active state to it.
    virtual void SetActive(bool aActive);

    /// Anchors the widget to aObject's rectangle: left and bottom edges at relative 0, right and
    /// top at 1, with the pixel offsets rounded half to even. Without a widget it does nothing.
    UIElement& SetAnchor(Platform::SceneObject* aObject, float aLeft, float aTop, float aRight, float aBottom);
    /// Anchors each edge at its own relative position (aLeft, aBottom, aRight, aTop) with offsets
    /// that keep the widget's present size centred on aPosition.
    UIElement& SetAnchor(Platform::SceneObject* aObject, const Platform::Vec2& aPosition, float aLeft, float aTop, float aRight,
                         float aBottom);

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<UIElement>& aType);

protected:
    Platform::Widget* _widget = nullptr; // the widget on the same object; owned by the object
    Platform::Transform* _t = nullptr;   // the object's transform
    bool _active = true;
    bool _isInitialized = false;
};

} // namespace Vexmire
