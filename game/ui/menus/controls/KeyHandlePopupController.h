#pragma once
#include <string>

#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/controls/KeyHandlePopupView.h"

namespace Vexmire {

class Game;
class TextLoader;

/// The key-capture popup of the binding editors. It has no buttons of its own: the editor fills
/// it, shows it, feeds it the remapper's remaining and total time each frame and hides it when
/// the remapper stops listening. While shown, its gamepad table is the navigated one.
class KeyHandlePopupController : public ScreenController<KeyHandlePopupView> {
public:
    Game* game = nullptr;             // injected
    TextLoader* textLoader = nullptr; // injected

    KeyHandlePopupController() : ScreenController("KeyHandlePopupView") {}

    /// The action's caption. Returns the controller.
    KeyHandlePopupController& SetAction(const std::string& aActionName);
    /// The instruction. Returns the controller.
    KeyHandlePopupController& SetCaption(const std::string& aCaption);
    /// The self-closing note. Returns the controller.
    KeyHandlePopupController& SetAutoClose(const std::string& aAutoClose);
    /// The fill shows aRemaining / aTotal (full for a total of 0 or less) and the timer the
    /// remaining seconds rounded to the nearest integer, halves to even.
    void UpdateTime(float aRemaining, float aTotal);
    /// The timer's text for that many seconds.
    [[nodiscard]] static std::string TimerText(float aRemaining);

    void Show() override;
    void Hide() override;
    [[nodiscard]] bool HasHandlers() const { return _hasHandlers; }

    void RemovedFromEngine() override;
    static void Describe(Platform::TypeBuilder<KeyHandlePopupController>& aType);

private:
    bool _hasHandlers = false;
};

} // namespace Vexmire
