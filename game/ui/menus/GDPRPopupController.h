#pragma once
#include <cstdint>

#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/GDPRPopupView.h"

namespace Vexmire {

class Game;
class TextLoader;
class ToggleView;

/// The advertising consent step of the boot. Its view is made only when the popup is needed
/// (`LoadView`); the boot removes the controller from the Menu scenario once the step is over.
/// While the popup asks, every flip of the switch stores the answer; only Accept passes it to
/// the ad wrapper and closes the popup.
class GDPRPopupController : public ScreenController<GDPRPopupView> {
public:
    GDPRPopupController() : ScreenController("GDPRPopupView") {}

    Game* game = nullptr;             // injected
    TextLoader* textLoader = nullptr; // injected; without one the keys show as they are

    /// Resets `IsDone`. A stored answer (allowed 2, denied 1) is passed to the ad wrapper and the
    /// popup is not needed; with none (0) it is needed when the device language requires consent,
    /// otherwise consent is granted. Any other stored number ends the step. Sets `IsDone` whenever
    /// it returns false.
    bool IsNeedToShow();
    /// Makes the view under the UI root, anchored and hidden.
    GDPRPopupController& LoadView();
    /// Fills the view from the stored answer (the switch on unless it is No), adds the handlers
    /// once, shows the popup and clears `IsDone`.
    void Show() override;
    /// Removes the handlers, hides the popup and sets `IsDone`.
    void Hide() override;

    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool IsLoaded() const { return _isLoaded; }
    /// True once no popup is needed or the popup was hidden after the player's answer.
    [[nodiscard]] bool IsDone() const { return _isDone; }
    void SetDone(bool aDone) { _isDone = aDone; }

    /// The switch flipped: flips it (animated) and stores Yes or No; nothing is passed on yet.
    void PersonalizedAdHandler(ToggleView* aToggle);
    /// Stores the switch's answer, passes it to the ad wrapper, logs it and hides the popup.
    void AcceptHandler(UIButtonTrigger* aButton);
    /// Shows the switch's help next to its button unless it is already showing.
    void PersonalizedAdToolTipHandler(UIButtonTrigger* aButton);

    void AddedToEngine() override; // the view waits until it is needed
    void RemovedFromEngine() override;

    static void Describe(Platform::TypeBuilder<GDPRPopupController>& aType);

private:
    void AddHandlers();
    void RemoveHandlers();
    [[nodiscard]] std::string Text(const char* aKey) const;

    bool _hasHandlers = false;
    bool _isVisible = false;
    bool _isLoaded = false;
    bool _isDone = false;
    uint64_t _toggleHandler = 0;
    uint64_t _acceptHandler = 0;
    uint64_t _tooltipHandler = 0;
};

} // namespace Vexmire
