#pragma once
#include "game/ui/screens/LevelScreenView.h"

namespace Vexmire {

/// The view of its screen, made from "UI/PauseView/PauseView".
class PauseView : public LevelScreenView {
public:
    static void Describe(Platform::TypeBuilder<PauseView>& aType) { aType.Base<LevelScreenView>(); }
};

} // namespace Vexmire
