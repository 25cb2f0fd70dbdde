#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/FlyingLabelsView/FlyingLabelsView".
class FlyingLabelsView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<FlyingLabelsView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
