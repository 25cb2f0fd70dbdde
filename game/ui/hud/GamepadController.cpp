/*
 * Drives gamepad navigation of one menu view: each frame it turns input actions into moves, tab
 * steps and clicks, and eases a cursor towards the button that the view reports. The view holds
 * the element table and the current index, while the controller keeps a copy of the button, the
 * cursor offset and the animate flag. StartMoveCursor takes that copy, so it has to run after a
 * change of selection, or the cursor stays with the old button. The select animation has its own
 * timer, which only a restarting call sets back to zero.
 */
#include "game/ui/hud/GamepadController.h"

#include <string>

#include "framework/inject/DI.h"
#include "game/core/boot/Game.h"
#include "game/core/data/ConfigPreset.h"
#include "game/core/input/InputService.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "platform/core/Time.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputSystem.h"

namespace Vexmire {

using Platform::Vec3;

void GamepadController::AddedToEngine() {
    // Without an injector `game` may stay null; Execute then reads its action names from a default
    // ConfigPreset.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject<GamepadController>(this);
    LoadOwnView();
    _inputService = InputService::Find();
}

void GamepadController::RemovedFromEngine() {
    DestroyView();
    _helper.Reset();
    _currentButton.Reset();
    _hasView = false;
}

void GamepadController::ShowInternal() {
    if (GamepadCursorView* cursor = ScreenController::View()) {
        // Choosing the look also sets the one CursorPosition() reads, which is where the easing in
        // Execute starts from.
        cursor->SetCursor(CursorId::Hand);
        cursor->Show();
    }
}

void GamepadController::HideInternal() {
    if (GamepadCursorView* cursor = ScreenController::View())
        cursor->Hide();
}

void GamepadController::RegisterView(GamepadHelperView* aView) {
    if (aView == nullptr)
        return;
    _helper = aView;
    _hasView = true;
    // The default has to be selected first, because StartMoveCursor reads the offset and button of
    // the view's current element.
    aView->SelectDefault();
    StartMoveCursor(false);
}

void GamepadController::UnregisterView(const GamepadHelperView* aView) {
    // A view that was replaced by a later registration fails this test, so its late farewell
    // leaves the newer view in place.
    if (aView == nullptr || _helper.Get() != aView)
        return;
    _helper.Reset();
    _currentButton.Reset();
    _hasView = false;
    _isAnimate = false;
}

void GamepadController::StartMoveCursor(bool aRestartSelection) {
    // The old button is let go before it is replaced; afterwards the select release would reach
    // only the new one.
    if (UIButtonTrigger* pressed = _currentButton.Get(); pressed != nullptr && pressed->IsPressed)
        pressed->OnPress(false);
    GamepadHelperView* view = _helper.Get();
    if (view == nullptr)
        return;
    _cursorOffset = view->GetCursorOffset();
    UIButtonTrigger* button = nullptr;
    // True with a null button is possible, when the element's reference is empty, so Execute tests
    // the button as well as the flag.
    _isAnimate = view->TryGetButton(button);
    _currentButton = button;
    if (aRestartSelection) {
        _animateTime = 0.0f;
        _isSelection = false;
    }
}

void GamepadController::Execute() {
    if (!IsVisible())
        return;
    // The lookup is repeated each visible frame until it succeeds, so the service may appear after
    // this controller.
    if (_inputService == nullptr)
        _inputService = InputService::Find();
    Platform::InputPlayer* raw = _inputService != nullptr ? _inputService->Raw() : nullptr;
    const ConfigPreset* config = game != nullptr && game->config ? game->config.get() : nullptr;
    static const ConfigPreset kDefaults;
    const ConfigPreset& names = config != nullptr ? *config : kDefaults;
    const auto down = [raw](const std::string& aAction) { return raw != nullptr && raw->GetButtonDown(aAction); };
    const float deltaTime = Platform::Time::UnscaledDeltaTime();
    GamepadCursorView* cursor = ScreenController::View();
    // 1. The cursor's pressed look and its own animation.
    if (cursor != nullptr) {
        cursor->SetCursorDown(raw != nullptr && raw->GetButton(names.select));
        cursor->Execute(deltaTime);
    }
    // Only the gamepad navigates: the mouse's and the keyboard's select (the same action) must not
    // click a button the player cannot see selected.
    GamepadHelperView* view = _helper.Get();
    if (!_hasView || view == nullptr || !IsEnabled())
        return;
    // 2. The first navigation action pressed this frame acts.
    if (down(names.up)) {
        // The result of the move is ignored on purpose of the refresh: a list that steps to its
        // next card returns false, yet its button has changed. A move that leads nowhere therefore
        // restarts the select delay too.
        view->MoveUp();
        StartMoveCursor(true);
    } else if (down(names.right)) {
        view->MoveRight();
        StartMoveCursor(true);
    } else if (down(names.down)) {
        view->MoveDown();
        StartMoveCursor(true);
    } else if (down(names.left)) {
        view->MoveLeft();
        StartMoveCursor(true);
    } else if (down(names.prevTab)) {
        if (view->PrevTab())
            StartMoveCursor(true);
    } else if (down(names.nextTab)) {
        if (view->NextTab())
            StartMoveCursor(true);
    }
    // 3. Select presses the button under the cursor and clicks it on release. The click may
    // change screens and unregister the view first.
    if (UIButtonTrigger* button = _currentButton.Get()) {
        if (down(names.select)) {
            button->OnPress(true);
        } else if (raw != nullptr && raw->GetButtonUp(names.select) && button->IsPressed) {
            if (GamepadHelperView* current = _helper.Get())
                current->PlayClickAnimation();
            button->OnClick();
            // The pointer is used again only if it is still the current button, since OnClick may
            // have cleared or replaced it.
            if (_currentButton.Get() == button)
                button->OnPress(false);
        }
    }
    // 4. The cursor eases to the button; the select animation plays once it has been there a while.
    UIButtonTrigger* target = _currentButton.Get();
    if (!_isAnimate || target == nullptr || cursor == nullptr)
        return;
    const Vec3 goal = target->GetPosition() + _cursorOffset;
    const Vec3 from = cursor->CursorPosition();
    // The share is taken of the distance left, so the cursor slows as it nears: at speed 10 and
    // 0.016 s, t is 0.16, and 100 units shrink to 84, then to about 70.6.
    const float t = cursor->cursorSpeed * deltaTime;
    cursor->SetCursorPosition(Vec3(from.x + (goal.x - from.x) * t, from.y + (goal.y - from.y) * t, 0.0f));
    if (!_isSelection) {
        _animateTime += deltaTime;
        // With frames of 0.016 s the sum is 0.144 after nine and 0.16 after ten, so the tenth
        // plays the animation; the flag then stops a repeat.
        if (_animateTime >= kSelectionDelay) {
            if (GamepadHelperView* current = _helper.Get())
                current->PlaySelectAnimation();
            _isSelection = true;
        }
    }
}

void GamepadController::Describe(Platform::TypeBuilder<GamepadController>& aType) {
    aType.Field("game", &GamepadController::game).Inject();
}

} // namespace Vexmire
