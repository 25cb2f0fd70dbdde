#pragma once
#include <functional>
#include <string>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Menu.h"

namespace Vexmire {

class GamepadController;
class PopupController;
class TextLoader;
class UIElement;

/// What the controls editors share: menu controllers found by type, texts by key, the gamepad
/// table of a view, and the revert question.
namespace ControlsMenus {

/// The caption of the editors' revert buttons.
inline constexpr const char* kRevertCaption = "RV7-DFL";

/// The `Menu` scenario's controller of that type; none without the scenario or the controller.
template <class T>
T* Find() {
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<T>() : nullptr;
}

/// The text of aKey, or the key itself without a text loader.
[[nodiscard]] std::string Text(const TextLoader* aTexts, const std::string& aKey);

/// The view object's gamepad table becomes the navigated one, or stops being it (only when it is
/// the registered one); nothing when the view has none.
void RegisterGamepadView(const UIElement* aView);
void UnregisterGamepadView(const UIElement* aView);

/// The shared confirm popup asks whether to revert (no countdown). Either answer unsubscribes
/// both handlers and hides the popup before aYes or aNo runs. False without a popup.
bool AskRevert(const TextLoader* aTexts, std::function<void()> aYes, std::function<void()> aNo);

} // namespace ControlsMenus

} // namespace Vexmire
