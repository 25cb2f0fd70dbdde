#pragma once
#include <cstdint>

#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/SettingsView.h"

namespace Vexmire {

/// The screen controller of `SettingsView`. An opener sets its one-shot `OnClose` callback and
/// shows it; the view's "Close" button writes the settings record ("settings_slot_0"), hides the
/// screen and runs the callback once, 0.25 s later (unscaled).
class SettingsController : public ScreenController<SettingsView> {
public:
    static constexpr const char* CloseButtonName = "Close";

    SettingsController() : ScreenController("SettingsView") {}

    void Show() override;
    void Hide() override;
    /// The close step: the record is written, the screen hides and the callback follows.
    void CloseHandler();

    void RemovedFromEngine() override;

private:
    void AddHandlers();
    void RemoveHandlers();

    uint64_t _closeHandler = 0;
};

} // namespace Vexmire
