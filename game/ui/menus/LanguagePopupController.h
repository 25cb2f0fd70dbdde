#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/LanguagePopupView.h"

namespace Vexmire {

/// The screen controller of `LanguagePopupView`.
class LanguagePopupController : public ScreenController<LanguagePopupView> {
public:
    LanguagePopupController() : ScreenController("LanguagePopupView") {}
};

} // namespace Vexmire
