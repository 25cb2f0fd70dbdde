#pragma once
#include "game/ui/menus/SubScreenView.h"

namespace Vexmire {

/// The view of its screen, made from "UI/KeyboardControlsEditorView/KeyboardControlsEditorView".
class KeyboardControlsEditorView : public SubScreenView {
public:
    static void Describe(Platform::TypeBuilder<KeyboardControlsEditorView>& aType) { aType.Base<SubScreenView>(); }
};

} // namespace Vexmire
