#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/KeyboardControlsEditorView/KeyboardControlsEditorView".
class KeyboardControlsEditorView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<KeyboardControlsEditorView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
