#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/KeyboardControlsEditorView.h"

namespace Vexmire {

/// The screen controller of `KeyboardControlsEditorView`.
class KeyboardControlsEditorController : public ScreenController<KeyboardControlsEditorView> {
public:
    KeyboardControlsEditorController() : ScreenController("KeyboardControlsEditorView") {}
};

} // namespace Vexmire
