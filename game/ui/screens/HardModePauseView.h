#pragma once
#include "game/ui/screens/LevelScreenView.h"

namespace Vexmire {

/// The view of its screen, made from "UI/HardModePauseView/HardModePauseView".
class HardModePauseView : public LevelScreenView {
public:
    static void Describe(Platform::TypeBuilder<HardModePauseView>& aType) { aType.Base<LevelScreenView>(); }
};

} // namespace Vexmire
