#pragma once
#include "game/ui/screens/LevelScreenView.h"

namespace Vexmire {

/// The view of its screen, made from "UI/DebriefingView/DebriefingView".
class DebriefingView : public LevelScreenView {
public:
    static void Describe(Platform::TypeBuilder<DebriefingView>& aType) { aType.Base<LevelScreenView>(); }
};

} // namespace Vexmire
