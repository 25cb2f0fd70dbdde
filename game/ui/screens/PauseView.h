#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/PauseView/PauseView".
class PauseView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<PauseView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
