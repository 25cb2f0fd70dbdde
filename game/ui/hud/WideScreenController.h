#pragma once
#include "game/ui/hud/WideScreenBars.h"

namespace Vexmire {

/// The letterbox bars over the UI: the transition cover's closing and opening curtain. No view.
class WideScreenController : public WideScreenBars {
protected:
    /// The filter among the UI root's children (the UI camera's).
    Kelmont::Filters::KelWideScreenFilter* FindFilter() override;
};

} // namespace Vexmire
