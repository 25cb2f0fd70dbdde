#pragma once
#include "game/ui/screens/LevelScreenView.h"

namespace Vexmire {

/// The view of its screen, made from "UI/ChapterFinalView/ChapterFinalView".
class ChapterFinalView : public LevelScreenView {
public:
    static void Describe(Platform::TypeBuilder<ChapterFinalView>& aType) { aType.Base<LevelScreenView>(); }
};

} // namespace Vexmire
