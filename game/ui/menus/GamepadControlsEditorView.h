#pragma once
#include "game/ui/menus/SubScreenView.h"

namespace Vexmire {

/// The view of its screen, made from "UI/GamepadControlsEditorView/GamepadControlsEditorView".
class GamepadControlsEditorView : public SubScreenView {
public:
    static void Describe(Platform::TypeBuilder<GamepadControlsEditorView>& aType) { aType.Base<SubScreenView>(); }
};

} // namespace Vexmire
