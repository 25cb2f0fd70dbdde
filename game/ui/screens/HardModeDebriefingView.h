#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/HardModeDebriefingView/HardModeDebriefingView".
class HardModeDebriefingView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<HardModeDebriefingView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
