#pragma once
#include "framework/core/KelEvent.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/LanguagePopupView.h"

namespace Vexmire {

/// The screen controller of `LanguagePopupView`. Its openers listen to `EventSelectLanguage`
/// (a language was chosen and stored) and `EventCancel` (closed without a choice).
class LanguagePopupController : public ScreenController<LanguagePopupView> {
public:
    Kelmont::KelEvent<> EventSelectLanguage;
    Kelmont::KelEvent<> EventCancel;

    LanguagePopupController() : ScreenController("LanguagePopupView") {}
};

} // namespace Vexmire
