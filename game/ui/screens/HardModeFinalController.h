#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/HardModeDebriefingView.h"

namespace Vexmire {

/// The screen controller of `HardModeDebriefingView`.
class HardModeFinalController : public ScreenController<HardModeDebriefingView> {
public:
    HardModeFinalController() : ScreenController("HardModeDebriefingView") {}
};

} // namespace Vexmire
