#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/ReviveView/ReviveView".
class ReviveView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<ReviveView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
