#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/AchievementsView/AchievementsView".
class AchievementsView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<AchievementsView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
