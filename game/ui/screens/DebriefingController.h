#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/DebriefingView.h"

namespace Vexmire {

/// The screen controller of `DebriefingView`.
class DebriefingController : public ScreenController<DebriefingView> {
public:
    DebriefingController() : ScreenController("DebriefingView") {}
};

} // namespace Vexmire
