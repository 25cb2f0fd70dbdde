#pragma once
#include <string>
#include <vector>

#include "game/ui/menus/kit/OptionKind.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace Platform {
class SpriteWidget;
}

namespace Vexmire {

class ToggleView;

/// Designer data naming the widgets of one row of a binding editor. A row finds its record by
/// `actionName`: the action's name followed by " [Keyboard]" or " [Mouse]" on those pages, the
/// plain name in the gamepad editor.
struct ControlBind {
    std::string actionName;
    OptionKind optionKind = OptionKind::None;           // the row's button in the gamepad editor
    std::string textKey;                                // the action's caption
    Platform::Ref<Platform::SpriteWidget> buttonSprite; // shows the bound key's glyph
    bool isToggle = false;                              // an invert switch (gamepad editor)
    Platform::Ref<ToggleView> toggleView;               // the switch of an invert row

    static void Describe(Platform::TypeBuilder<ControlBind>& aType);
};

/// The first record whose `actionName` is exactly aKey; false when there is none.
bool TryGetBinding(const std::vector<ControlBind>& aBindings, const std::string& aKey, ControlBind& aRecord);

} // namespace Vexmire
