#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/GamepadControlsEditorView/GamepadControlsEditorView".
class GamepadControlsEditorView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<GamepadControlsEditorView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
