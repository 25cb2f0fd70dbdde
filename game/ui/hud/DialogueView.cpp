#include "game/ui/hud/DialogueView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(DialogueView)

} // namespace Vexmire
