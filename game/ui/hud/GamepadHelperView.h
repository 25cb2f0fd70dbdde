#pragma once
#include <string>

#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Marks a view for gamepad menu navigation and names the element selected first. The navigator
/// registers one view at a time (`GamepadController::RegisterView`).
class GamepadHelperView : public Platform::SceneComponent {
public:
    std::string defaultElement; // the element selected first; the first element when empty

    GamepadHelperView& SetDefaultElement(std::string aName) {
        defaultElement = std::move(aName);
        return *this;
    }

    static void Describe(Platform::TypeBuilder<GamepadHelperView>& aType);
};

} // namespace Vexmire
