#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/PauseView.h"

namespace Vexmire {

/// The screen controller of `PauseView`.
class PauseController : public ScreenController<PauseView> {
public:
    PauseController() : ScreenController("PauseView") {}
};

} // namespace Vexmire
