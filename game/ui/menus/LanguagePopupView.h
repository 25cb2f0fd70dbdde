#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/LanguagePopupView/LanguagePopupView".
class LanguagePopupView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<LanguagePopupView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
