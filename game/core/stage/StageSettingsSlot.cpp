/*
 * Keeps one weak reference in which the latest Set wins.
 */
#include "game/core/stage/StageSettingsSlot.h"

#include "game/core/stage/StageSettings.h"

namespace Vexmire {

StageSettingsSlot& StageSettingsSlot::Set(StageSettings* aSettings) {
    _current = aSettings;
    return *this;
}

StageSettingsSlot& StageSettingsSlot::Clear(const StageSettings* aSettings) {
    // If B is set before A is destroyed, Clear(A) finds B here and leaves it.
    if (_current.Get() == aSettings) {
        _current.Reset();
    }
    return *this;
}

} // namespace Vexmire
