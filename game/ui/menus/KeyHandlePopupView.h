#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/KeyHandlePopupView/KeyHandlePopupView".
class KeyHandlePopupView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<KeyHandlePopupView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
