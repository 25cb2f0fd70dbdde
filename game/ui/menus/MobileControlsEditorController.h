#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/MobileControlsEditorView.h"

namespace Vexmire {

/// The screen controller of `MobileControlsEditorView`.
class MobileControlsEditorController : public ScreenController<MobileControlsEditorView> {
public:
    MobileControlsEditorController() : ScreenController("MobileControlsEditorView") {}
};

} // namespace Vexmire
