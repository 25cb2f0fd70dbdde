#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/DialogueView.h"

namespace Vexmire {

/// The screen controller of `DialogueView`.
class DialogueController : public ScreenController<DialogueView> {
public:
    DialogueController() : ScreenController("DialogueView") {}
};

} // namespace Vexmire
