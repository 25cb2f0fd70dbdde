#pragma once
#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"

namespace Platform {
class UIEventListener;
}

namespace Vexmire {

/// The view of its screen, made from "UI/LobbyView/LobbyView".
class LobbyView : public UIElement {
public:
    Platform::Ref<Platform::UIEventListener> playButton; // starts the first level

    static void Describe(Platform::TypeBuilder<LobbyView>& aType);
};

} // namespace Vexmire
