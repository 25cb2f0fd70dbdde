#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/FlyingThingsView/FlyingThingsView".
class FlyingThingsView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<FlyingThingsView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
