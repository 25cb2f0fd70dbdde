#pragma once
#include "game/ui/hud/WideScreenBars.h"

namespace Vexmire {

/// The letterbox bars over the UI: the transition cover's closing and opening curtain. No view.
class WideScreenController : public WideScreenBars {};

} // namespace Vexmire
