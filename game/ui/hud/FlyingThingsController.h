#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/FlyingThingsView.h"

namespace Vexmire {

/// The screen controller of `FlyingThingsView`.
class FlyingThingsController : public ScreenController<FlyingThingsView> {
public:
    FlyingThingsController() : ScreenController("FlyingThingsView") {}
};

} // namespace Vexmire
