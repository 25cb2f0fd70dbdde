#pragma once
#include "game/ui/screens/RespawnScreenController.h"
#include "game/ui/screens/ReviveView.h"

namespace Vexmire {

/// The classic revive screen (so far it revives at once, see `RespawnScreenController`).
class ReviveController : public RespawnScreenController<ReviveView> {
public:
    ReviveController() : RespawnScreenController("ReviveView") {}
};

} // namespace Vexmire
