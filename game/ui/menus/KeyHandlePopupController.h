#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/KeyHandlePopupView.h"

namespace Vexmire {

/// The screen controller of `KeyHandlePopupView`.
class KeyHandlePopupController : public ScreenController<KeyHandlePopupView> {
public:
    KeyHandlePopupController() : ScreenController("KeyHandlePopupView") {}
};

} // namespace Vexmire
