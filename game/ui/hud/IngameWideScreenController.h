#pragma once
#include "game/ui/hud/WideScreenBars.h"

namespace Vexmire {

/// The letterbox bars over the game picture, brought in by the modal screens. No view.
class IngameWideScreenController : public WideScreenBars {
public:
    /// Size 1 and the filter off at once; a running tween is not stopped.
    IngameWideScreenController& HideImmediately() {
        _size = 1.0f;
        _isFilterEnabled = false;
        return *this;
    }
};

} // namespace Vexmire
