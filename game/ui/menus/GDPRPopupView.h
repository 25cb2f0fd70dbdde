#pragma once
#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"

namespace Vexmire {

class UIButtonTrigger;

/// The advertising consent popup, made from "UI/GDPRPopupView/GDPRPopupView" only when it is needed.
class GDPRPopupView : public UIElement {
public:
    Platform::Ref<UIButtonTrigger> acceptButton; // allows personalised advertisements
    Platform::Ref<UIButtonTrigger> denyButton;   // denies them

    static void Describe(Platform::TypeBuilder<GDPRPopupView>& aType);
};

} // namespace Vexmire
