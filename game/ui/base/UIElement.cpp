#include "game/ui/base/UIElement.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

void UIElement::Initialize() {
    if (_isInitialized)
        return;
    _isInitialized = true;
    _t = &GetTransform();
    _widget = GetComponent<Platform::Widget>();
}

Platform::Widget* UIElement::GetWidget() {
    Initialize();
    return _widget;
}

float UIElement::Alpha() {
    Initialize();
    return _widget != nullptr ? _widget->Alpha() : 1.0f;
}

UIElement& UIElement::SetAlpha(float aAlpha) {
    Initialize();
    if (_widget != nullptr)
        _widget->SetAlpha(aAlpha);
    return *this;
}

void UIElement::SetActive(bool aActive) {
    _active = aActive;
    GetSceneObject().SetActive(aActive);
}

UIElement& UIElement::SetAnchor(Platform::SceneObject* aObject, float aLeft, float aTop, float aRight, float aBottom) {
    // The element has woken before anyone anchors it, so the cached widget is used as it is.
    if (_widget != nullptr)
        _widget->SetAnchor(aObject, aLeft, aTop, aRight, aBottom);
    return *this;
}

UIElement& UIElement::SetAnchor(Platform::SceneObject* aObject, const Platform::Vec2& aPosition, float aLeft, float aTop, float aRight,
                                float aBottom) {
    if (_widget != nullptr)
        _widget->SetAnchor(aObject, aPosition, aLeft, aTop, aRight, aBottom);
    return *this;
}

void UIElement::OnWake() { Initialize(); }

void UIElement::Describe(Platform::TypeBuilder<UIElement>& aType) { aType.Base<Platform::SceneComponent>(); }

PLATFORM_REGISTER_TYPE(UIElement)

} // namespace Vexmire
