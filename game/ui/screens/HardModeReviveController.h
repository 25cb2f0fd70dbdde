#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/HardModeReviveView.h"

namespace Vexmire {

/// The screen controller of `HardModeReviveView`.
class HardModeReviveController : public ScreenController<HardModeReviveView> {
public:
    HardModeReviveController() : ScreenController("HardModeReviveView") {}
};

} // namespace Vexmire
