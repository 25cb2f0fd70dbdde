#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/SettingsView/SettingsView".
class SettingsView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<SettingsView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
