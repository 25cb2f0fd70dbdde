#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/FlyingLabelsView.h"

namespace Vexmire {

/// The screen controller of `FlyingLabelsView`.
class FlyingLabelsController : public ScreenController<FlyingLabelsView> {
public:
    FlyingLabelsController() : ScreenController("FlyingLabelsView") {}
};

} // namespace Vexmire
