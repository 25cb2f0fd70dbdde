#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/HealthBarsView/HealthBarsView".
class HealthBarsView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<HealthBarsView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
