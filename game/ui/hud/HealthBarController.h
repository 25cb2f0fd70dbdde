#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/HealthBarsView.h"

namespace Vexmire {

/// The screen controller of `HealthBarsView`, the layer of health bars over the world. Its
/// `Show` and `Hide` fade the layer.
class HealthBarController : public ScreenController<HealthBarsView> {
public:
    HealthBarController() : ScreenController("HealthBarsView") {}

    void Show() override {
        if (HealthBarsView* view = View())
            view->Show();
    }
    void Hide() override {
        if (HealthBarsView* view = View())
            view->Hide();
    }
    /// A bar of that kind from the layer, or none.
    HealthBar* RequestBar(HealthBarKind aKind) {
        HealthBarsView* view = View();
        return view != nullptr ? view->RequestBar(aKind) : nullptr;
    }
};

} // namespace Vexmire
