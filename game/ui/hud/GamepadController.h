#pragma once
#include "framework/core/SystemPhases.h"
#include "game/ui/base/InputAidController.h"
#include "game/ui/hud/GamepadCursorView.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Vexmire {

class Game;
class InputService;
class UIButtonTrigger;

/// The gamepad menu navigator: a cursor that eases to the selected element of the one view
/// registered last, moved by the config's up, right, down, left and tab actions of input player 0,
/// and the select action that presses and clicks the element's button as the pointer would. Its
/// cursor appears, and the actions act, while it is shown and the gamepad is the active input
/// kind. Unscaled time.
class GamepadController : public InputAidController<GamepadCursorView>, public Kelmont::IExecuteSystem {
public:
    static constexpr float kSelectionDelay = 0.15f; // seconds on an element before its select animation

    Game* game = nullptr; // injected

    GamepadController() : InputAidController("GamepadCursorView") {}

    /// Navigates aView from its default element on (the select animation is not restarted).
    void RegisterView(GamepadHelperView* aView);
    /// Forgets aView and its button, only when it is the registered one.
    void UnregisterView(const GamepadHelperView* aView);
    /// The navigated view, or none.
    [[nodiscard]] GamepadHelperView* RegisteredView() const { return _helper.Get(); }
    /// The button under the cursor, or none.
    [[nodiscard]] UIButtonTrigger* CurrentButton() const { return _currentButton.Get(); }

    /// Releases the pressed button, takes the current element's offset and button; with
    /// aRestartSelection the select animation plays again after its delay.
    void StartMoveCursor(bool aRestartSelection);

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    static void Describe(Platform::TypeBuilder<GamepadController>& aType);

protected:
    void ShowInternal() override;
    void HideInternal() override;

private:
    Platform::Ref<GamepadHelperView> _helper; // the navigated view
    bool _hasView = false;
    bool _isAnimate = false;
    Platform::Ref<UIButtonTrigger> _currentButton;
    Platform::Vec3 _cursorOffset;
    InputService* _inputService = nullptr;
    float _animateTime = 0.0f;
    bool _isSelection = false;
};

} // namespace Vexmire
