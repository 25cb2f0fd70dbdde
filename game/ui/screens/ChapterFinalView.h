#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/ChapterFinalView/ChapterFinalView".
class ChapterFinalView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<ChapterFinalView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
