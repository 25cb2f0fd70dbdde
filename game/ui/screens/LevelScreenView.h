#pragma once
#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"

namespace Vexmire {

class UIButtonTrigger;

/// The plain form of the level-end and pause views: the view switches on and off, and its buttons
/// are the ones its controller answers (a view leaves out those its screen does not have).
class LevelScreenView : public UIElement {
public:
    Platform::Ref<UIButtonTrigger> continueButton;
    Platform::Ref<UIButtonTrigger> restartButton;
    Platform::Ref<UIButtonTrigger> exitButton; // to the lobby: "Exit", "Quit", "Retreat"
    Platform::Ref<UIButtonTrigger> closeButton;
    Platform::Ref<UIButtonTrigger> settingsButton;
    Platform::Ref<UIButtonTrigger> achievementsButton;

    static void Describe(Platform::TypeBuilder<LevelScreenView>& aType);
};

} // namespace Vexmire
