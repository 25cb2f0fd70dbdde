#pragma once
#include "game/ui/menus/SubScreenView.h"

namespace Vexmire {

/// The view of its screen, made from "UI/MobileControlsEditorView/MobileControlsEditorView".
class MobileControlsEditorView : public SubScreenView {
public:
    static void Describe(Platform::TypeBuilder<MobileControlsEditorView>& aType) { aType.Base<SubScreenView>(); }
};

} // namespace Vexmire
