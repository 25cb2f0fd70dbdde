#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/HardModePauseView/HardModePauseView".
class HardModePauseView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<HardModePauseView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
