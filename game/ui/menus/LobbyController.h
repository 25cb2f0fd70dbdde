#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/LobbyView.h"

namespace Vexmire {

/// The screen controller of `LobbyView`.
class LobbyController : public ScreenController<LobbyView> {
public:
    LobbyController() : ScreenController("LobbyView") {}
};

} // namespace Vexmire
