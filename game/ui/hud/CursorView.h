#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/CursorView/CursorView".
class CursorView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<CursorView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
