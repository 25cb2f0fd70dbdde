#pragma once
#include "game/ui/screens/HardModeReviveView.h"
#include "game/ui/screens/RespawnScreenController.h"

namespace Vexmire {

/// The hard-mode death screen (so far it revives at once, see `RespawnScreenController`).
class HardModeReviveController : public RespawnScreenController<HardModeReviveView> {
public:
    HardModeReviveController() : RespawnScreenController("HardModeReviveView") {}
};

} // namespace Vexmire
