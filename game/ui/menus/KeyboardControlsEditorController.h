#pragma once
#include "game/ui/menus/KeyboardControlsEditorView.h"
#include "game/ui/menus/SubScreenController.h"

namespace Vexmire {

/// The editor of the keyboard and mouse bindings, opened from the settings screen; so far it only closes.
class KeyboardControlsEditorController : public SubScreenController<KeyboardControlsEditorView> {
public:
    KeyboardControlsEditorController() : SubScreenController("KeyboardControlsEditorView") {}
};

} // namespace Vexmire
