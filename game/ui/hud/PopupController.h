#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/PopupView.h"

namespace Vexmire {

/// The screen controller of `PopupView`.
class PopupController : public ScreenController<PopupView> {
public:
    PopupController() : ScreenController("PopupView") {}
};

} // namespace Vexmire
