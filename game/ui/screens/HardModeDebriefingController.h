#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/HardModeDebriefingView.h"

namespace Vexmire {

/// The screen controller of `HardModeDebriefingView`.
class HardModeDebriefingController : public ScreenController<HardModeDebriefingView> {
public:
    HardModeDebriefingController() : ScreenController("HardModeDebriefingView") {}
};

} // namespace Vexmire
