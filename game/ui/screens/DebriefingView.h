#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/DebriefingView/DebriefingView".
class DebriefingView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<DebriefingView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
