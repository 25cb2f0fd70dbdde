#pragma once
#include "game/ui/menus/MobileControlsEditorView.h"
#include "game/ui/menus/SubScreenController.h"

namespace Vexmire {

/// The editor of the touch layout, opened from the settings screen; so far it only closes.
class MobileControlsEditorController : public SubScreenController<MobileControlsEditorView> {
public:
    MobileControlsEditorController() : SubScreenController("MobileControlsEditorView") {}
};

} // namespace Vexmire
