#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/NotificationsView.h"

namespace Vexmire {

/// The screen controller of `NotificationsView`.
class NotificationsController : public ScreenController<NotificationsView> {
public:
    NotificationsController() : ScreenController("NotificationsView") {}
};

} // namespace Vexmire
