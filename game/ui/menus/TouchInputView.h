#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/TouchInputView/TouchInputView".
class TouchInputView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<TouchInputView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
