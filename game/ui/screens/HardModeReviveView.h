#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/HardModeReviveView/HardModeReviveView".
class HardModeReviveView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<HardModeReviveView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
