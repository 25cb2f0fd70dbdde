#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/DialogueView/DialogueView".
class DialogueView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<DialogueView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
