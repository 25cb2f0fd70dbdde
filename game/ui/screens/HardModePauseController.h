#pragma once
#include "game/ui/screens/HardModePauseView.h"
#include "game/ui/screens/PauseScreenController.h"

namespace Vexmire {

/// The hard mode's pause screen.
class HardModePauseController : public PauseScreenController<HardModePauseView> {
public:
    HardModePauseController() : PauseScreenController("HardModePauseView", "HardModePauseController") {}
};

} // namespace Vexmire
