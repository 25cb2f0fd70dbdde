#pragma once
#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Menu.h"

namespace Vexmire {

/// The screen controller of that type in the `Menu` scenario; none without one.
template <class T>
T* MenuController() {
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<T>() : nullptr;
}

/// Shows or hides what the hero plays with on screen: the in-game HUD, the health-bar layer and,
/// when they exist, the touch controls. The hero's death hides them, the revival brings them back.
void ShowHeroHud(bool aVisible);

} // namespace Vexmire
