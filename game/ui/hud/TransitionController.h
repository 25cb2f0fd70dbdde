#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/TransitionView.h"

namespace Vexmire {

class WideScreenController;

/// The transition cover that hides the game while a scene loads. At boot it is shown at once and
/// opened with `Hide` when the lobby is ready; the UI's letterbox bars are its curtain.
class TransitionController : public ScreenController<TransitionView> {
public:
    static constexpr float OpenSeconds = 1.0f; // the curtain opens in this time, unscaled

    TransitionController() : ScreenController("TransitionView") {}

    /// Shows or hides the loading tip.
    TransitionController& ShowTip(bool aVisible);
    /// The cover active at full opacity at once.
    TransitionController& ShowImmediately();
    /// Shows or hides the loading indicator; a view without one is reported by an assertion.
    TransitionController& ShowPreloader(bool aVisible);
    /// Shows or hides the picture.
    TransitionController& ShowPicture(bool aVisible);

    void Show() override;
    /// The cover goes off at once and the curtain opens from closed in 1 s.
    void Hide() override;

    void AddedToEngine() override;

    [[nodiscard]] bool IsCovered() const { return _view && _view->Active(); }

private:
    WideScreenController* _wideScreen = nullptr; // a peer in the Menu scenario, made before this one
};

} // namespace Vexmire
