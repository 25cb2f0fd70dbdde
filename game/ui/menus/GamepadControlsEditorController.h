#pragma once
#include "game/ui/menus/GamepadControlsEditorView.h"
#include "game/ui/menus/SubScreenController.h"

namespace Vexmire {

/// The editor of the gamepad bindings, opened from the settings screen; so far it only closes.
class GamepadControlsEditorController : public SubScreenController<GamepadControlsEditorView> {
public:
    GamepadControlsEditorController() : SubScreenController("GamepadControlsEditorView") {}
};

} // namespace Vexmire
