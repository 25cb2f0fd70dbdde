#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/MobileControlsEditorView/MobileControlsEditorView".
class MobileControlsEditorView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<MobileControlsEditorView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
