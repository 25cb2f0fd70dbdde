#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/GamepadCursorView/GamepadCursorView".
class GamepadCursorView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<GamepadCursorView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
