/*
 * Keeps one replaceable set of callbacks for the whole process and wraps calls through it, so
 * callers need no check for an unset link.
 */
#include "game/core/input/InputLinks.h"

#include <utility>

namespace Vexmire {

InputLinks& InputLinks::Current() {
    // Built on the first call, so links can be set even during static initialisation.
    static InputLinks links;
    return links;
}

InputLinks InputLinks::Set(InputLinks aLinks) { return std::exchange(Current(), std::move(aLinks)); }

void InputLinks::SchedulePopup(const GamepadPopup& aPopup) {
    if (const auto& link = Current().schedulePopup)
        link(aPopup);
}

void InputLinks::SetInputAidEnabled(InputKind aKind, bool aEnabled) {
    if (const auto& link = Current().setInputAidEnabled)
        link(aKind, aEnabled);
}

std::array<std::string, 4> InputLinks::AxisActionNames() {
    const auto& link = Current().axisActionNames;
    return link ? link() : std::array<std::string, 4>{"Horizontal", "Vertical", "Aim Horizontal", "Aim Vertical"};
}

} // namespace Vexmire
