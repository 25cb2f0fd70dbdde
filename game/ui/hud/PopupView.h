#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/PopupView/PopupView".
class PopupView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<PopupView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
