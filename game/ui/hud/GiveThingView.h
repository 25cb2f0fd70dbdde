#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/GiveThingView/GiveThingView".
class GiveThingView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<GiveThingView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
