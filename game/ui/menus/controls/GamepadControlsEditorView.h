#pragma once
#include "game/ui/menus/controls/BindingEditorView.h"

namespace Vexmire {

/// The gamepad editor's view, made from "UI/GamepadControlsEditorView/GamepadControlsEditorView":
/// one page of rows found by their plain action names, the axis rows carrying invert switches.
class GamepadControlsEditorView : public BindingEditorView {
public:
    static void Describe(Platform::TypeBuilder<GamepadControlsEditorView>& aType) { aType.Base<BindingEditorView>(); }
};

} // namespace Vexmire
