#pragma once
#include "game/ui/screens/LevelScreenView.h"

namespace Vexmire {

/// The view of its screen, made from "UI/HardModeDebriefingView/HardModeDebriefingView".
class HardModeDebriefingView : public LevelScreenView {
public:
    static void Describe(Platform::TypeBuilder<HardModeDebriefingView>& aType) { aType.Base<LevelScreenView>(); }
};

} // namespace Vexmire
