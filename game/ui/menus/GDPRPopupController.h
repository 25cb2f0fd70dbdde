#pragma once
#include <cstdint>

#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/GDPRPopupView.h"

namespace Vexmire {

/// The advertising consent step of the boot. Its view is made only when the popup is needed
/// (`LoadView`); the boot removes the controller from the Menu scenario once the step is over.
class GDPRPopupController : public ScreenController<GDPRPopupView> {
public:
    GDPRPopupController() : ScreenController("GDPRPopupView") {}

    /// Resets `IsDone`. A stored answer (allowed 2, denied 1) is passed to the ad wrapper and the
    /// popup is not needed; with none (0) it is needed when the device language requires consent,
    /// otherwise consent is granted. Any other stored number ends the step. Sets `IsDone` whenever
    /// it returns false.
    bool IsNeedToShow();
    /// Makes the view under the UI root, anchored and hidden.
    GDPRPopupController& LoadView();
    /// Shows the popup and clears `IsDone`.
    void Show() override;
    void Hide() override;

    /// True once no popup is needed or the popup was hidden after the player's choice.
    [[nodiscard]] bool IsDone() const { return _isDone; }

    /// The player's answer: stores it, passes it on, hides the popup.
    void Choose(bool aAllow);

    void AddedToEngine() override {} // the view waits until it is needed
    void RemovedFromEngine() override;

private:
    void AddHandlers();
    void RemoveHandlers();

    bool _isDone = false;
    uint64_t _acceptHandler = 0;
    uint64_t _denyHandler = 0;
};

} // namespace Vexmire
