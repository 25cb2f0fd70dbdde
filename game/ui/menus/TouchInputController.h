#pragma once
#include "game/ui/base/InputAidController.h"
#include "game/ui/menus/TouchInputView.h"

namespace Vexmire {

/// The on-screen touch controls, shown while touch input is enabled.
class TouchInputController : public InputAidController<TouchInputView> {
public:
    TouchInputController() : InputAidController("TouchInputView") {}
};

} // namespace Vexmire
