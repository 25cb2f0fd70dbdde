#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/IngameView/IngameView".
class IngameView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<IngameView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
