#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/NotificationsView/NotificationsView".
class NotificationsView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<NotificationsView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
