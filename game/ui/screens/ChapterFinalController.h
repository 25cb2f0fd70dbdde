#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/ChapterFinalView.h"

namespace Vexmire {

/// The screen controller of `ChapterFinalView`.
class ChapterFinalController : public ScreenController<ChapterFinalView> {
public:
    ChapterFinalController() : ScreenController("ChapterFinalView") {}
};

} // namespace Vexmire
