#pragma once
#include "game/ui/base/InputAidController.h"
#include "game/ui/hud/GamepadCursorView.h"

namespace Vexmire {

/// The gamepad menu navigator's cursor, shown while gamepad navigation is enabled.
class GamepadController : public InputAidController<GamepadCursorView> {
public:
    GamepadController() : InputAidController("GamepadCursorView") {}
};

} // namespace Vexmire
