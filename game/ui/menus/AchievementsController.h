#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/AchievementsView.h"

namespace Vexmire {

/// The screen controller of `AchievementsView`.
class AchievementsController : public ScreenController<AchievementsView> {
public:
    AchievementsController() : ScreenController("AchievementsView") {}
};

} // namespace Vexmire
