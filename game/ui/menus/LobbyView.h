#pragma once
#include "game/ui/base/FullScreenView.h"
#include "platform/core/Ref.h"

namespace Vexmire {

class UIButtonTrigger;

/// The view of its screen, made from "UI/LobbyView/LobbyView": a standard full-screen view that
/// shows at once, without the usual short delay.
class LobbyView : public FullScreenView {
public:
    Platform::Ref<UIButtonTrigger> playButton; // starts the first level

    static void Describe(Platform::TypeBuilder<LobbyView>& aType);

protected:
    [[nodiscard]] float ShowDelay() const override { return 0.0f; }
};

} // namespace Vexmire
