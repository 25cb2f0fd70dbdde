#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/GiveThingView.h"

namespace Vexmire {

/// The screen controller of `GiveThingView`.
class GiveThingController : public ScreenController<GiveThingView> {
public:
    GiveThingController() : ScreenController("GiveThingView") {}
};

} // namespace Vexmire
