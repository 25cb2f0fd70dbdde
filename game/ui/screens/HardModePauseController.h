#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/HardModePauseView.h"

namespace Vexmire {

/// The screen controller of `HardModePauseView`.
class HardModePauseController : public ScreenController<HardModePauseView> {
public:
    HardModePauseController() : ScreenController("HardModePauseView") {}
};

} // namespace Vexmire
