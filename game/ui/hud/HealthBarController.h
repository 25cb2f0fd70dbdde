#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/HealthBarsView.h"

namespace Vexmire {

/// The screen controller of `HealthBarsView`.
class HealthBarController : public ScreenController<HealthBarsView> {
public:
    HealthBarController() : ScreenController("HealthBarsView") {}
};

} // namespace Vexmire
