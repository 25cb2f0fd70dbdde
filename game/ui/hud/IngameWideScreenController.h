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
        ApplyToFilter();
        return *this;
    }

protected:
    /// The filter among the children of the scene object "Main Camera".
    Kelmont::Filters::KelWideScreenFilter* FindFilter() override;
};

} // namespace Vexmire
