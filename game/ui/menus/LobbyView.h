#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/LobbyView/LobbyView".
class LobbyView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<LobbyView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
