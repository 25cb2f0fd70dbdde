#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/ReviveView.h"

namespace Vexmire {

/// The screen controller of `ReviveView`.
class ReviveController : public ScreenController<ReviveView> {
public:
    ReviveController() : ScreenController("ReviveView") {}
};

} // namespace Vexmire
