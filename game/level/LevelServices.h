#pragma once
#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"

namespace Vexmire {

/// How the progress objects of a level reach the game's services and screens: by type through
/// their scenario; none while the scenario or the object is missing (a level run without the game).
struct LevelServices {
    template <class T>
    [[nodiscard]] static T* Find() {
        Service* service = Kelmont::KelEngine::Get<Service>();
        return service != nullptr ? service->Get<T>() : nullptr;
    }
    template <class T>
    [[nodiscard]] static T* Screen() {
        Menu* menu = Kelmont::KelEngine::Get<Menu>();
        return menu != nullptr ? menu->Get<T>() : nullptr;
    }
};

} // namespace Vexmire
