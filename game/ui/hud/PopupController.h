#pragma once
#include <string>

#include "framework/core/KelEvent.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/PopupView.h"

namespace Vexmire {

class Game;
class TextLoader;

/// The shared accept-or-cancel question of the menus. The caller sets the texts (already
/// localised) and the countdown, adds its handlers to `EventApply` and `EventCancel`, calls `Show`,
/// and in either handler removes both and calls `Hide`. While shown the view's gamepad table is
/// the navigated one.
class PopupController : public ScreenController<PopupView> {
public:
    using PopupDelegate = Kelmont::KelEvent<>;

    PopupDelegate EventApply;  // the accept button
    PopupDelegate EventCancel; // the cancel button, or the countdown ran out

    Game* game = nullptr;             // injected
    TextLoader* textLoader = nullptr; // injected; the popup itself does not use it

    PopupController() : ScreenController("PopupView") {}

    PopupController& SetDescription(const std::string& aValue);
    PopupController& SetTimerFormat(const std::string& aValue);
    PopupController& SetCaptions(const std::string& aAccept, const std::string& aCancel);
    PopupController& EnableTimer(bool aValue);

    /// Listens to the view (once) and shows it.
    void Show() override;
    /// Stops listening and hides the view.
    void Hide() override;

    [[nodiscard]] bool HasHandlers() const { return _hasHandlers; }

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    static void Describe(Platform::TypeBuilder<PopupController>& aType);

private:
    void AddHandlers();
    void RemoveHandlers();

    bool _hasHandlers = false;
    PopupView::PopupEvent::HandlerId _cancelHandler = 0;
    PopupView::PopupEvent::HandlerId _applyHandler = 0;
};

} // namespace Vexmire
