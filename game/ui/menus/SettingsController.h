#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/SettingsView.h"

namespace Vexmire {

/// The screen controller of `SettingsView`.
class SettingsController : public ScreenController<SettingsView> {
public:
    SettingsController() : ScreenController("SettingsView") {}
};

} // namespace Vexmire
