#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/TouchInputView.h"

namespace Vexmire {

/// The screen controller of `TouchInputView`.
class TouchInputController : public ScreenController<TouchInputView> {
public:
    TouchInputController() : ScreenController("TouchInputView") {}
};

} // namespace Vexmire
