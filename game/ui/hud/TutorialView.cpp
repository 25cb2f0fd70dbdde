/*
 * Registers the TutorialView type; the class itself is complete in its header.
 */
#include "game/ui/hud/TutorialView.h"

PLATFORM_REGISTER_TYPE(Vexmire::TutorialView)
