#pragma once
#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"

namespace Platform {
class UIEventListener;
}

namespace Vexmire {

/// The advertising consent popup, made from "UI/GDPRPopupView/GDPRPopupView" only when it is needed.
class GDPRPopupView : public UIElement {
public:
    Platform::Ref<Platform::UIEventListener> acceptButton; // allows personalised advertisements
    Platform::Ref<Platform::UIEventListener> denyButton;   // denies them

    static void Describe(Platform::TypeBuilder<GDPRPopupView>& aType);
};

} // namespace Vexmire
