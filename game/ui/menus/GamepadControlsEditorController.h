#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/GamepadControlsEditorView.h"

namespace Vexmire {

/// The screen controller of `GamepadControlsEditorView`.
class GamepadControlsEditorController : public ScreenController<GamepadControlsEditorView> {
public:
    GamepadControlsEditorController() : ScreenController("GamepadControlsEditorView") {}
};

} // namespace Vexmire
